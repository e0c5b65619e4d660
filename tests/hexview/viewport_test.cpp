// The visible part of the grid: position, clamping, scrolling into view, paging, offsets
// and hit tests.
#include <gtest/gtest.h>

#include "hexview/engine/THexLayout.h"
#include "hexview/engine/THexViewport.h"

namespace {

// 16 bytes per row, cw 8, text height 14 (rows 16 px); the gutter of "-!10:0x|" is
// (len + 1) * 8 + 21 px.
struct TViewportFixture : ::testing::Test {
  // Must stay above View: members are constructed in the order they are declared, and View is
  // built on this object and reads later extents from it.
  THexLayout Layout;
  THexViewport View{Layout};
  void Size(int DataSize, int VisibleRows, int Width = 2000) {
    Layout.SetExtent(DataSize, false);
    View.SetFontMetrics(8, 14);
    // The 5 px left over show part of one more row, which must not count: 10 rows give 165 px, and
    // 165 / 16 is 10.
    View.SetClientSize(Width, VisibleRows * 16 + 5);
  }
};

TEST_F(TViewportFixture, VisibleRowsCountWholeRowsOnly) {
  Size(1600, 10);
  EXPECT_EQ(View.VisibleRows(), 10);
  EXPECT_EQ(View.TopRow(), 2);
  EXPECT_EQ(View.LastVisibleRow(), 11);
  // Data starts at grid row 2, so 1600 bytes fill rows 2 to 101 and the last page of ten begins at
  // 92.
  EXPECT_EQ(View.MaxTopRow(), 2 + 100 - 10);
  View.SetClientSize(2000, 3);
  // 3 px hold no whole row, yet the count stays at 1.
  EXPECT_EQ(View.VisibleRows(), 1);
}

TEST_F(TViewportFixture, OffsetsOfTheVisibleRows) {
  Size(1600, 10);
  EXPECT_EQ(View.FirstVisibleOffset(), 0);
  EXPECT_EQ(View.LastVisibleOffset(), 159);
  View.SetTopRow(1000);
  // 1000 is clamped to the last page: data rows 90 to 99, bytes 1440 to 1599.
  EXPECT_EQ(View.TopRow(), 92);
  EXPECT_EQ(View.FirstVisibleOffset(), 90 * 16);
  EXPECT_EQ(View.LastVisibleOffset(), 1599);
  Size(0, 10);
  EXPECT_EQ(View.FirstVisibleOffset(), -1);
  EXPECT_EQ(View.LastVisibleOffset(), -1);
}

TEST_F(TViewportFixture, ClampsWhenTheDocumentShrinks) {
  Size(1600, 10);
  View.SetTopRow(50);
  Layout.SetExtent(320, false);
  // 320 bytes are 20 rows, so the largest top row is now 2 + 20 - 10 = 12. The new extent alone
  // leaves the top row where it was; Clamp moves it and returns whether it did.
  EXPECT_TRUE(View.Clamp());
  EXPECT_EQ(View.TopRow(), 12);
  EXPECT_FALSE(View.Clamp());
}

TEST_F(TViewportFixture, ScrollsRowsIntoView) {
  Size(1600, 10);
  EXPECT_FALSE(View.ScrollIntoView(2, 11));
  EXPECT_TRUE(View.ScrollIntoView(2, 12));
  // The smallest move that shows row 12 whole: rows 3 to 12.
  EXPECT_EQ(View.TopRow(), 3);
  EXPECT_TRUE(View.ScrollIntoView(2, 2));
  EXPECT_EQ(View.TopRow(), 2);
}

TEST_F(TViewportFixture, PagesByVisibleRowsLessOne) {
  Size(1600, 10);
  EXPECT_TRUE(View.PageDown());
  EXPECT_EQ(View.TopRow(), 11);
  View.SetTopRow(88);
  View.PageDown();
  // A page is 9 rows, so 88 would go to 97 and stops at 92.
  EXPECT_EQ(View.TopRow(), 92);
  View.PageUp();
  EXPECT_EQ(View.TopRow(), 83);
  View.SetTopRow(5);
  View.PageUp();
  EXPECT_EQ(View.TopRow(), 2);
}

TEST_F(TViewportFixture, HitTestFindsCellsAndTheOffsetInside) {
  Size(1600, 10);
  const int fixed = View.FixedWidth();
  THexCellHit hit = View.HitTest(fixed + 3, 0);
  EXPECT_EQ(hit.Col, 2);
  EXPECT_EQ(hit.Row, 2);
  EXPECT_EQ(hit.XInCell, 3);
  hit = View.HitTest(fixed + 8 + 1, 16 * 3 + 2);
  EXPECT_EQ(hit.Col, 3);
  // y 50 is in the fourth row on screen, 50 / 16 = 3, and the top row is 2.
  EXPECT_EQ(hit.Row, 5);
  EXPECT_EQ(View.HitTest(2, 2).Col, 0);
  EXPECT_EQ(View.HitTest(-1, -1).Row, -1);
  EXPECT_EQ(View.ColLeft(3), fixed + 8);
  EXPECT_EQ(View.RowTop(5), 48);
}

TEST_F(TViewportFixture, ScrollsColumnsIntoViewInANarrowWindow) {
  Size(1600, 10, 0);
  // FixedWidth needs the font metrics, so Size has to run first.
  View.SetClientSize(View.FixedWidth() + 100, 200);
  const int last = Layout.ColCount() - 1;
  EXPECT_TRUE(View.ScrollIntoView(last, 2));
  EXPECT_EQ(View.LastVisibleCol(), last);
  EXPECT_EQ(View.LeftCol(), View.MaxLeftCol());
  EXPECT_TRUE(View.ScrollIntoView(2, 2));
  EXPECT_EQ(View.LeftCol(), 2);
}

}  // namespace

namespace {

// The largest document at one byte per row: more rows than an int numbers. Nothing in the
// viewport may overflow or walk the rows.
TEST(ViewportOfTheLargestDocument, PagesToTheEndPastFourGibibytes) {
  // One byte per row: rows run past 2^32 with the positions.
  constexpr int64_t N = (int64_t{1} << 32) + 7;
  THexLayout layout;
  layout.SetBytesPerRow(1);
  layout.SetExtent(N, true);
  THexViewport view(layout);
  view.SetFontMetrics(8, 14);
  view.SetClientSize(800, 4 * 16);
  EXPECT_EQ(layout.RowCount(), N + 3);
  EXPECT_TRUE(view.SetTopRow(INT64_MAX));
  // N data rows, two above them and one after the last byte make N + 3 rows; four are visible, so
  // the last page begins at N - 1.
  EXPECT_EQ(view.TopRow(), N - 1);
  EXPECT_EQ(view.LastVisibleRow(), N + 2);
  EXPECT_EQ(view.FirstVisibleOffset(), N - 3);
  // The last visible row lies past the data, so the offset stops at the last byte.
  EXPECT_EQ(view.LastVisibleOffset(), N - 1);
  EXPECT_FALSE(view.PageDown());
  EXPECT_TRUE(view.PageUp());
  EXPECT_EQ(view.TopRow(), N - 4);
  EXPECT_TRUE(view.ScrollIntoView(2, N + 1));
  // Row N + 1 becomes the last of the four visible rows.
  EXPECT_EQ(view.TopRow(), N - 2);
  const THexCellHit hit = view.HitTest(view.FixedWidth() + 1, 3 * 16 + 1);
  EXPECT_EQ(hit.Row, N + 1);
  EXPECT_EQ(view.RowTop(N + 1), 3 * 16);
}

}  // namespace
