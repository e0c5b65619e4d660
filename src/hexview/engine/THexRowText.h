#pragma once
// The text of one printed row: offset, hexadecimal digits and characters, laid out as the
// view shows them. Each character of the line carries what it stands for (which area,
// which byte), so colours and selection marks can be attached by the caller.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hexview/engine/THexByteSource.h"
#include "hexview/engine/THexLayout.h"

enum THexRowCellKind : uint8_t {
  rkOffset,     // a character of the offset text (alignment blanks and ":" included)
  rkOffsetGap,  // the blank after the offset
  rkHex,        // one digit of a byte
  rkChar,       // the character of a byte, or of a 16-bit character in Unicode mode
  rkSeparator,  // a block, column or unit gap; carries the position of the cell before it
  rkFieldGap,   // the two blanks between the hexadecimal and the character area
};

// Which part of a UTF-8 character a character cell shows; cpWhole for every other cell.
enum THexCharPart : uint8_t { cpWhole, cpUtf8Start, cpUtf8Continuation };

struct THexRowCell {
  THexRowCellKind Kind;
  // Byte position shown (the first byte of a Unicode character); -1 for offset and field
  // gaps; a position past the printed range for the blanks there.
  int64_t Position;
  THexCharPart Part = cpWhole;
};

struct THexRowText {
  std::u16string Text;  // one UTF-16 code unit per cell
  std::vector<THexRowCell> Cells;

  void Add(char16_t Char, THexRowCellKind Kind, int64_t Position, THexCharPart Part = cpWhole);
  // UTF-8 form of the line. Code units that are control characters (C0, DEL, C1) or lone
  // surrogates are written as ControlSubstitute, so the text is safe to print on a terminal.
  // The two code units of a character beyond FFFFh in one cell are one character. So that
  // the columns stay where a terminal puts them, a UTF-8 character a terminal draws two
  // columns wide takes the place of the continuation cell after it (when the row holds
  // one), and a UTF-8 combining mark is written after a blank it can sit on.
  std::string ToUtf8(char32_t ControlSubstitute) const;
};

// Width W the offsets are right-aligned to: the length of the offset text of DataSize.
int RowOffsetWidth(const THexLayout& Layout);

// The row that begins at byte RowStart. Data is the whole document, of which only the
// row's bytes are read; bytes after LastByte (inclusive end of the printed range) are shown
// as blanks. OffsetWidth is RowOffsetWidth. With OffsetColon the offset is followed by ":"
// (the form used without cell backgrounds).
THexRowText BuildRowText(const THexLayout& Layout, const THexByteSource& Data, int64_t RowStart,
                         int64_t LastByte, int OffsetWidth, bool OffsetColon = true);
// The same over bytes in memory.
THexRowText BuildRowText(const THexLayout& Layout, std::span<const uint8_t> Data, int64_t RowStart,
                         int64_t LastByte, int OffsetWidth, bool OffsetColon = true);

// The ruler line over such rows: OffsetWidth blanks and the offset suffix, then the hexadecimal and character
// ruler texts with the same gaps as the rows.
THexRowText BuildRulerText(const THexLayout& Layout, int OffsetWidth, bool OffsetColon = true);
