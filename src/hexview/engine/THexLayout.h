#pragma once
// The grid of one hex view: its layout properties and the arithmetic on them.
//
// Columns: 0 offsets, 1 spacer, 2 .. 2*BytesPerRow+1 nibbles (two per byte),
// 2*BytesPerRow+2 separator, then one character cell per byte (per two bytes in Unicode
// mode). Rows: 0 ruler, 1 spacer, data rows from 2.
//
// Setters validate, raise EHexEditor with a fixed message when they refuse a value and
// then keep the previous value. The layout knows nothing of the caret or the selection: the
// document wraps the setters whose effects reach them. It does know the data size and insert
// mode (SetExtent), since the row count and the automatic offset width depend on them.
// Pixel metrics take the character width cw as an input.
#include <cstdint>
#include <functional>
#include <string>

#include "hexview/engine/HexTranslation.h"
#include "hexview/engine/THexColumnWidths.h"
#include "hexview/engine/THexOffsetFormat.h"

// Replaces the offset format entirely when assigned: receives the offset and sets the text.
using THexGetOffsetTextEvent = std::function<void(int64_t Number, std::string& OffsetText)>;

class THexLayout {
 public:
  static constexpr const char* DefaultOffsetFormat = "-!10:0x|";

  THexLayout();

  // ---- document extent --------------------------------------------------------------
  // Data size and insert mode; recomputes the automatic offset width.
  void SetExtent(int64_t DataSize, bool InsertMode);
  int64_t DataSize() const { return FDataSize; }
  bool InsertMode() const { return FInsertMode; }

  // ---- properties ---------------------------------------------------------------------
  int BytesPerRow() const { return FBytesPerRow; }
  // 1..256, even in Unicode mode, else "Invalid bytes per line argument". Ignored (returns
  // false) while AutoBytesPerRow is set. Returns true when the value changed.
  bool SetBytesPerRow(int Value);

  bool AutoBytesPerRow() const { return FAutoBytesPerRow; }
  void SetAutoBytesPerRow(bool Value) { Store(FAutoBytesPerRow, Value); }
  // The bytes per row that fit ClientWidth pixels at character width CharWidth.
  int ComputeAutoBytesPerRow(int CharWidth, int ClientWidth) const;
  // With AutoBytesPerRow set: stores ComputeAutoBytesPerRow, swallowing refusals. Returns
  // true when BytesPerRow changed (the caller then places the caret again).
  bool ApplyAutoBytesPerRow(int CharWidth, int ClientWidth);

  int BytesPerColumn() const { return FBytesPerColumn; }
  // 1..256, even in Unicode mode, else "Invalid bytes per column argument".
  bool SetBytesPerColumn(int Value);

  int BytesPerBlock() const { return FBytesPerBlock; }
  void SetBytesPerBlock(int Value) { Store(FBytesPerBlock, Value); }

  bool SeparateBlocksInCharField() const { return FSeparateBlocksInCharField; }
  void SetSeparateBlocksInCharField(bool Value) { Store(FSeparateBlocksInCharField, Value); }

  int BytesPerUnit() const { return FBytesPerUnit; }
  // 1, 2, 4 or 8; 2 in Unicode mode. Returns true when the value changed (the caller then
  // drops a selection whose length is not a multiple of it).
  bool SetBytesPerUnit(int Value);

  int RulerBytesPerUnit() const { return FRulerBytesPerUnit; }
  // -1, 1, 2, 4 or 8 (-1: follow BytesPerUnit).
  bool SetRulerBytesPerUnit(int Value);
  // RulerBytesPerUnit, or BytesPerUnit when that is -1.
  int RulerUnit() const { return FRulerBytesPerUnit == -1 ? FBytesPerUnit : FRulerBytesPerUnit; }

  bool ShowRuler() const { return FShowRuler; }
  void SetShowRuler(bool Value) { Store(FShowRuler, Value); }

  int RulerNumberBase() const { return FRulerNumberBase; }
  // 2..16; any other value is stored as 16.
  void SetRulerNumberBase(int Value);

  const std::string& OffsetFormat() const { return FOffsetFormat.Format; }
  const THexOffsetFormat& ParsedOffsetFormat() const { return FOffsetFormat; }
  // Raises the parser's message and keeps the previous format when Value does not parse.
  void SetOffsetFormat(const std::string& Value);

  int GutterWidth() const { return FGutterWidth; }
  void SetGutterWidth(int Value) { Store(FGutterWidth, Value); }

  bool HexLowerCase() const { return FHexLowerCase; }
  void SetHexLowerCase(bool Value);
  // "0123456789ABCDEF", or lower case with HexLowerCase.
  const char* HexDigits() const;

  THexTranslationKind Translation() const { return FTranslation; }
  // Characters of one to four bytes: the UTF-8 translation, one cell per byte.
  bool Utf8Chars() const { return !FUnicodeChars && FTranslation == tkUtf8; }
  // Anything but tkAsIs in Unicode mode: "Translations cannot be used in unicode mode".
  void SetTranslation(THexTranslationKind Value);

  uint8_t MaskChar() const { return FMaskChar; }
  void SetMaskChar(uint8_t Value) { Store(FMaskChar, Value); }

  bool UnicodeChars() const { return FUnicodeChars; }
  // Switching on needs an even BytesPerRow, BytesPerColumn and DataSize; it forces tkAsIs
  // and sets BytesPerUnit to 2 (switching off sets 1). Returns true when the value changed.
  bool SetUnicodeChars(bool Value, int64_t DataSize);

  bool UnicodeBigEndian() const { return FUnicodeBigEndian; }
  void SetUnicodeBigEndian(bool Value) { Store(FUnicodeBigEndian, Value); }

  bool SwapNibbles() const { return FSwapNibbles; }
  void SetSwapNibbles(bool Value) { Store(FSwapNibbles, Value); }

  // Assigning it changes the offsets and the gutter: call Touch afterwards.
  THexGetOffsetTextEvent OnGetOffsetText;

  // Counts the changes of what the grid looks like: every setter that changes a value,
  // and SetExtent when the row count or the automatic offset width changed. A view
  // compares it with the count it last drew.
  uint64_t Revision() const { return FRevision; }
  // Counts a change the layout cannot see (a new OnGetOffsetText hook).
  void Touch() { ++FRevision; }

  // ---- grid shape -----------------------------------------------------------------------
  static constexpr int FixedCols = 2;
  static constexpr int FixedRows = 2;
  int ColCount() const;
  // Character cells per row: BytesPerRow, or half of it in Unicode mode.
  int CharCellsPerRow() const { return FUnicodeChars ? FBytesPerRow / 2 : FBytesPerRow; }
  int SeparatorCol() const { return 2 * FBytesPerRow + 2; }
  int FirstCharCol() const { return 2 * FBytesPerRow + 3; }
  bool IsCharCol(int Col) const { return Col > SeparatorCol(); }
  // Rows are 64-bit like positions: one byte per row of a huge document has more rows than
  // an int counts (the view's scroll bar maps them).
  static int64_t RowCount(int64_t DataSize, int BytesPerRow, bool InsertMode);
  int64_t RowCount() const { return RowCount(FDataSize, FBytesPerRow, FInsertMode); }

  // Byte position of a cell, never negative; InCharField tells which field the cell is in.
  int64_t CellToPosition(int Col, int64_t Row, bool* InCharField = nullptr) const;
  struct TCell {
    int Col;
    int64_t Row;
  };
  TCell PositionToCell(int64_t Pos, bool InCharField) const;
  // The column of the other field that shows the same byte.
  int OtherFieldCol(int Col) const;

  // ---- pixel metrics (cw = width of one character) --------------------------------------
  // Text whose length sets the gutter: the offset text of the last row's offset.
  std::string GutterText() const;
  // Pixel width of column 0: GutterWidth, or (length of GutterText + 1) * cw + 21.
  int GutterPixels(int CharWidth) const { return GutterCells().At(CharWidth); }
  int ColWidth(int Col, int CharWidth) const { return ColCells(Col).At(CharWidth); }
  // Width of character cell K (0-based within the row) before the last-column rule.
  int CharCellWidth(int K, int CharWidth) const { return CharCellCells(K).At(CharWidth); }
  // The same widths before they meet a font: half character widths and pixels.
  THexColumnWidth GutterCells() const;
  THexColumnWidth ColCells(int Col) const;
  THexColumnWidth CharCellCells(int K) const;
  // Pixel width needed by the nibble and character cells of M bytes per row.
  int NeededWidth(int M, int CharWidth) const;
  static int RowHeight(int TextHeight) { return TextHeight + 2; }
  int RulerRowHeight(int TextHeight) const { return FShowRuler ? RowHeight(TextHeight) + 3 : 0; }

  // ---- texts ----------------------------------------------------------------------------
  // The hook's text when OnGetOffsetText is assigned (and not already running), else the
  // format's text.
  std::string OffsetText(int64_t Offset) const;
  // OffsetText, or the plain upper-case hexadecimal digits when the format is empty.
  std::string AnyOffsetText(int64_t Offset) const;
  // One character per nibble column.
  const std::string& HexRulerText() const { return FHexRulerText; }
  // One character per character column.
  const std::string& CharRulerText() const { return FCharRulerText; }
  // The separator column's ruler text.
  static const char* SeparatorRulerText() { return "  "; }

 private:
  template <typename T>
  void Store(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    ++FRevision;
  }
  void RebuildRulerTexts();
  void UpdateAutoWidth();
  void StoreBytesPerRow(int Value);

  int64_t FDataSize = 0;
  bool FInsertMode = false;
  int FBytesPerRow = 16;
  bool FAutoBytesPerRow = false;
  int FBytesPerColumn = 2;
  int FBytesPerBlock = -1;
  bool FSeparateBlocksInCharField = true;
  int FBytesPerUnit = 1;
  int FRulerBytesPerUnit = -1;
  bool FShowRuler = false;
  int FRulerNumberBase = 16;
  THexOffsetFormat FOffsetFormat;
  int FGutterWidth = -1;
  bool FHexLowerCase = false;
  THexTranslationKind FTranslation = tkAsIs;
  uint8_t FMaskChar = '.';
  bool FUnicodeChars = false;
  bool FUnicodeBigEndian = false;
  bool FSwapNibbles = false;
  std::string FHexRulerText;
  std::string FCharRulerText;
  mutable bool FInOffsetHook = false;
  uint64_t FRevision = 0;
};
