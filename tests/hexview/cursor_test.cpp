// THexCursor on its own: caret and selection clamped to the document the layout describes,
// and each setter saying whether anything changed.
#include <gtest/gtest.h>

#include "hexview/engine/THexCursor.h"
#include "hexview/engine/THexLayout.h"

// The first three values set up the layout, the next three are the caret asked for, and Want is
// the position, field and nibble it ends on. With ten bytes a request for 12 stops at 9 in
// overwrite mode but at 10 in insert mode, where the cell after the data has only its first
// nibble.
TEST(Cursor, CaretIsClampedToTheCellsTheDocumentHas) {
  const struct {
    const char* Name;
    int Size;
    bool Insert, Unicode;
    int Pos;
    bool InChar, Second;
    THexCursorState Want;
  } cases[] = {
      {"inside", 10, false, false, 4, false, true, {4, false, true}},
      {"past the end, overwrite", 10, false, false, 12, false, true, {9, false, true}},
      {"past the end, insert: after the last byte, first nibble",
       10,
       true,
       false,
       12,
       false,
       true,
       {10, false, false}},
      {"negative", 10, false, false, -3, true, false, {0, true, false}},
      {"character field has no nibbles", 10, false, false, 4, true, true, {4, true, false}},
      {"Unicode character cell starts on an even byte", 10, false, true, 5, true, false, {4, true, false}},
      {"Unicode hex field keeps odd bytes", 10, false, true, 5, false, false, {5, false, false}},
      {"empty document: first cell of the field", 0, true, false, 7, true, true, {0, true, false}},
  };
  for (const auto& c : cases) {
    THexLayout layout;
    layout.SetExtent(c.Size, c.Insert);
    if (c.Unicode) layout.SetUnicodeChars(true, c.Size);
    THexCursor cursor(layout);
    cursor.SetCaret(c.Pos, c.InChar, c.Second);
    EXPECT_EQ(cursor.State(), c.Want) << c.Name;
  }
}

TEST(Cursor, SelectionSnapsToUnitsAndSettersSayWhetherAnythingChanged) {
  THexLayout layout;
  layout.SetExtent(10, false);
  layout.SetBytesPerUnit(4);
  THexCursor cursor(layout);
  // A new cursor already stands on byte 0, so this changes nothing.
  EXPECT_FALSE(cursor.SetCaret(0, false));
  EXPECT_TRUE(cursor.SetCaret(3, false));
  EXPECT_FALSE(cursor.SetCaret(3, false));

  // In units of 4, byte 6 belongs to 4 to 7 and byte 1 to 0 to 3, so 0 to 7 is selected. The range
  // runs backwards, which puts the anchor and the start on 7.
  EXPECT_TRUE(cursor.SelectRange(6, 1));
  EXPECT_EQ(cursor.SelFirst(), 0);
  EXPECT_EQ(cursor.SelLast(), 7);
  EXPECT_EQ(cursor.SelAnchor(), 7);
  EXPECT_EQ(cursor.SelStart(), 7);
  EXPECT_EQ(cursor.SelEnd(), 0);
  EXPECT_FALSE(cursor.SelectRange(7, 2));  // the same units
  // From 5 the start snaps to 4, and the end stops at 9, in a short last unit: six bytes.
  EXPECT_TRUE(cursor.SelectRange(5, 30));  // clamped to the data
  EXPECT_EQ(cursor.SelCount(), 6);
  EXPECT_TRUE(cursor.IsSelected(9));
  EXPECT_FALSE(cursor.IsSelected(3));
  EXPECT_TRUE(cursor.ResetSelection());
  EXPECT_FALSE(cursor.ResetSelection());
  EXPECT_EQ(cursor.SelStart(), 3);  // the caret, without a selection

  // A document that shrank: clamping puts the caret and the selection back inside it.
  cursor.SetCaret(9, false);
  cursor.SetSelection(8, 9, 8);
  // Shrinking the layout does not move the cursor by itself; the clamping calls below do.
  layout.SetExtent(5, false);
  EXPECT_TRUE(cursor.ClampCaret());
  EXPECT_EQ(cursor.UnclampedCaretPos(), 4);
  // The same arguments count as a change now, because five bytes clamp them to 4.
  EXPECT_TRUE(cursor.SetSelection(8, 9, 8));
  EXPECT_EQ(cursor.SelFirst(), 4);
  EXPECT_EQ(cursor.SelLast(), 4);
}
