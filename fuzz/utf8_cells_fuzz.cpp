// The UTF-8 character field on arbitrary bytes: every stretch of cells agrees with decoding
// the whole input from its first byte; the caret's steps go forward and back from character
// start to character start; a row of any layout (a start inside a character, a printed range
// that ends inside one) has one cell per byte and writes a line with no control character.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "hexview/engine/HexTranslation.h"
#include "hexview/engine/HexUtf8Cells.h"
#include "hexview/engine/THexByteSource.h"
#include "hexview/engine/THexLayout.h"
#include "hexview/engine/THexRowText.h"

namespace {

using fuzz::Check;

// The start and length of the character (or lone byte) each byte belongs to, decoding from
// the first byte on.
std::vector<THexUtf8Cell> FromTheStart(const std::vector<uint8_t>& Bytes) {
  const std::string_view text(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
  std::vector<THexUtf8Cell> out;
  for (size_t i = 0; i < text.size();) {
    const TUtf8Char c = DecodeUtf8Char(text, i);
    const size_t length = c.Valid ? c.Length : 1;
    for (size_t k = 0; k < length; ++k)
      out.push_back({!c.Valid ? ucInvalid
                     : k == 0 ? ucChar
                              : ucContinuation,
                     c.Valid ? c.CodePoint : 0, static_cast<int64_t>(i), static_cast<uint8_t>(length)});
    i += length;
  }
  return out;
}

void CheckCells(const THexByteSource& Source, const std::vector<THexUtf8Cell>& Want, int64_t First,
                int64_t Count) {
  const std::vector<THexUtf8Cell> got = Utf8Cells(Source, First, Count);
  const int64_t size = Source.Size();
  const int64_t first = First < 0 ? 0 : First;
  Check(static_cast<int64_t>(got.size()) ==
        (first >= size || Count <= 0 ? 0 : std::min(Count, size - first)));
  for (size_t i = 0; i < got.size(); ++i) {
    const THexUtf8Cell& w = Want[static_cast<size_t>(first) + i];
    Check(got[i].Kind == w.Kind && got[i].Start == w.Start && got[i].Length == w.Length &&
          got[i].CodePoint == w.CodePoint);
  }
}

void CheckSteps(const THexByteSource& Source, const std::vector<THexUtf8Cell>& Want) {
  const int64_t size = Source.Size();
  int64_t p = 0, steps = 0;
  while (p < size) {
    Check(Utf8CharStart(Source, p) == p && Want[static_cast<size_t>(p)].Kind != ucContinuation);
    const int64_t next = Utf8NextCharStart(Source, p);
    Check(next > p && next <= size && Utf8PreviousCharStart(Source, next) == p);
    p = next;
    ++steps;
  }
  Check(steps <= size);
}

void CheckRow(fuzz::TFuzzInput& In, const std::vector<uint8_t>& Bytes) {
  THexLayout layout;
  layout.SetExtent(static_cast<int>(Bytes.size()), In.Flag());
  layout.SetBytesPerRow(In.Range(1, 24));
  layout.SetMaskChar(In.Flag() ? '.' : 0);
  layout.SetTranslation(tkUtf8);
  const int size = static_cast<int>(Bytes.size());
  const int rowStart = In.Range(-3, size + 3);
  const int lastByte = In.Range(-1, size + 3);
  const THexRowText row = BuildRowText(layout, Bytes, rowStart, lastByte, In.Range(0, 12), In.Flag());
  Check(row.Text.size() == row.Cells.size());
  int chars = 0, last = INT32_MIN;
  for (const THexRowCell& cell : row.Cells) {
    if (cell.Kind != rkChar || cell.Position == last) continue;
    ++chars;
    last = cell.Position;
  }
  Check(chars == layout.BytesPerRow());
  for (unsigned char c : row.ToUtf8(U'.')) Check(c >= 0x20 && c != 0x7F);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  const int64_t first = in.Range(-2, 70);
  const int64_t count = in.Range(-1, 40);
  const std::vector<uint8_t> bytes = in.Bytes(64);
  const THexSpanSource source(bytes.data(), static_cast<int64_t>(bytes.size()));
  const std::vector<THexUtf8Cell> want = FromTheStart(bytes);
  CheckCells(source, want, first, count);
  CheckSteps(source, want);
  CheckRow(in, bytes);
  return 0;
}
