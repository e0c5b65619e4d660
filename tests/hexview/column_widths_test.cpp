/*
 * Checks the table of column widths that is built from a hex view's layout. A table of cases sets
 * up layouts and states the expected pixels for chosen columns; the same layouts are then used to
 * compare each column with the layout's own ColWidth. The last test goes through the viewport,
 * which has to replace its table when the layout changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hexview/engine/THexColumnWidths.h"
#include "hexview/engine/THexLayout.h"
#include "hexview/engine/THexViewport.h"

namespace {

// Setup alters a default layout before the width table is built from it; Pixels is the width
// expected for Col at the given CharWidth.
struct TWidthCase {
  const char* Name;
  std::function<void(THexLayout&)> Setup;
  int Col;  // negative: counted from ColCount (-1 is the last column)
  int CharWidth;
  int Pixels;
};

void Plain(THexLayout&) {}
void Units2(THexLayout& L) {
  L.SetBytesPerUnit(2);
}
void Blocks4(THexLayout& L) {
  L.SetBytesPerBlock(4);
}
void Blocks4NotInChars(THexLayout& L) {
  L.SetBytesPerBlock(4);
  L.SetSeparateBlocksInCharField(false);
}
void Units2Blocks4(THexLayout& L) {
  L.SetBytesPerUnit(2);
  L.SetBytesPerBlock(4);
}
void Gutter40(THexLayout& L) {
  L.SetGutterWidth(40);
}
void Unicode(THexLayout& L) {
  L.SetUnicodeChars(true, 0);
}
void UnicodeUnits2(THexLayout& L) {
  L.SetUnicodeChars(true, 0);
  L.SetBytesPerUnit(2);
}
void UnicodeBlocks4(THexLayout& L) {
  L.SetUnicodeChars(true, 0);
  L.SetBytesPerBlock(4);
}

// 16 bytes per row, 2 per column: nibble columns 2..33, the separator 34, characters 35..50.
const std::vector<TWidthCase> Cases = {
    {"spacer", Plain, 1, 7, 6},
    {"spacer, wide font", Plain, 1, 20, 6},
    {"first nibble", Plain, 2, 7, 7},
    {"nibble ending a column", Plain, 5, 7, 14},
    {"nibble inside a column", Plain, 6, 7, 7},
    {"last nibble, before the separator", Plain, 33, 7, 14},
    {"separator", Plain, 34, 7, 7},
    {"character cell", Plain, 35, 7, 8},
    {"last column", Plain, -1, 7, 15},
    {"last column, even font", Plain, -1, 8, 17},
    {"fixed gutter ignores the font", Gutter40, 0, 7, 40},
    {"fixed gutter, wide font", Gutter40, 0, 20, 40},
    {"unit's last character, odd font rounds down", Units2, 36, 7, 11},
    {"unit's last character, even font", Units2, 36, 8, 13},
    {"unit's first character", Units2, 35, 7, 8},
    {"nibble ending a block and a column", Blocks4, 9, 7, 21},
    {"nibble ending a column only", Blocks4, 5, 7, 14},
    {"block's last character", Blocks4, 38, 7, 15},
    {"block's last character, blocks not in characters", Blocks4NotInChars, 38, 7, 8},
    {"block and unit end together, one rounding", Units2Blocks4, 38, 7, 18},
    {"unicode: two bytes per character cell", Unicode, 35, 7, 8},
    {"unicode: units never widen characters", UnicodeUnits2, 36, 7, 8},
    {"unicode: block of two characters", UnicodeBlocks4, 36, 7, 15},
    {"unicode: last column", Unicode, -1, 7, 15},
};

// Resolves a negative column against the finished layout: -1 in a layout of 51 columns is column
// 50.
int ColOf(const THexLayout& Layout, int Col) {
  return Col < 0 ? Layout.ColCount() + Col : Col;
}

}  // namespace

TEST(ColumnWidths, TableOfCases) {
  for (const TWidthCase& c : Cases) {
    THexLayout layout;
    c.Setup(layout);
    const THexColumnWidths widths(layout);
    EXPECT_EQ(widths.ColCount(), layout.ColCount()) << c.Name;
    // A nibble is one character wide, plus one more where a column ends and another where a block
    // ends: 7, 14, 21. A character cell is CharWidth + 1. The end of a unit adds half a character,
    // rounded down (8 + 3 = 11 at width 7, 9 + 4 = 13 at width 8), and the end of a block or of
    // the row adds a whole one (8 + 7 = 15).
    EXPECT_EQ(widths.Pixels(ColOf(layout, c.Col), c.CharWidth), c.Pixels) << c.Name;
  }
}

TEST(ColumnWidths, GutterFollowsTheOffsetTextLength) {
  THexLayout layout;
  const int chars = static_cast<int>(layout.GutterText().size());
  const THexColumnWidths widths(layout);
  // Without a fixed gutter width, column 0 holds the offset text and one spare character, plus 21
  // pixels that do not scale with the font. An eight-character offset at width 7 would take 9 * 7
  // + 21 = 84.
  for (int cw : {1, 7, 8, 13}) EXPECT_EQ(widths.Pixels(0, cw), (chars + 1) * cw + 21) << cw;
}

TEST(ColumnWidths, OutsideTheTableHasNoWidth) {
  THexLayout layout;
  const THexColumnWidths widths(layout);
  // ColCount() itself is already outside, since the last column is ColCount() - 1. Such columns
  // give 0 instead of an error.
  for (int col : {-1, layout.ColCount(), layout.ColCount() + 5}) EXPECT_EQ(widths.Pixels(col, 7), 0) << col;
  EXPECT_EQ(THexColumnWidths().ColCount(), 0);
}

TEST(ColumnWidths, EveryColumnMatchesTheLayoutsPixelRule) {
  for (const TWidthCase& c : Cases) {
    THexLayout layout;
    c.Setup(layout);
    const THexColumnWidths widths(layout);
    // Odd and even widths are mixed so that a half character rounded differently in the table and
    // in the layout would show up.
    for (int cw : {1, 7, 8, 9, 16})
      for (int col = 0; col < layout.ColCount(); ++col)
        ASSERT_EQ(widths.Pixels(col, cw), layout.ColWidth(col, cw))
            << c.Name << " col " << col << " cw " << cw;
  }
}

TEST(ColumnWidths, ViewportRebuildsItsTableWhenTheLayoutChanges) {
  THexLayout layout;
  layout.SetExtent(1000, false);
  THexViewport view(layout);
  // 2 leading columns, 32 nibbles, the separator and 16 characters make 51. With 8 bytes per row
  // it is 2 + 16 + 1 + 8 = 27.
  EXPECT_EQ(view.Widths().ColCount(), 51);
  EXPECT_EQ(view.Widths().Revision(), layout.Revision());
  // The layout is changed directly and the view is not told, so the view has to notice the change
  // by itself when next asked for its widths.
  layout.SetBytesPerRow(8);
  EXPECT_EQ(view.Widths().ColCount(), 27);
  layout.SetGutterWidth(50);
  EXPECT_EQ(view.Widths().Pixels(0, 3), 50);
  EXPECT_EQ(view.ColWidth(0), 50);
  // The fixed gutter of 50 plus the 6-pixel spacer.
  EXPECT_EQ(view.FixedWidth(), 56);
}
