#pragma once
// The character field under the UTF-8 translation: one cell per byte, a character drawn at
// its first byte and its other bytes shown as continuation cells, each byte that is not
// part of a well-formed character shown as a replacement mark of its own.
//
// Whether a byte belongs to a character that starts before it is decided from at most the
// three bytes before it, so a row, a printed page or a dumped range that starts inside a
// character shows the tail of it exactly as the whole document does.
#include <cstdint>
#include <string>
#include <vector>

#include "hexview/engine/THexByteSource.h"

enum THexUtf8CellKind : uint8_t {
  ucChar,          // the first byte of a well-formed character
  ucContinuation,  // a later byte of one
  ucInvalid,       // a byte that is not part of a well-formed character
};

struct THexUtf8Cell {
  THexUtf8CellKind Kind;
  char32_t CodePoint;  // the character's (also on its continuation cells); 0 when invalid
  int64_t Start;       // the position of the character's first byte (the byte's own when invalid)
  uint8_t Length;      // the character's length in bytes (1 when invalid)
};

// What a continuation cell and an invalid byte show.
constexpr char16_t Utf8ContinuationMark = u'\u00B7';
constexpr char16_t Utf8ReplacementMark = u'\uFFFD';

// The cells of the bytes First .. First+Count-1 of Source (clipped to its size); bytes
// before First and after the range are read as far as a character needs them.
std::vector<THexUtf8Cell> Utf8Cells(const THexByteSource& Source, int64_t First, int64_t Count);
// The cell of the byte at Pos (0 <= Pos < Source.Size()).
THexUtf8Cell Utf8CellAt(const THexByteSource& Source, int64_t Pos);
// The first byte of the character that holds Pos; Pos itself when it starts one or is
// invalid, and Pos when it is at or past the end.
int64_t Utf8CharStart(const THexByteSource& Source, int64_t Pos);
// The start of the character after the one holding Pos (Pos + 1 at or past the end).
int64_t Utf8NextCharStart(const THexByteSource& Source, int64_t Pos);
// The start of the character before the one holding Pos (0 when there is none).
int64_t Utf8PreviousCharStart(const THexByteSource& Source, int64_t Pos);

// What the first cell of a character shows: the character itself, or MaskChar (as a
// 1252 character) for the controls and the invisible format characters, which would move
// or hide the text around them.
char32_t Utf8DisplayChar(char32_t CodePoint, uint8_t MaskChar);
// The columns a terminal gives the character: 2 for the wide East Asian ones and the
// emoji, 0 for combining marks, else 1.
int Utf8TerminalWidth(char32_t CodePoint);

// ASCII letters, and the second byte of a Latin-1 capital letter (C3 80..C3 9E but the
// multiplication sign) after its C3, to lower case, in place. Prev is the byte before Data,
// 0 at the start. C3 itself never changes, so folded bytes still tell what follows them.
void FoldUtf8Text(uint8_t* Data, size_t Count, uint8_t Prev);

// The UTF-8 bytes of a code point, or nothing for a surrogate or a value past 10FFFFh.
std::string Utf8Bytes(char32_t CodePoint);
