// An offset format text and layout settings from the input, then everything the view
// computes from them: offset texts, cell arithmetic, column widths, ruler and row texts.
// A setter may refuse a value with EHexEditor (and keep the old one); nothing else may
// escape, and every result must fit the grid it describes.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/HexConvert.h"
#include "hexview/engine/THexLayout.h"
#include "hexview/engine/THexOffsetFormat.h"
#include "hexview/engine/THexRowText.h"

namespace {

using fuzz::Check;

// Runs a setter; a refusal must be an EHexEditor and leave Value() as it was.
template <typename TSet, typename TGet>
void TrySet(TSet Set, TGet Value) {
  const auto before = Value();
  try {
    Set();
  } catch (const EHexEditor&) {
    Check(Value() == before);
  }
}

bool IsRadixDigit(char C, int Radix) {
  int v = -1;
  if (C >= '0' && C <= '9') v = C - '0';
  if (C >= 'A' && C <= 'F') v = C - 'A' + 10;
  if (C >= 'a' && C <= 'f') v = C - 'a' + 10;
  return v >= 0 && v < Radix;
}

void CheckFormatText(const THexOffsetFormat& Format, uint32_t Offset, bool LowerCase) {
  const std::string text = Format.Text(Offset, LowerCase);
  if (Format.Empty()) {
    Check(text.empty());
    return;
  }
  Check(text.size() >= Format.Prefix.size() + Format.Suffix.size());
  Check(text.compare(0, Format.Prefix.size(), Format.Prefix) == 0);
  Check(text.compare(text.size() - Format.Suffix.size(), Format.Suffix.size(), Format.Suffix) == 0);
  const std::string digits =
      text.substr(Format.Prefix.size(), text.size() - Format.Prefix.size() - Format.Suffix.size());
  // At most the padding limit or the 32 binary digits of the largest offset.
  Check(digits.size() <= static_cast<size_t>(THexOffsetFormat::MaxPaddedDigits) && digits.size() <= 256);
  for (char c : digits) {
    Check(IsRadixDigit(c, Format.Radix));
    Check(LowerCase ? !(c >= 'A' && c <= 'F') : !(c >= 'a' && c <= 'f'));
  }
  if (digits.empty()) {
    Check(Offset == 0 && Format.MinimumDigits == 0);
    return;
  }
  Check(static_cast<int64_t>(digits.size()) >= std::min<int64_t>(Format.MinimumDigits, 256));
  Check(RadixToInt(digits, Format.Radix) == Offset / static_cast<uint32_t>(Format.Unit));
}

// A format just parsed has a unit of 1, 2, 4 or 8; one held by a layout follows the row or
// column size it names, so any of 1..256.
void CheckParsed(const THexOffsetFormat& Format, const std::string& Text, bool HeldByLayout) {
  Check(Format.Format == Text);
  if (Text.empty()) return;
  Check(Format.Radix >= 2 && Format.Radix <= 16);
  if (HeldByLayout)
    Check(Format.Unit >= 1 && Format.Unit <= 256);
  else
    Check(Format.Unit == 1 || Format.Unit == 2 || Format.Unit == 4 || Format.Unit == 8);
  Check(Format.MinimumDigits >= 0);
  for (uint32_t offset : {0u, 1u, 255u, 0x10000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    CheckFormatText(Format, offset, false);
    CheckFormatText(Format, offset, true);
  }
}

void CheckLayout(const THexLayout& Layout, std::span<const uint8_t> Data, fuzz::TFuzzInput& In) {
  const int bpr = Layout.BytesPerRow();
  Check(bpr >= 1 && bpr <= 256);
  Check(Layout.BytesPerColumn() >= 1 && Layout.BytesPerColumn() <= 256);
  const bool unicode = Layout.UnicodeChars();
  if (unicode) Check(bpr % 2 == 0 && Layout.BytesPerUnit() == 2 && Layout.Translation() == tkAsIs);
  Check(Layout.HexRulerText().size() <= static_cast<size_t>(2 * bpr));
  Check(Layout.CharRulerText().size() <= static_cast<size_t>(Layout.CharCellsPerRow()));

  // Every byte's cell in either field leads back to that byte (to its character's first
  // byte in Unicode mode), and the other field's column shows the same byte.
  const int64_t size = Layout.DataSize();
  for (int k = 0; k < 8; ++k) {
    const int64_t pos = k < 2 ? (k == 0 ? 0 : size) : In.Range(0, static_cast<int>(size));
    for (bool inChar : {false, true}) {
      const THexLayout::TCell cell = Layout.PositionToCell(pos, inChar);
      Check(cell.Col >= THexLayout::FixedCols && cell.Col < Layout.ColCount() && cell.Row >= 2);
      if (pos < size || size == 0) Check(cell.Row < Layout.RowCount());
      bool field = !inChar;
      const int64_t back = Layout.CellToPosition(cell.Col, cell.Row, &field);
      Check(field == inChar);
      Check(back == (inChar && unicode ? pos - pos % 2 : pos));
      const int other = Layout.OtherFieldCol(cell.Col);
      Check(other >= THexLayout::FixedCols && other < Layout.ColCount());
      Check(Layout.CellToPosition(other, cell.Row) / (unicode ? 2 : 1) == back / (unicode ? 2 : 1));
    }
  }
  // Cells far outside the grid clamp instead of overflowing.
  Check(Layout.CellToPosition(In.I32(), In.I32()) >= 0);
  Layout.OtherFieldCol(In.I32());

  const int cw = In.Range(1, 40);
  for (int col = 0; col < Layout.ColCount(); ++col) Check(Layout.ColWidth(col, cw) > 0);
  Check(Layout.NeededWidth(bpr, cw) > 0);
  const int autoBpr = Layout.ComputeAutoBytesPerRow(cw, In.Range(0, 100000));
  Check(autoBpr >= 2 && autoBpr <= 256 && autoBpr % 2 == 0);
  Check(Layout.GutterPixels(cw) > 0);
  // Without a hook the layout's offsets are its format's, for any offset.
  for (int64_t offset : {int64_t{0}, int64_t{Layout.DataSize()}, int64_t{In.I32()}}) {
    const std::string text = Layout.OffsetText(offset);
    Check(text == Layout.ParsedOffsetFormat().Text(static_cast<uint64_t>(offset), Layout.HexLowerCase()));
    Check(Layout.AnyOffsetText(offset) ==
          (Layout.ParsedOffsetFormat().Empty() ? IntToRadix(static_cast<uint64_t>(offset), 16) : text));
  }

  const int width = RowOffsetWidth(Layout);
  Check(width >= 0);
  const THexRowText ruler = BuildRulerText(Layout, width, In.Flag());
  Check(ruler.Cells.size() == ruler.Text.size());
  ruler.ToUtf8(U'.');

  const int rows = static_cast<int>(std::min<int64_t>(Layout.RowCount() - 2, 6));
  for (int r = 0; r < rows + 1; ++r) {
    // The rows of the document, then one starting anywhere (below 0 included).
    const int start = r < rows ? r * bpr : In.I32();
    const int lastByte = In.Flag() ? static_cast<int>(Data.size()) - 1 : In.I32();
    const THexRowText row = BuildRowText(Layout, Data, start, lastByte, width, In.Flag());
    Check(row.Cells.size() == row.Text.size());
    int hex = 0, chars = 0;
    for (const THexRowCell& cell : row.Cells) {
      if (cell.Kind == rkHex) ++hex;
      if (cell.Kind == rkChar) ++chars;
    }
    Check(hex == 2 * bpr && chars == Layout.CharCellsPerRow());
    row.ToUtf8(In.Flag() ? U'.' : U'\uFFFD');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  const std::string text = in.Line();

  // The parser alone, with whatever layout values the input names.
  {
    const int bpr = in.Flag() ? in.Range(1, 256) : in.I32();
    const int bpc = in.Flag() ? in.Range(1, 256) : in.I32();
    const int unit = in.Range(-1, 9);
    try {
      CheckParsed(THexOffsetFormat::Parse(text, bpr, bpc, unit), text, false);
    } catch (const EHexEditor&) {
    }
  }

  // A layout set up from the input: each setter either takes the value or refuses it.
  THexLayout layout;
  const std::vector<uint8_t> bytes = in.Bytes(600);
  layout.SetExtent(in.Flag() ? static_cast<int>(bytes.size()) : in.Range(0, 1 << 20), in.Flag());
  const int steps = in.Range(1, 12);
  for (int s = 0; s < steps; ++s) {
    switch (in.Range(0, 13)) {
      case 0:
        TrySet([&] { layout.SetBytesPerRow(in.Range(-2, 260)); }, [&] { return layout.BytesPerRow(); });
        break;
      case 1:
        TrySet([&] { layout.SetBytesPerColumn(in.Range(-2, 260)); }, [&] { return layout.BytesPerColumn(); });
        break;
      case 2:
        // Not range-checked: anything an int holds.
        layout.SetBytesPerBlock(in.Flag() ? in.Range(-2, 300) : in.I32());
        break;
      case 3:
        TrySet([&] { layout.SetBytesPerUnit(in.Range(-1, 9)); }, [&] { return layout.BytesPerUnit(); });
        break;
      case 4:
        TrySet([&] { layout.SetRulerBytesPerUnit(in.Range(-2, 9)); },
               [&] { return layout.RulerBytesPerUnit(); });
        break;
      case 5:
        TrySet([&] { layout.SetUnicodeChars(in.Flag(), in.Flag() ? layout.DataSize() : in.Range(0, 9)); },
               [&] { return layout.UnicodeChars(); });
        break;
      case 6:
        TrySet([&] { layout.SetTranslation(static_cast<THexTranslationKind>(in.Range(0, 5))); },
               [&] { return layout.Translation(); });
        break;
      case 7:
        TrySet([&] { layout.SetOffsetFormat(in.Flag() ? text : in.Line()); },
               [&] { return layout.OffsetFormat(); });
        break;
      case 8:
        layout.SetRulerNumberBase(in.Range(-1, 20));
        break;
      case 9:
        layout.SetHexLowerCase(in.Flag());
        layout.SetSwapNibbles(in.Flag());
        layout.SetUnicodeBigEndian(in.Flag());
        break;
      case 10:
        layout.SetMaskChar(in.Byte());
        layout.SetSeparateBlocksInCharField(in.Flag());
        layout.SetShowRuler(in.Flag());
        break;
      case 11:
        layout.SetExtent(in.Flag() ? static_cast<int>(bytes.size()) : in.Range(INT32_MAX - 600, INT32_MAX),
                         in.Flag());
        break;
      case 12:
        layout.SetAutoBytesPerRow(true);
        layout.ApplyAutoBytesPerRow(in.Range(1, 40), in.Range(0, 100000));
        layout.SetAutoBytesPerRow(false);
        break;
      default:
        layout.SetGutterWidth(in.Flag() ? -1 : in.Range(1, 1000));
        break;
    }
  }
  // The row texts read the data the layout was sized for, or the layout stands for a
  // document of any size up to the largest one (the rows then show what data there is).
  if (in.Flag())
    layout.SetExtent(static_cast<int>(bytes.size()), layout.InsertMode());
  else if (in.Flag())
    layout.SetExtent(in.Range(0, INT32_MAX), in.Flag());
  try {
    CheckLayout(layout, bytes, in);
  } catch (const EHexEditor&) {
    std::abort();  // nothing past the setters may refuse
  }
  CheckParsed(layout.ParsedOffsetFormat(), layout.OffsetFormat(), true);
  return 0;
}
