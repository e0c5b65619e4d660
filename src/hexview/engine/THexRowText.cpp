#include "hexview/engine/THexRowText.h"

#include <algorithm>
#include <cstdint>

#include "hexview/engine/HexTranslation.h"
#include "hexview/engine/HexUtf8Cells.h"

namespace {

// UTF-8 to code points; a byte that does not start a well-formed sequence gives U+FFFD.
std::u32string DecodeUtf8(const std::string& Text) {
  // The loop ends only if Length is at least 1 for malformed input too.
  std::u32string out;
  for (size_t i = 0; i < Text.size();) {
    const TUtf8Char ch = DecodeUtf8Char(Text, i);
    out += ch.Valid ? ch.CodePoint : U'\uFFFD';
    i += ch.Length;
  }
  return out;
}

void AddUnicode(THexRowText& Row, char32_t Cp, THexRowCellKind Kind, int64_t Position,
                THexCharPart Part = cpWhole) {
  if (Cp > 0xFFFF) {
    // Outside the 16-bit plane: a pair of code units, both belonging to the same cell kind.
    Cp -= 0x10000;
    Row.Add(static_cast<char16_t>(0xD800 + (Cp >> 10)), Kind, Position, Part);
    Row.Add(static_cast<char16_t>(0xDC00 + (Cp & 0x3FF)), Kind, Position, Part);
  } else {
    Row.Add(static_cast<char16_t>(Cp), Kind, Position, Part);
  }
}

// Right-aligns by code points: a three-character offset in a width of 6 gets three blanks in
// front, and a longer one is not cut. The ruler passes an empty offset and so gets blanks for the
// whole width, followed by the same suffix as a row.
void AddOffsetArea(THexRowText& Row, const std::string& Offset, int OffsetWidth, bool OffsetColon) {
  const std::u32string text = DecodeUtf8(Offset);
  for (int i = static_cast<int>(text.size()); i < OffsetWidth; ++i) Row.Add(u' ', rkOffset, -1);
  for (char32_t cp : text) AddUnicode(Row, cp, rkOffset, -1);
  if (OffsetColon) Row.Add(u':', rkOffset, -1);
  Row.Add(u' ', rkOffsetGap, -1);
}

bool IsControl(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

void THexRowText::Add(char16_t Char, THexRowCellKind Kind, int64_t Position, THexCharPart Part) {
  Text += Char;
  Cells.push_back({Kind, Position, Part});
}

namespace {

// Both units of a pair in the same cell: the offset's text, or one UTF-8 character.
bool IsPairInOneCell(const THexRowText& Row, size_t I) {
  if (I + 1 >= Row.Text.size()) return false;
  const char16_t high = Row.Text[I], low = Row.Text[I + 1];
  if (high < 0xD800 || high > 0xDBFF || low < 0xDC00 || low > 0xDFFF) return false;
  const THexRowCell& a = Row.Cells[I];
  const THexRowCell& b = Row.Cells[I + 1];
  return a.Kind == b.Kind && a.Position == b.Position && (a.Kind == rkOffset || a.Kind == rkChar);
}

}  // namespace

std::string THexRowText::ToUtf8(char32_t ControlSubstitute) const {
  std::string out;
  out.reserve(Text.size() + Text.size() / 2);
  bool skipContinuation = false;
  for (size_t i = 0; i < Text.size(); ++i) {
    const char16_t c = Text[i];
    if (Cells[i].Part == cpUtf8Continuation && skipContinuation) {
      skipContinuation = false;
      continue;
    }
    skipContinuation = false;
    char32_t cp = c;
    if (IsPairInOneCell(*this, i)) {
      cp = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (Text[i + 1] - 0xDC00);
      ++i;
    } else if (IsControl(c) || (c >= 0xD800 && c <= 0xDFFF)) {
      cp = ControlSubstitute;
    }
    // Only a UTF-8 character has continuation cells after it to make room with.
    if (Cells[i].Part == cpUtf8Start) {
      const int width = Utf8TerminalWidth(cp);
      if (width == 0) out += ' ';
      skipContinuation = width == 2;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

// Measured in code points, as AddOffsetArea pads. A result of 0 makes BuildRulerText leave out the
// offset area.
int RowOffsetWidth(const THexLayout& Layout) {
  const std::u32string text = DecodeUtf8(Layout.OffsetText(Layout.DataSize()));
  return static_cast<int>(text.size());
}

namespace {

// What the three fields of one printed row share: the row's bytes, the last byte shown,
// and the row's first position. Positions before the data (a row starting below 0) are
// blanks like those after it.
struct TRowSource {
  const THexLayout& Layout;
  std::vector<uint8_t> Bytes;  // the bytes shown, from First on
  int64_t First;
  int64_t RowStart;
  int64_t LastByte;

  int64_t Pos(int Index) const { return RowStart + Index; }
  bool Outside(int64_t P) const { return P < 0 || P > LastByte; }
  uint8_t At(int64_t P) const { return Bytes[static_cast<size_t>(P - First)]; }
  bool SeparateBlocks() const { return Layout.SeparateBlocksInCharField() && Layout.BytesPerBlock() > 1; }
};

// Reads only the bytes the row shows.
TRowSource ReadRow(const THexLayout& Layout, const THexByteSource& Data, int64_t RowStart, int64_t LastByte) {
  TRowSource src{Layout, {}, std::max<int64_t>(RowStart, 0), RowStart, LastByte};
  const int64_t last = std::min<int64_t>(RowStart + Layout.BytesPerRow() - 1, LastByte);
  if (last >= src.First) {
    src.Bytes.resize(static_cast<size_t>(last - src.First + 1));
    Data.Read(src.First, src.Bytes.data(), last - src.First + 1);
  }
  return src;
}

void AddHexField(THexRowText& Row, const TRowSource& Src) {
  const THexLayout& layout = Src.Layout;
  const int bytesPerRow = layout.BytesPerRow();
  const int bytesPerBlock = layout.BytesPerBlock();
  const char* digits = layout.HexDigits();
  for (int i = 1; i <= bytesPerRow; ++i) {
    const int64_t q = Src.Pos(i - 1);
    const int64_t cell = q;
    if (Src.Outside(q)) {
      Row.Add(u' ', rkHex, cell);
      Row.Add(u' ', rkHex, cell);
    } else {
      const uint8_t b = Src.At(q);
      const char16_t high = static_cast<char16_t>(digits[b >> 4]);
      const char16_t low = static_cast<char16_t>(digits[b & 0x0F]);
      Row.Add(layout.SwapNibbles() ? low : high, rkHex, cell);
      Row.Add(layout.SwapNibbles() ? high : low, rkHex, cell);
    }
    if (i < bytesPerRow) {
      if (bytesPerBlock > 1 && i % bytesPerBlock == 0) Row.Add(u' ', rkSeparator, cell);
      if (i % layout.BytesPerColumn() == 0) Row.Add(u' ', rkSeparator, cell);
    }
  }
}

void AddAnsiCharField(THexRowText& Row, const TRowSource& Src) {
  const THexLayout& layout = Src.Layout;
  const int bytesPerRow = layout.BytesPerRow();
  const int unit = layout.RulerUnit();
  for (int i = 1; i <= bytesPerRow; ++i) {
    const int64_t q = Src.Pos(i - 1);
    const int64_t cell = q;
    if (Src.Outside(q)) {
      Row.Add(u' ', rkChar, cell);
    } else {
      const uint8_t c = DisplayChar(Src.At(q), layout.Translation(), layout.MaskChar());
      Row.Add(static_cast<char16_t>(AnsiToUnicode(c)), rkChar, cell);
    }
    if (i < bytesPerRow) {
      if (Src.SeparateBlocks() && i % layout.BytesPerBlock() == 0) Row.Add(u' ', rkSeparator, cell);
      if (unit != 1 && i % unit == 0) Row.Add(u' ', rkSeparator, cell);
    }
  }
}

// One cell per byte as in byte mode, each showing its part of a UTF-8 character.
void AddUtf8CharField(THexRowText& Row, const TRowSource& Src, const THexByteSource& Data) {
  const THexLayout& layout = Src.Layout;
  const int bytesPerRow = layout.BytesPerRow();
  const int unit = layout.RulerUnit();
  // The cells of the bytes shown; the bytes around them are read only to decode these.
  const int64_t last = std::min<int64_t>(Src.Pos(bytesPerRow - 1), Src.LastByte);
  const std::vector<THexUtf8Cell> cells = Utf8Cells(Data, Src.First, last - Src.First + 1);
  for (int i = 1; i <= bytesPerRow; ++i) {
    const int64_t q = Src.Pos(i - 1);
    const int64_t cell = q;
    const auto index = static_cast<size_t>(q - Src.First);
    if (Src.Outside(q) || index >= cells.size()) {
      Row.Add(u' ', rkChar, cell);
    } else if (cells[index].Kind == ucContinuation) {
      Row.Add(Utf8ContinuationMark, rkChar, cell, cpUtf8Continuation);
    } else if (cells[index].Kind == ucInvalid) {
      Row.Add(Utf8ReplacementMark, rkChar, cell);
    } else {
      AddUnicode(Row, Utf8DisplayChar(cells[index].CodePoint, layout.MaskChar()), rkChar, cell, cpUtf8Start);
    }
    if (i < bytesPerRow) {
      if (Src.SeparateBlocks() && i % layout.BytesPerBlock() == 0) Row.Add(u' ', rkSeparator, cell);
      if (unit != 1 && i % unit == 0) Row.Add(u' ', rkSeparator, cell);
    }
  }
}

void AddUnicodeCharField(THexRowText& Row, const TRowSource& Src) {
  const THexLayout& layout = Src.Layout;
  const int cells = layout.BytesPerRow() / 2;
  const int halfBlock = layout.BytesPerBlock() / 2;
  const int unit = layout.RulerUnit();
  for (int j = 1; j <= cells; ++j) {
    const int64_t q = Src.Pos(2 * (j - 1));
    const int64_t cell = q;
    if (Src.Outside(q)) {
      Row.Add(u' ', rkChar, cell);
    } else {
      const uint8_t second = q + 1 <= Src.LastByte ? Src.At(q + 1) : 0;
      Row.Add(UnicodeDisplayChar(Src.At(q), second, layout.UnicodeBigEndian(), layout.MaskChar()), rkChar,
              cell);
    }
    if (j < cells) {
      if (Src.SeparateBlocks() && halfBlock > 0 && j % halfBlock == 0) Row.Add(u' ', rkSeparator, cell);
      // Each cell holds two bytes, so with a one-byte unit every cell ends a unit.
      if (unit != 2 && (2 * j) % unit == 0) Row.Add(u' ', rkSeparator, cell);
    }
  }
}

}  // namespace

THexRowText BuildRowText(const THexLayout& Layout, std::span<const uint8_t> Data, int64_t RowStart,
                         int64_t LastByte, int OffsetWidth, bool OffsetColon) {
  const THexSpanSource source(Data.data(), static_cast<int64_t>(Data.size()));
  return BuildRowText(Layout, source, RowStart, LastByte, OffsetWidth, OffsetColon);
}

THexRowText BuildRowText(const THexLayout& Layout, const THexByteSource& Data, int64_t RowStart,
                         int64_t LastByte, int OffsetWidth, bool OffsetColon) {
  THexRowText row;
  if (LastByte >= Data.Size()) LastByte = Data.Size() - 1;
  const TRowSource src = ReadRow(Layout, Data, RowStart, LastByte);

  const std::string offset = Layout.OffsetText(RowStart);
  if (!offset.empty()) AddOffsetArea(row, offset, OffsetWidth, OffsetColon);
  AddHexField(row, src);
  row.Add(u' ', rkFieldGap, -1);
  row.Add(u' ', rkFieldGap, -1);
  if (Layout.UnicodeChars())
    AddUnicodeCharField(row, src);
  else if (Layout.Translation() == tkUtf8)
    AddUtf8CharField(row, src, Data);
  else
    AddAnsiCharField(row, src);
  return row;
}

THexRowText BuildRulerText(const THexLayout& Layout, int OffsetWidth, bool OffsetColon) {
  THexRowText row;
  const int bytesPerRow = Layout.BytesPerRow();
  const int bytesPerColumn = Layout.BytesPerColumn();
  const int bytesPerBlock = Layout.BytesPerBlock();
  const bool separateBlocks = Layout.SeparateBlocksInCharField() && bytesPerBlock > 1;
  const int unit = Layout.RulerUnit();

  if (OffsetWidth > 0) AddOffsetArea(row, std::string(), OffsetWidth, OffsetColon);

  // The ruler texts are laid over the same cells as a row, so a ruler that does not fill the
  // row (a unit that does not divide the row) still lines up with the digits below it.
  const std::string& hex = Layout.HexRulerText();
  for (int k = 1; k <= 2 * bytesPerRow; ++k) {
    const size_t idx = static_cast<size_t>(k - 1);
    // Ruler positions are relative to the row: digits 1 and 2 belong to byte 0, digits 3 and 4 to
    // byte 1.
    row.Add(idx < hex.size() ? static_cast<char16_t>(hex[idx]) : u' ', rkHex, (k - 1) / 2);
    // Gaps may come only after a byte's second digit; from here the tests are those of
    // AddHexField.
    if (k % 2 == 0 && k < 2 * bytesPerRow) {
      const int i = k / 2;
      if (bytesPerBlock > 1 && i % bytesPerBlock == 0) row.Add(u' ', rkSeparator, i - 1);
      if (i % bytesPerColumn == 0) row.Add(u' ', rkSeparator, i - 1);
    }
  }

  row.Add(u' ', rkFieldGap, -1);
  row.Add(u' ', rkFieldGap, -1);

  const std::string& chars = Layout.CharRulerText();
  const bool unicode = Layout.UnicodeChars();
  const int cells = unicode ? bytesPerRow / 2 : bytesPerRow;
  for (int j = 1; j <= cells; ++j) {
    const size_t idx = static_cast<size_t>(j - 1);
    const int q = unicode ? 2 * (j - 1) : j - 1;
    row.Add(idx < chars.size() ? static_cast<char16_t>(chars[idx]) : u' ', rkChar, q);
    if (j < cells) {
      // These branches repeat the gap rules of AddUnicodeCharField and AddAnsiCharField.
      if (unicode) {
        const int halfBlock = bytesPerBlock / 2;
        if (separateBlocks && halfBlock > 0 && j % halfBlock == 0) row.Add(u' ', rkSeparator, q);
        if (unit != 2 && (2 * j) % unit == 0) row.Add(u' ', rkSeparator, q);
      } else {
        if (separateBlocks && j % bytesPerBlock == 0) row.Add(u' ', rkSeparator, q);
        if (unit != 1 && j % unit == 0) row.Add(u' ', rkSeparator, q);
      }
    }
  }
  return row;
}
