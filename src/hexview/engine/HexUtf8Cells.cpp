/*
 * Works out which UTF-8 character a byte belongs to by decoding a small window of bytes around it,
 * not the source from its start. The queries for a range, a single cell and the neighbouring
 * character starts all rest on ReadWindow and CellAt, so they agree on where characters begin. The
 * remaining functions keep no state and work on code points or raw bytes: what to draw, how wide
 * it is, lower-casing and encoding.
 */
#include "hexview/engine/HexUtf8Cells.h"

#include <algorithm>
#include <string_view>

#include "hexview/engine/HexTranslation.h"

namespace {

// A well-formed character is at most four bytes, so three bytes on either side of a byte
// decide its cell.
constexpr int64_t Reach = 3;

bool IsContinuationByte(uint8_t B) {
  return (B & 0xC0) == 0x80;
}

// Bytes Base .. Base+Text.size()-1 of the source, with enough context around the bytes
// asked about.
struct TWindow {
  std::string Text;
  int64_t Base;

  // Pos must lie inside the window. With E2 82 AC at 10..12, asking for 12 skips 82 at k = 1 and
  // finds E2 at k = 2; its length 3 is more than 2, so the cell starts at 10.
  THexUtf8Cell CellAt(int64_t Pos) const {
    const auto i = static_cast<size_t>(Pos - Base);
    const auto b = static_cast<uint8_t>(Text[i]);
    if (!IsContinuationByte(b)) {
      const TUtf8Char c = DecodeUtf8Char(Text, i);
      if (c.Valid) return {ucChar, c.CodePoint, Pos, static_cast<uint8_t>(c.Length)};
      return {ucInvalid, 0, Pos, 1};
    }
    // Continuation bytes never start anything, so the nearest byte before that is not one
    // is the only place a character holding this byte can start.
    for (size_t k = 1; k <= Reach && k <= i; ++k) {
      if (IsContinuationByte(static_cast<uint8_t>(Text[i - k]))) continue;
      const TUtf8Char c = DecodeUtf8Char(Text, i - k);
      // The character must be long enough to cover this byte: in 41 80 the 41 decodes with length
      // 1, so the 80 is invalid.
      if (c.Valid && c.Length > k)
        return {ucContinuation, c.CodePoint, Pos - static_cast<int64_t>(k), static_cast<uint8_t>(c.Length)};
      break;
    }
    return {ucInvalid, 0, Pos, 1};
  }
};

// Both ends are clipped to the source, so near its start or end the window has fewer context
// bytes, and a sequence cut off by the end of the source decodes as invalid.
TWindow ReadWindow(const THexByteSource& Source, int64_t First, int64_t Last) {
  TWindow w;
  w.Base = std::max<int64_t>(0, First - Reach);
  const int64_t end = std::min(Source.Size(), Last + 1 + Reach);
  w.Text.resize(static_cast<size_t>(std::max<int64_t>(0, end - w.Base)));
  if (!w.Text.empty()) Source.Read(w.Base, w.Text.data(), end - w.Base);
  return w;
}

bool InRanges(char32_t C, std::initializer_list<std::pair<char32_t, char32_t>> Ranges) {
  return std::any_of(Ranges.begin(), Ranges.end(),
                     [C](const auto& R) { return C >= R.first && C <= R.second; });
}

}  // namespace

std::vector<THexUtf8Cell> Utf8Cells(const THexByteSource& Source, int64_t First, int64_t Count) {
  std::vector<THexUtf8Cell> cells;
  First = std::max<int64_t>(First, 0);
  // Inclusive, so a Count of zero or less, or a First at or past the end, makes it smaller than
  // First and the result empty.
  const int64_t last = std::min(Source.Size(), First + std::max<int64_t>(Count, 0)) - 1;
  if (last < First) return cells;
  const TWindow w = ReadWindow(Source, First, last);
  cells.reserve(static_cast<size_t>(last - First + 1));
  for (int64_t p = First; p <= last; ++p) cells.push_back(w.CellAt(p));
  return cells;
}

THexUtf8Cell Utf8CellAt(const THexByteSource& Source, int64_t Pos) {
  return ReadWindow(Source, Pos, Pos).CellAt(Pos);
}

int64_t Utf8CharStart(const THexByteSource& Source, int64_t Pos) {
  if (Pos < 0 || Pos >= Source.Size()) return Pos;
  return Utf8CellAt(Source, Pos).Start;
}

int64_t Utf8NextCharStart(const THexByteSource& Source, int64_t Pos) {
  if (Pos < 0 || Pos >= Source.Size()) return Pos + 1;
  const THexUtf8Cell cell = Utf8CellAt(Source, Pos);
  // An invalid byte has length 1, so stepping always moves forward and passes such bytes one at a
  // time.
  return cell.Start + cell.Length;
}

int64_t Utf8PreviousCharStart(const THexByteSource& Source, int64_t Pos) {
  const int64_t size = Source.Size();
  // At or past the end the search begins at the size itself, so the step back lands on the start
  // of the last character.
  const int64_t start = Pos >= size ? size : Utf8CharStart(Source, Pos);
  if (start <= 0) return 0;
  return Utf8CharStart(Source, start - 1);
}

char32_t Utf8DisplayChar(char32_t CodePoint, uint8_t MaskChar) {
  // Bidirectional overrides and zero-width characters would reorder or hide the cells next
  // to them; they are masked like the controls.
  const bool masked =
      CodePoint < 0x20 || (CodePoint >= 0x7F && CodePoint <= 0x9F) ||
      InRanges(CodePoint,
               {{0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}});
  // A MaskChar of 0 turns masking off, so controls and invisible characters then come back
  // unchanged.
  if (!masked || MaskChar == 0) return CodePoint;
  return AnsiToUnicode(MaskChar);
}

int Utf8TerminalWidth(char32_t C) {
  if (InRanges(C, {{0x0300, 0x036F},
                   {0x0483, 0x0489},
                   {0x0591, 0x05BD},
                   {0x0610, 0x061A},
                   {0x064B, 0x065F},
                   {0x1AB0, 0x1AFF},
                   {0x1DC0, 0x1DFF},
                   {0x20D0, 0x20FF},
                   {0xFE00, 0xFE0F},
                   {0xFE20, 0xFE2F}}))
    return 0;
  if (InRanges(C, {{0x1100, 0x115F},
                   {0x2E80, 0x303E},
                   {0x3041, 0x33FF},
                   {0x3400, 0x4DBF},
                   {0x4E00, 0x9FFF},
                   {0xA000, 0xA4CF},
                   {0xAC00, 0xD7A3},
                   {0xF900, 0xFAFF},
                   {0xFE30, 0xFE4F},
                   {0xFF00, 0xFF60},
                   {0xFFE0, 0xFFE6},
                   {0x1F300, 0x1F64F},
                   {0x1F900, 0x1F9FF},
                   {0x20000, 0x2FFFD},
                   {0x30000, 0x3FFFD}}))
    return 2;
  return 1;
}

// C3 89 becomes C3 A9, while 89 after any other byte stays. When text is folded in pieces, Prev
// must carry the last byte of the piece before, or a pair split between two pieces is missed.
void FoldUtf8Text(uint8_t* Data, size_t Count, uint8_t Prev) {
  for (size_t i = 0; i < Count; ++i) {
    const uint8_t b = Data[i];
    if (b >= 'A' && b <= 'Z')
      Data[i] = static_cast<uint8_t>(b + 0x20);
    else if (b >= 0x80 && b <= 0x9E && b != 0x97 && Prev == 0xC3)
      Data[i] = static_cast<uint8_t>(b + 0x20);
    Prev = b;
  }
}

std::string Utf8Bytes(char32_t CodePoint) {
  // AppendUtf8 would write U+FFFD for these, so they are turned away first and the caller gets an
  // empty string.
  if (CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)) return {};
  std::string out;
  AppendUtf8(out, CodePoint);
  return out;
}
