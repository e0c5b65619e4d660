/*
 * Checks the layout engine of the hex view from the grid arithmetic up to finished row text. The
 * first tests pin how THexLayout maps byte positions to grid cells and back, with two fixed rows
 * and two fixed columns ahead of the data. The next ones cover which settings the setters refuse,
 * then pixel widths and ruler numbering. The last group feeds a layout and a byte vector to
 * BuildRowText and compares the rendered line, gaps and blanks included. Layout settings depend on
 * each other, so where a test changes one layout step by step, the later expectations hold only in
 * that order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexLayout.h"
#include "hexview/engine/THexRowText.h"

namespace {

// Runs Action and turns its outcome into a string, so a refusal can be compared with its exact
// message. The text is copied out before the exception object dies. Only EHexEditor is caught: an
// exception of another type leaves the helper and fails the test.
template <class F>
std::string ErrorOf(F&& Action) {
  try {
    Action();
  } catch (const EHexEditor& e) {
    return e.what();
  }
  // A marker in place of an empty string, so a value that was wrongly taken shows up readably in
  // the failed comparison.
  return "(accepted)";
}

}  // namespace

// The column numbers follow from 16 bytes per row: 2 fixed columns, 32 nibble columns (2 to 33),
// the separator at 34, then 16 character columns (35 to 50), 51 in all. In Unicode mode a
// character cell covers two bytes, so only 8 character columns remain and the count drops to 43.
TEST(LayoutGrid, DefaultsAndColumnCount) {
  THexLayout layout;
  EXPECT_EQ(layout.BytesPerRow(), 16);
  EXPECT_EQ(layout.BytesPerColumn(), 2);
  EXPECT_EQ(layout.BytesPerBlock(), -1);
  EXPECT_EQ(layout.BytesPerUnit(), 1);
  EXPECT_EQ(layout.RulerBytesPerUnit(), -1);
  EXPECT_EQ(layout.RulerNumberBase(), 16);
  EXPECT_EQ(layout.OffsetFormat(), "-!10:0x|");
  EXPECT_EQ(layout.MaskChar(), '.');
  EXPECT_EQ(layout.ColCount(), 51);
  EXPECT_EQ(layout.SeparatorCol(), 34);
  EXPECT_EQ(layout.FirstCharCol(), 35);
  ASSERT_TRUE(layout.SetUnicodeChars(true, 0));
  EXPECT_EQ(layout.ColCount(), 2 * 16 + 8 + 3);
}

// Two fixed rows come on top of the data rows, and even an empty document has one data row. Insert
// mode adds a position behind the last byte: 16 bytes at 16 per row fill one row, but the 17th
// position opens another, giving 4 instead of 3. Likewise 7 bytes at 3 per row make 8 positions, 3
// data rows and 5 rows in all.
TEST(LayoutGrid, RowCount) {
  struct TCase {
    int DataSize;
    int BytesPerRow;
    bool Insert;
    int Rows;
  } cases[] = {
      {0, 16, false, 3},  {0, 16, true, 3},  {1, 16, false, 3}, {16, 16, false, 3}, {16, 16, true, 4},
      {32, 16, false, 4}, {32, 16, true, 5}, {33, 16, true, 5}, {33, 16, false, 5}, {7, 3, true, 5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(THexLayout::RowCount(c.DataSize, c.BytesPerRow, c.Insert), c.Rows)
        << c.DataSize << "/" << c.BytesPerRow << (c.Insert ? " insert" : "");
  // The member overload must agree with the static one, taking size and insert flag from SetExtent
  // and the row length from the layout.
  THexLayout layout;
  layout.SetExtent(32, true);
  EXPECT_EQ(layout.RowCount(), 5);
}

// A hex cell gives (Row - 2) * 16 + (Col - 2) / 2, so column 7 in row 5 is 48 + 2 = 50. Cells left
// of or above the data run through the same formula: column 0 in row 3 yields 16 - 1 = 15, the
// last byte of the row before, and results below zero become 0.
TEST(LayoutGrid, CellToPosition) {
  THexLayout layout;
  struct TCase {
    int Col, Row, Pos;
    bool InChar;
  } cases[] = {
      {2, 2, 0, false},   {3, 2, 0, false},  {4, 2, 1, false},  {33, 2, 15, false},
      {34, 2, 16, false},  // the separator stands for the first byte of the next row
      {35, 2, 0, true},   {50, 2, 15, true}, {35, 4, 32, true}, {7, 5, 50, false},
      {1, 2, 0, false},   {0, 2, 0, false},  {0, 3, 15, false}, {2, 0, 0, false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
    // fails the check.
    bool inChar = !c.InChar;
    EXPECT_EQ(layout.CellToPosition(c.Col, c.Row, &inChar), c.Pos) << c.Col << "," << c.Row;
    EXPECT_EQ(inChar, c.InChar) << c.Col << "," << c.Row;
  }
  layout.SetUnicodeChars(true, 0);
  // Character columns now advance by two bytes: column 42 in row 3 is the eighth character of the
  // second data row, 16 + 7 * 2 = 30.
  EXPECT_EQ(layout.CellToPosition(35, 2), 0);
  EXPECT_EQ(layout.CellToPosition(36, 2), 2);
  EXPECT_EQ(layout.CellToPosition(42, 3), 30);
}

TEST(LayoutGrid, PositionToCellAndOtherField) {
  THexLayout layout;
  using TCell = THexLayout::TCell;
  auto same = [](TCell a, TCell b) { return a.Col == b.Col && a.Row == b.Row; };
  // A negative position goes to the first hex cell, even when the character field is asked for.
  EXPECT_TRUE(same(layout.PositionToCell(-1, false), {2, 2}));
  EXPECT_TRUE(same(layout.PositionToCell(-7, true), {2, 2}));
  EXPECT_TRUE(same(layout.PositionToCell(0, false), {2, 2}));
  EXPECT_TRUE(same(layout.PositionToCell(17, false), {4, 3}));
  EXPECT_TRUE(same(layout.PositionToCell(17, true), {36, 3}));
  EXPECT_TRUE(same(layout.PositionToCell(16, true), {35, 3}));
  // Every position survives the trip through its cell in both fields.
  for (int pos = 0; pos < 100; ++pos)
    for (bool inChar : {false, true}) {
      const TCell c = layout.PositionToCell(pos, inChar);
      EXPECT_EQ(layout.CellToPosition(c.Col, c.Row), pos);
      // Switching fields by column alone must land on the same cell as mapping the position into
      // the other field directly.
      const TCell other = layout.PositionToCell(pos, !inChar);
      EXPECT_EQ(layout.OtherFieldCol(c.Col), other.Col);
    }
  // Both nibbles of a byte lead to its one character cell, while the way back leads to the high
  // nibble: column 33 goes to 50, but 50 goes to 32.
  EXPECT_EQ(layout.OtherFieldCol(3), 35);
  EXPECT_EQ(layout.OtherFieldCol(33), 50);
  EXPECT_EQ(layout.OtherFieldCol(50), 32);

  layout.SetUnicodeChars(true, 0);
  // An odd byte shares the cell of the character it belongs to: 17 is byte 1 of its row and falls
  // in character 0, 19 is byte 3 and falls in character 1.
  EXPECT_TRUE(same(layout.PositionToCell(17, true), {35, 3}));
  EXPECT_TRUE(same(layout.PositionToCell(19, true), {36, 3}));
  // Four nibble columns (2 to 5) make up one character, so column 6 is the first that leads to the
  // second character, and column 36 leads back to 6.
  EXPECT_EQ(layout.OtherFieldCol(2), 35);
  EXPECT_EQ(layout.OtherFieldCol(5), 35);
  EXPECT_EQ(layout.OtherFieldCol(6), 36);
  EXPECT_EQ(layout.OtherFieldCol(36), 6);
}

TEST(LayoutGrid, ColumnsFarOutsideTheGridDoNotOverflow) {
  THexLayout layout;
  EXPECT_EQ(layout.CellToPosition(INT_MIN, 2), 0);
  EXPECT_EQ(layout.CellToPosition(INT_MIN, INT_MIN), 0);
  EXPECT_EQ(layout.CellToPosition(INT_MIN, INT64_MIN), 0);
  // A column beyond the character field is not cut to the row: its distance from the first
  // character column is added as a byte count. The sum needs 64 bits, so the expected value is
  // built from int64_t as well.
  EXPECT_EQ(layout.CellToPosition(INT_MAX, INT_MAX),
            int64_t{INT_MAX} - layout.FirstCharCol() + (int64_t{INT_MAX} - 2) * 16);
  // A row no document has is clamped before it is multiplied, so it never wraps negative.
  EXPECT_GT(layout.CellToPosition(INT_MAX, INT64_MAX), int64_t{1} << 50);
  // The hex formula (Col - 2) / 2 already leaves the int range at INT_MIN - 2, so the step needs a
  // wider type. In the other direction the doubled column would exceed INT_MAX, and the result
  // stops there.
  EXPECT_EQ(layout.OtherFieldCol(INT_MIN), INT_MIN / 2 - 1 + layout.FirstCharCol());
  EXPECT_EQ(layout.OtherFieldCol(INT_MAX), INT_MAX);
}

TEST(LayoutGrid, RowsPastTwoAndFourGibibytesAreCountedExactly) {
  // One byte per row: every position is its own row, so rows cross 2^31 and 2^32 with the
  // positions. Nothing is clamped: the last bytes keep rows of their own.
  constexpr int64_t G2 = int64_t{1} << 31, G4 = int64_t{1} << 32;
  struct TCase {
    int64_t DataSize;
    bool Insert;
    int64_t Rows;
  } cases[] = {
      {G2 - 3, false, G2 - 1}, {G2 - 3, true, G2},      {G2 - 1, false, G2 + 1},
      {G2, true, G2 + 3},      {G4 - 1, false, G4 + 1}, {G4 + 1, true, G4 + 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(THexLayout::RowCount(c.DataSize, 1, c.Insert), c.Rows)
        << c.DataSize << (c.Insert ? " insert" : "");
  // At 16 bytes per row both calls reach one position into a new row: the first through the extra
  // insert position, the second through a real byte. Hence both give G4 / 16 + 1 data rows plus
  // the 2 fixed ones.
  EXPECT_EQ(THexLayout::RowCount(G4, 16, true), G4 / 16 + 3);
  EXPECT_EQ(THexLayout::RowCount(G4 + 1, 16, false), G4 / 16 + 3);

  THexLayout layout;
  layout.SetBytesPerRow(1);
  layout.SetExtent(G4 + 1, true);
  EXPECT_EQ(layout.RowCount(), G4 + 4);
  // The last value, G4 + 1, equals the data size: it is the append position that insert mode adds,
  // and it sits in the last row.
  for (int64_t pos : {G2 - 1, G2, G4 - 1, G4, G4 + 1}) {
    for (bool inChar : {false, true}) {
      const THexLayout::TCell cell = layout.PositionToCell(pos, inChar);
      EXPECT_EQ(cell.Row, pos + 2) << pos;
      EXPECT_EQ(cell.Col, inChar ? layout.FirstCharCol() : 2) << pos;
      bool backInChar = !inChar;
      EXPECT_EQ(layout.CellToPosition(cell.Col, cell.Row, &backInChar), pos);
      EXPECT_EQ(backInChar, inChar);
    }
  }
}

// The gutter shows the offset of the last row, and shorter offsets are padded to its digits. With
// exactly 2^32 bytes in overwrite mode the last row starts at 0xFFFFFFF0 and 8 digits do. Insert
// mode opens a row at 0x100000000, so the last byte gains a leading zero: 0x0FFFFFFFF.
TEST(LayoutGrid, TheAutomaticOffsetWidthGrowsWithTheLastRowsOffset) {
  // The last row's offset sets the width: it widens past 32 bits instead of wrapping.
  constexpr int64_t G4 = int64_t{1} << 32;
  struct TCase {
    int64_t DataSize;
    bool Insert;
    const char* Gutter;
    const char* OffsetOfLastByte;
  } cases[] = {
      {G4 - 1, false, "0xFFFFFFF0", "0xFFFFFFFE"},
      {G4, false, "0xFFFFFFF0", "0xFFFFFFFF"},
      {G4, true, "0x100000000", "0x0FFFFFFFF"},
      {G4 + 17, false, "0x100000010", "0x100000010"},
      {int64_t{6} << 30, false, "0x17FFFFFF0", "0x17FFFFFFF"},
  };
  for (const auto& c : cases) {
    THexLayout layout;
    layout.SetExtent(c.DataSize, c.Insert);
    EXPECT_EQ(layout.GutterText(), c.Gutter) << c.DataSize;
    EXPECT_EQ(layout.OffsetText(c.DataSize - 1), c.OffsetOfLastByte) << c.DataSize;
  }
  // Without a format the plain digits are not cut to 32 bits either.
  THexLayout plain;
  plain.SetOffsetFormat("");
  EXPECT_EQ(plain.AnyOffsetText(G4 + 0xAB), "1000000AB");
}

// Each action works on the one shared layout, so a refused value that was stored anyway shows in
// the checks after it. The values set first differ from the defaults, which also tells a kept
// value from a reset one.
TEST(LayoutSetters, RefusedValuesRaiseTheirMessageAndKeepThePreviousValue) {
  THexLayout layout;
  layout.SetBytesPerRow(8);
  layout.SetBytesPerColumn(4);
  layout.SetBytesPerUnit(2);
  struct TCase {
    std::function<void()> Action;
    const char* Message;
  } cases[] = {
      {[&] { layout.SetBytesPerRow(0); }, "Invalid bytes per line argument"},
      {[&] { layout.SetBytesPerRow(257); }, "Invalid bytes per line argument"},
      {[&] { layout.SetBytesPerColumn(0); }, "Invalid bytes per column argument"},
      {[&] { layout.SetBytesPerColumn(300); }, "Invalid bytes per column argument"},
      {[&] { layout.SetBytesPerUnit(3); }, "Invalid bytes per unit value 3, allowed: 1,2,4,8"},
      {[&] { layout.SetBytesPerUnit(16); }, "Invalid bytes per unit value 16, allowed: 1,2,4,8"},
      {[&] { layout.SetRulerBytesPerUnit(0); }, "Invalid ruler bytes per unit value 0, allowed: -1,1,2,4,8"},
      {[&] { layout.SetRulerBytesPerUnit(-2); },
       "Invalid ruler bytes per unit value -2, allowed: -1,1,2,4,8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf(c.Action), c.Message);
    EXPECT_EQ(layout.BytesPerRow(), 8);
    EXPECT_EQ(layout.BytesPerColumn(), 4);
    EXPECT_EQ(layout.BytesPerUnit(), 2);
    EXPECT_EQ(layout.RulerBytesPerUnit(), -1);
  }
  // The result tells whether the value changed: setting 8 again gives false without an error. 256
  // is the largest row length accepted, as 257 was refused above.
  EXPECT_FALSE(layout.SetBytesPerRow(8));
  EXPECT_TRUE(layout.SetBytesPerRow(256));
  // An unusable ruler base raises nothing, unlike the other setters here: outside 2 to 16 it falls
  // back to 16.
  for (int v : {1, 17, 0, 16, 100}) {
    layout.SetRulerNumberBase(v);
    EXPECT_EQ(layout.RulerNumberBase(), v >= 2 && v <= 16 ? v : 16);
  }
}

// Entering Unicode mode needs an even data size, row length and column size. The first block
// breaks one of these at a time, so each message can be tied to its own condition, and a refusal
// must leave translation and unit size alone.
TEST(LayoutSetters, UnicodeModeRefusals) {
  {
    THexLayout layout;
    layout.SetTranslation(tkMac);
    EXPECT_EQ(ErrorOf([&] { layout.SetUnicodeChars(true, 3); }),
              "Cannot use unicode mode with odd-sized files");
    EXPECT_FALSE(layout.UnicodeChars());
    EXPECT_EQ(layout.Translation(), tkMac);
    EXPECT_EQ(layout.BytesPerUnit(), 1);
    layout.SetBytesPerRow(15);
    EXPECT_EQ(ErrorOf([&] { layout.SetUnicodeChars(true, 4); }), "Invalid bytes per line argument");
    layout.SetBytesPerRow(16);
    layout.SetBytesPerColumn(3);
    EXPECT_EQ(ErrorOf([&] { layout.SetUnicodeChars(true, 4); }), "Invalid bytes per column argument");
    EXPECT_FALSE(layout.UnicodeChars());
  }
  THexLayout layout;
  // A successful switch overrides settings that do not fit the mode: the translation becomes
  // tkAsIs and the unit size 2, whatever they were before.
  layout.SetTranslation(tkBCD);
  layout.SetBytesPerUnit(4);
  ASSERT_TRUE(layout.SetUnicodeChars(true, 4));
  EXPECT_EQ(layout.Translation(), tkAsIs);
  EXPECT_EQ(layout.BytesPerUnit(), 2);
  EXPECT_EQ(ErrorOf([&] { layout.SetTranslation(tkDos8); }), "Translations cannot be used in unicode mode");
  EXPECT_EQ(ErrorOf([&] { layout.SetBytesPerUnit(4); }), "BytesPerUnit must be set to 2 in unicode mode");
  EXPECT_EQ(ErrorOf([&] { layout.SetBytesPerUnit(1); }), "BytesPerUnit must be set to 2 in unicode mode");
  EXPECT_EQ(ErrorOf([&] { layout.SetBytesPerRow(9); }), "Invalid bytes per line argument");
  EXPECT_EQ(ErrorOf([&] { layout.SetBytesPerColumn(1); }), "Invalid bytes per column argument");
  EXPECT_EQ(layout.BytesPerRow(), 16);
  EXPECT_EQ(layout.BytesPerColumn(), 2);
  // tkAsIs is the translation already in force, so setting it raises nothing even in this mode.
  layout.SetTranslation(tkAsIs);
  // Leaving the mode works with an odd size too. The unit size becomes 1, not the 4 it had before
  // the switch, and translations can be chosen again.
  ASSERT_TRUE(layout.SetUnicodeChars(false, 5));
  EXPECT_EQ(layout.BytesPerUnit(), 1);
  layout.SetTranslation(tkDos8);
  EXPECT_EQ(layout.Translation(), tkDos8);
}

// While the automatic row length is on, an assignment is dropped before its value is checked: even
// 0, which otherwise raises an error, only returns false.
TEST(LayoutSetters, AutoBytesPerRowIgnoresOtherAssignments) {
  THexLayout layout;
  layout.SetAutoBytesPerRow(true);
  EXPECT_FALSE(layout.SetBytesPerRow(8));
  EXPECT_FALSE(layout.SetBytesPerRow(0));
  EXPECT_EQ(layout.BytesPerRow(), 16);
}

// Gaps are part of the width of the cell they follow. A hex cell is cw wide, plus cw where a
// column group ends and another cw where a block ends. A character cell has one pixel more than
// cw, and a unit end adds half a character: column 36 becomes 12 + 1 = 13 at cw 8.
TEST(LayoutMetrics, ColumnWidths) {
  const int cw = 8;
  THexLayout layout;
  layout.SetExtent(0, false);
  EXPECT_EQ(layout.ColWidth(0, cw), (3 + 1) * cw + 21);  // "0x0"
  EXPECT_EQ(layout.ColWidth(1, cw), 6);
  EXPECT_EQ(layout.ColWidth(2, cw), cw);
  EXPECT_EQ(layout.ColWidth(3, cw), cw);
  EXPECT_EQ(layout.ColWidth(5, cw), 2 * cw);   // end of the first column group
  EXPECT_EQ(layout.ColWidth(33, cw), 2 * cw);  // last nibble
  EXPECT_EQ(layout.ColWidth(34, cw), cw);      // separator
  EXPECT_EQ(layout.ColWidth(35, cw), cw + 1);
  EXPECT_EQ(layout.ColWidth(50, cw), 2 * cw + 1);
  // A fixed gutter width replaces the one computed from the offset text.
  layout.SetGutterWidth(100);
  EXPECT_EQ(layout.ColWidth(0, cw), 100);

  layout.SetBytesPerBlock(4);
  EXPECT_EQ(layout.ColWidth(9, cw), 3 * cw);  // column and block end together
  EXPECT_EQ(layout.ColWidth(38, cw), 2 * cw + 1);
  layout.SetSeparateBlocksInCharField(false);
  EXPECT_EQ(layout.ColWidth(38, cw), cw + 1);
  layout.SetBytesPerUnit(2);
  EXPECT_EQ(layout.ColWidth(36, cw), (3 * cw) / 2 + 1);
  EXPECT_EQ(layout.ColWidth(35, cw), cw + 1);

  layout.SetUnicodeChars(true, 0);
  layout.SetSeparateBlocksInCharField(true);
  // In Unicode mode no unit gap; blocks count characters of two bytes.
  EXPECT_EQ(layout.ColWidth(35, cw), cw + 1);
  // A block of 4 bytes is two characters here, so the gap already follows the second character
  // column instead of the fourth.
  EXPECT_EQ(layout.ColWidth(36, cw), 2 * cw + 1);
}

TEST(LayoutMetrics, HugeBlockSizeAddsNoGaps) {
  // BytesPerBlock is stored unchecked; any block longer than a row gives the same widths.
  const int cw = 8;
  THexLayout layout;
  THexLayout plain;
  // Compared with another oversized block rather than with the default of -1, so the two layouts
  // differ only in how large the number is.
  plain.SetBytesPerBlock(1 << 20);
  layout.SetBytesPerBlock(INT_MAX);
  for (int col = 2; col < layout.ColCount(); ++col)
    EXPECT_EQ(layout.ColWidth(col, cw), plain.ColWidth(col, cw)) << col;
  for (int m : {2, 16, 256}) EXPECT_EQ(layout.NeededWidth(m, cw), plain.NeededWidth(m, cw)) << m;
}

TEST(LayoutMetrics, AutomaticBytesPerRowIsTheLargestEvenCountThatFits) {
  const int cw = 7;
  THexLayout layout;
  layout.SetExtent(1 << 20, false);
  // The result stays between 2 and 256: 2 comes back even when there is no room at all.
  EXPECT_EQ(layout.ComputeAutoBytesPerRow(cw, 0), 2);
  EXPECT_EQ(layout.ComputeAutoBytesPerRow(cw, 1000000), 256);
  for (int width : {300, 500, 777, 1024, 1600, 2500}) {
    const int n = layout.ComputeAutoBytesPerRow(cw, width);
    // What remains for the data columns once the gutter, the 6 pixels of column 1 and a further 8
    // pixels are taken off.
    const int available = width - layout.ColWidth(0, cw) - 6 - 8;
    EXPECT_EQ(n % 2, 0);
    // Two more bytes must no longer fit, which is what makes n the largest even count. This can
    // hold only for widths that do not run into the limit of 256.
    EXPECT_LT(available, layout.NeededWidth(n + 2, cw)) << width;
    // At 2 the count is the lower limit and may be wider than the space, so the fit is checked
    // only above it.
    if (n > 2) {
      EXPECT_GE(available, layout.NeededWidth(n, cw)) << width;
    }
  }
  const int expected = layout.ComputeAutoBytesPerRow(cw, 1024);
  EXPECT_FALSE(layout.ApplyAutoBytesPerRow(cw, 1024));  // only with AutoBytesPerRow
  layout.SetAutoBytesPerRow(true);
  // Returns whether the row length changed. The comparison with 16 relies on the refused call
  // above having left the default in place.
  EXPECT_EQ(layout.ApplyAutoBytesPerRow(cw, 1024), expected != 16);
  EXPECT_EQ(layout.BytesPerRow(), expected);
}

// A unit's number is right-aligned over all the digits of the unit, with zeros in the hex ruler
// and blanks in the character ruler. With 2 bytes per unit, unit 1 therefore reads 0001 and " 1".
TEST(LayoutRuler, TextsNumberUnits) {
  THexLayout layout;
  EXPECT_EQ(layout.HexRulerText(), "000102030405060708090A0B0C0D0E0F");
  EXPECT_EQ(layout.CharRulerText(), "0123456789ABCDEF");
  layout.SetHexLowerCase(true);
  EXPECT_EQ(layout.CharRulerText(), "0123456789abcdef");
  layout.SetHexLowerCase(false);
  layout.SetBytesPerUnit(2);
  EXPECT_EQ(layout.HexRulerText(), "00000001000200030004000500060007");
  EXPECT_EQ(layout.CharRulerText(), " 0 1 2 3 4 5 6 7");
  layout.SetRulerNumberBase(2);
  layout.SetRulerBytesPerUnit(1);
  layout.SetBytesPerRow(8);
  // Base 2 needs three digits from unit 4 on, but a byte has room for two: 4 is 100 and shows as
  // 00. The character ruler keeps one digit, so it alternates between 0 and 1.
  EXPECT_EQ(layout.HexRulerText(), "0001101100011011");  // cut to the last two digits
  EXPECT_EQ(layout.CharRulerText(), "01010101");
  // With -1 the ruler goes back to following the unit size, which Unicode mode sets to 2: the 8
  // bytes of the row give four numbers.
  layout.SetRulerBytesPerUnit(-1);
  layout.SetRulerNumberBase(16);
  layout.SetUnicodeChars(true, 0);
  EXPECT_EQ(layout.CharRulerText(), "0123");
}

TEST(LayoutDigits, HexLowerCaseTable) {
  THexLayout layout;
  EXPECT_STREQ(layout.HexDigits(), "0123456789ABCDEF");
  layout.SetHexLowerCase(true);
  EXPECT_STREQ(layout.HexDigits(), "0123456789abcdef");
}

// ---- row text ---------------------------------------------------------------------------

namespace {

// The iterators select the range constructor, and each char is converted modulo 256, so bytes from
// 0x80 up keep their value even where char is signed. Zero bytes survive only if the caller builds
// the string with an explicit length.
std::vector<uint8_t> Bytes(const std::string& Text) {
  return {Text.begin(), Text.end()};
}

// Renders one row as UTF-8. Start is the position of the row's first byte, and Last is the last
// position to show, inclusive. Cells after Last stay blank, so the line keeps its full width.
std::string Row(const THexLayout& Layout, const std::vector<uint8_t>& Data, int Start, int Last) {
  return BuildRowText(Layout, Data, Start, Last, RowOffsetWidth(Layout)).ToUtf8(U'.');
}

}  // namespace

TEST(RowText, DefaultLayout) {
  // The length 17 is needed because the literal holds a zero byte, at which the plain constructor
  // would stop.
  const auto data = Bytes(std::string("Hello, World!\x00\x01\xE9\x80", 17));
  THexLayout layout;
  layout.SetExtent(static_cast<int>(data.size()), false);
  EXPECT_EQ(Row(layout, data, 0, 16),
            "0x00: 4865 6C6C 6F2C 2057 6F72 6C64 2100 01E9  Hello, World!..\xC3\xA9");
  EXPECT_EQ(Row(layout, data, 16, 16),
            "0x10: 80                                       \xE2\x82\xAC               ");
}

TEST(RowText, SeparatorsSwapAndLowerCase) {
  std::vector<uint8_t> data;
  for (int i = 0; i < 12; ++i) data.push_back(static_cast<uint8_t>(0xA0 + i));
  THexLayout layout;
  layout.SetExtent(12, false);
  layout.SetBytesPerRow(8);
  layout.SetBytesPerColumn(4);
  layout.SetBytesPerBlock(2);
  // Swapping turns around the two digits of a byte, so 0xA0 reads 0a. The bytes keep their order,
  // and the character field does not change.
  layout.SetSwapNibbles(true);
  layout.SetHexLowerCase(true);
  layout.SetOffsetFormat("a:|");
  layout.SetTranslation(tkASCII);
  // Block gaps after every 2 bytes, plus a column gap after 4 (two blanks there).
  EXPECT_EQ(Row(layout, data, 0, 11), " 0: 0a1a 2a3a  4a5a 6a7a  .. .. .. ..");
  EXPECT_EQ(Row(layout, data, 8, 11), " 8: 8a9a aaba             .. ..      ");
  layout.SetSeparateBlocksInCharField(false);
  // With block gaps off in the character field, the unit size decides the gaps there: one after 4
  // bytes instead of one after every 2.
  layout.SetBytesPerUnit(4);
  // The offset counts units of 4 bytes now, so the widest offset (12 / 4) has one digit.
  EXPECT_EQ(Row(layout, data, 0, 11), "0: 0a1a 2a3a  4a5a 6a7a  .... ....");
}

TEST(RowText, UnicodeCells) {
  // In little-endian order the pairs read 0041, 0005, 4200 and 0103; in big-endian order 4100,
  // 0500, 0042 and 0301. Only the character field changes with the order, the hex field shows the
  // bytes as stored.
  const auto data = Bytes(std::string("A\0\x05\0\0B\x03\x01", 8));
  THexLayout layout;
  layout.SetExtent(8, false);
  layout.SetBytesPerRow(8);
  layout.SetUnicodeChars(true, 8);
  EXPECT_EQ(Row(layout, data, 0, 7), "0x0: 4100 0500 0042 0301  A.\xE4\x88\x80\xC4\x83");
  layout.SetUnicodeBigEndian(true);
  // The expected literal is split before the B because a hex escape takes in every hex digit that
  // follows, so B would become part of \x80.
  EXPECT_EQ(Row(layout, data, 0, 7),
            "0x0: 4100 0500 0042 0301  \xE4\x84\x80\xD4\x80"
            "B\xCC\x81");
  // A range ending inside a character takes 0 as its missing half.
  layout.SetUnicodeBigEndian(false);
  EXPECT_EQ(Row(layout, data, 0, 4), "0x0: 4100 0500 00         A.. ");
  // Unit gaps fall where a ruler unit ends; every unit but 2 bytes has them.
  struct TCase {
    int RulerUnit;
    const char* Row;
    const char* Ruler;
  } cases[] = {
      {1, "0x0: 4100 0500 0042 0301  A . \xE4\x88\x80 \xC4\x83", "   : 0001 0203 0405 0607         "},
      {4, "0x0: 4100 0500 0042 0301  A. \xE4\x88\x80\xC4\x83", "   : 0000 0000 0000 0001   0  1"},
      {8, "0x0: 4100 0500 0042 0301  A.\xE4\x88\x80\xC4\x83", "   : 0000 0000 0000 0000     0"},
  };
  // A ruler unit of 1 byte is smaller than a character cell, so the character ruler has no room
  // for a number and stays blank. With 4 bytes the number is right-aligned over two cells, with 8
  // over four.
  for (const auto& c : cases) {
    layout.SetRulerBytesPerUnit(c.RulerUnit);
    EXPECT_EQ(Row(layout, data, 0, 7), c.Row) << c.RulerUnit;
    EXPECT_EQ(BuildRulerText(layout, RowOffsetWidth(layout)).ToUtf8(U'.'), c.Ruler) << c.RulerUnit;
  }
}

TEST(RowText, EmptyOffsetFormatAndRuler) {
  const auto data = Bytes("abcd");
  THexLayout layout;
  layout.SetExtent(4, false);
  layout.SetBytesPerRow(4);
  layout.SetOffsetFormat("");
  // Width 0 drops the offset together with the gap behind it, so the row starts with the hex
  // digits. With an offset, the ruler puts blanks in place of the number but keeps the colon, so
  // both lines stay aligned.
  EXPECT_EQ(RowOffsetWidth(layout), 0);
  EXPECT_EQ(Row(layout, data, 0, 3), "6162 6364  abcd");
  EXPECT_EQ(BuildRulerText(layout, 0).ToUtf8(U'.'), "0001 0203  0123");
  layout.SetOffsetFormat("-!10:0x|");
  EXPECT_EQ(BuildRulerText(layout, RowOffsetWidth(layout)).ToUtf8(U'.'), "   : 0001 0203  0123");
}

// A row may start before the data or far behind it. From -2 the four cells stand for -2, -1, 0 and
// 1, so only the last two show a byte. The text is 15 characters long in each case: 8 digits, 1
// column gap, 2 for the field gap and 4 characters.
TEST(RowText, PositionsOutsideTheDataAreBlanks) {
  const auto data = Bytes("abcd");
  THexLayout layout;
  layout.SetExtent(4, false);
  layout.SetBytesPerRow(4);
  layout.SetOffsetFormat("");
  struct TCase {
    int Start;
    const char* Text;
  } cases[] = {
      {-2, "     6162    ab"},
      {INT_MAX - 1, "               "},  // the row's later positions lie beyond the int range
      {INT_MIN, "               "},
  };
  for (const auto& c : cases) EXPECT_EQ(Row(layout, data, c.Start, 3), c.Text) << c.Start;
}

TEST(RowText, CellsTellWhatEachCharacterShows) {
  const auto data = Bytes("xy");
  THexLayout layout;
  layout.SetExtent(2, false);
  layout.SetBytesPerRow(2);
  const THexRowText row = BuildRowText(layout, data, 0, 1, RowOffsetWidth(layout));
  // Text and Cells run in parallel, one cell per character, so the indexes below count characters
  // of the text.
  ASSERT_EQ(row.Text.size(), row.Cells.size());
  EXPECT_EQ(row.Text, u"0x0: 7879  xy");
  const std::vector<THexRowCellKind> kinds = {rkOffset,   rkOffset, rkOffset, rkOffset, rkOffsetGap,
                                              rkHex,      rkHex,    rkHex,    rkHex,    rkFieldGap,
                                              rkFieldGap, rkChar,   rkChar};
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(row.Cells[i].Kind, kinds[i]) << i;
  // Index 7 is the high digit of the second byte and index 12 its character: both carry position
  // 1, which ties the two fields together.
  EXPECT_EQ(row.Cells[7].Position, 1);
  EXPECT_EQ(row.Cells[12].Position, 1);
}
