// The mouse in cells: clicks, drag selection, the insert-mode hit adjustment, clicks inside
// the selection, the mouse cursor, auto-scrolling, the wheel, and drop positions.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "InputTestSupport.h"

namespace {

using hexview_test::TInputRig;

// Cells of byte B with 16 bytes per row.
int HexCol(int B) {
  // Hex digits fill columns 2 to 33, two per byte, so byte 5 has its first nibble in column 12 and
  // its second in 13.
  return 2 + 2 * (B % 16);
}
int CharCol(int B) {
  // Column 34 separates the fields, so characters start at 35: byte 21 is the sixth of its row and
  // lands in column 40.
  return 35 + B % 16;
}
int RowOf(int B) {
  return 2 + B / 16;
}

struct TDrag {
  int64_t First;
  int64_t Last;
  int64_t Caret;
  bool operator==(const TDrag&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TDrag& Drag) {
  return Out << Drag.First << ".." << Drag.Last << " caret " << Drag.Caret;
}

// The document is read only after the release. The old selection is not reset first, so a second
// drag has to start outside what the previous one selected; otherwise the press counts as a click
// inside the selection.
TDrag Drag(TInputRig& Rig, const THexCellHit& From, const THexCellHit& To) {
  Rig.Input.MouseDown(mbLeft, 0, From);
  Rig.Input.MouseMove(0, To, true);
  Rig.Input.MouseUp(mbLeft, 0, To);
  return {Rig.Doc.SelFirst(), Rig.Doc.SelLast(), Rig.Doc.UnclampedCaretPos()};
}

TEST(MouseClick, PutsTheCaretOnTheCell) {
  TInputRig rig;
  rig.Doc.SelectRange(40, 50);
  // The extra column picks the second nibble. The selection 40..50 lies elsewhere, so this press
  // drops it at once instead of waiting for the release.
  THexInputResult result = rig.Input.MouseDown(mbLeft, 0, rig.Cell(HexCol(5) + 1, RowOf(5)));
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 5);
  EXPECT_TRUE(rig.Doc.CaretSecondNibble());
  EXPECT_FALSE(rig.Doc.HasSelection());
  EXPECT_TRUE(result.CaretMoved);
  EXPECT_TRUE(rig.Input.Tracking());
  rig.Input.MouseUp(mbLeft, 0, rig.Cell(HexCol(5) + 1, RowOf(5)));
  EXPECT_FALSE(rig.Input.Tracking());
  EXPECT_FALSE(rig.Doc.HasSelection());

  rig.Input.MouseDown(mbLeft, 0, rig.Cell(CharCol(21), RowOf(21)));
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 21);
  EXPECT_TRUE(rig.Doc.CaretInCharField());
}

// Byte 25 does not exist in a document of 20. Overwrite mode clamps to the last byte, 19; insert
// mode also has the place after it, 20. The field still follows the column clicked.
TEST(MouseClick, PastTheDataGoesToTheLastByte) {
  TInputRig rig(20);
  rig.Input.MouseDown(mbLeft, 0, rig.Cell(HexCol(9), RowOf(25)));
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 19);
  rig.Doc.SetInsertMode(true);
  rig.Input.MouseDown(mbLeft, 0, rig.Cell(CharCol(9), RowOf(25)));
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 20);
  EXPECT_TRUE(rig.Doc.CaretInCharField());
}

TEST(MouseClick, OnFixedCellsOrWithOtherButtonsLeavesTheCaret) {
  TInputRig rig;
  rig.Doc.SetCaret(7, false);
  rig.Doc.SelectRange(7, 9);
  rig.Input.MouseDown(mbLeft, 0, rig.Cell(0, RowOf(20)));
  rig.Input.MouseDown(mbLeft, 0, rig.Cell(HexCol(20), 0));
  rig.Input.MouseDown(mbRight, 0, rig.Cell(HexCol(20), RowOf(20)));
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 7);
  EXPECT_EQ(rig.Doc.SelLast(), 9);
  EXPECT_FALSE(rig.Input.Tracking());
}

TEST(MouseDrag, SelectsForwardAndBackward) {
  TInputRig rig;
  EXPECT_EQ(Drag(rig, rig.Cell(HexCol(5), RowOf(5)), rig.Cell(HexCol(9), RowOf(9))), (TDrag{5, 9, 9}));
  // This drag starts at 40, outside the 5..9 left by the first. Going back keeps byte 40 selected
  // as the far end, and the caret takes the field it ends in.
  EXPECT_EQ(Drag(rig, rig.Cell(HexCol(40), RowOf(40)), rig.Cell(CharCol(22), RowOf(22))),
            (TDrag{22, 40, 22}));
  EXPECT_TRUE(rig.Doc.CaretInCharField());
}

TEST(MouseDrag, OverTheSeparatorStaysOnTheLastNibble) {
  TInputRig rig;
  rig.Input.MouseDown(mbLeft, 0, rig.Cell(HexCol(2), RowOf(2)));
  // Column 34 belongs to no byte. The drag reads it as the second nibble of byte 15 and does not
  // spill over to 16 on the next row.
  rig.Input.MouseMove(0, rig.Cell(34, RowOf(2)), true);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 15);
  EXPECT_TRUE(rig.Doc.CaretSecondNibble());
  EXPECT_EQ(rig.Doc.SelLast(), 15);
}

struct TAdjustCase {
  const char* Name;
  THexCellHit Hit;  // over a 64-byte document in insert mode, cw 8
  int Pos;
  bool Char;
  bool Second;
};

std::ostream& operator<<(std::ostream& Out, const TAdjustCase& Case) {
  return Out << Case.Name;
}

// Each hit gives column, row, pointer offset within the cell and cell width. At width 8, offset 4
// already counts as the right half and moves the caret on by one nibble, or by one byte in the
// character field. The last nibble of a row is stricter: offset 4 stays on byte 15 and 5 goes on
// to 16. The final case hits row 6, while 64 bytes fill rows 2 to 5, and expects 63.
const TAdjustCase AdjustCases[] = {
    {"LeftHalfOfAFirstNibble", {HexCol(5), 2, 3, 8}, 5, false, false},
    {"RightHalfOfAFirstNibble", {HexCol(5), 2, 4, 8}, 5, false, true},
    {"RightHalfOfASecondNibble", {HexCol(5) + 1, 2, 4, 8}, 6, false, false},
    {"LeftHalfOfACharacter", {CharCol(5), 2, 3, 8}, 5, true, false},
    {"RightHalfOfACharacter", {CharCol(5), 2, 4, 8}, 6, true, false},
    {"LastNibbleAtTheMiddle", {33, 2, 4, 8}, 15, false, true},
    {"LastNibblePastTheMiddle", {33, 2, 5, 8}, 16, false, false},
    {"LastCharacterPastTheMiddle", {50, 2, 5, 8}, 16, true, false},
    {"PastTheLastRowStaysOnTheGrid", {50, 6, 5, 8}, 63, true, false},
};

class TInsertHits : public ::testing::TestWithParam<TAdjustCase> {};

TEST_P(TInsertHits, PutTheCaretBetweenBytes) {
  const TAdjustCase& c = GetParam();
  TInputRig rig(64, 8);
  rig.Doc.SetInsertMode(true);
  rig.Doc.SetCaret(63, true);
  rig.Input.MouseDown(mbLeft, 0, c.Hit);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), c.Pos);
  EXPECT_EQ(rig.Doc.CaretInCharField(), c.Char);
  EXPECT_EQ(rig.Doc.CaretSecondNibble(), c.Second);
}

INSTANTIATE_TEST_SUITE_P(Mouse, TInsertHits, ::testing::ValuesIn(AdjustCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(InsertHits, OverwriteModeTakesTheCellAsItIs) {
  TInputRig rig;
  rig.Input.MouseDown(mbLeft, 0, THexCellHit{HexCol(5), 2, 7, 8});
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 5);
  EXPECT_FALSE(rig.Doc.CaretSecondNibble());
}

TEST(InsertHits, ADragSelectsTheBytesBetweenTheGaps) {
  TInputRig rig;
  // In insert mode the caret stands in a gap. Gaps 5 and 10 enclose bytes 5..9, so the caret ends
  // one past the last selected byte, not on it.
  rig.Doc.SetInsertMode(true);
  // From the gap before byte 5 to the gap after byte 9.
  EXPECT_EQ(Drag(rig, THexCellHit{CharCol(5), 2, 1, 8}, THexCellHit{CharCol(9), 2, 6, 8}), (TDrag{5, 9, 10}));
  // Back to where it started: nothing selected.
  rig.Doc.ResetSelection();
  rig.Input.MouseDown(mbLeft, 0, THexCellHit{CharCol(5), 2, 1, 8});
  rig.Input.MouseMove(0, THexCellHit{CharCol(7), 2, 1, 8}, true);
  // Offset 2 differs from the offset 1 of the press but falls in the same left half, so both ends
  // are gap 5 and enclose no byte.
  rig.Input.MouseMove(0, THexCellHit{CharCol(5), 2, 2, 8}, true);
  EXPECT_FALSE(rig.Doc.HasSelection());
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 5);
}

TEST(MouseInSelection, AClickWithoutMovingDropsItThere) {
  TInputRig rig;
  rig.Doc.SetCaret(30, false);
  rig.Doc.SelectRange(20, 30);
  rig.Input.MouseDown(mbLeft, 0, rig.Cell(HexCol(25), RowOf(25)));
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 30);  // nothing moves yet: it may be a drag
  EXPECT_TRUE(rig.Doc.HasSelection());
  // The release finishes what the press put off: with no move in between, it counts as a plain
  // click.
  rig.Input.MouseUp(mbLeft, 0, rig.Cell(HexCol(25), RowOf(25)));
  EXPECT_FALSE(rig.Doc.HasSelection());
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 25);
}

TEST(MouseInSelection, AMoveStartsADrag) {
  TInputRig rig;
  rig.Doc.SelectRange(20, 30);
  rig.Input.MouseDown(mbLeft, 0, rig.Cell(HexCol(25), RowOf(25)));
  EXPECT_TRUE(rig.Input.MouseOverSelection(rig.Cell(HexCol(25), RowOf(25))));
  // The first held move reports StartDrag and the next must not repeat it, or the caller would
  // start a second drag. Neither move extends the selection, which stays 20..30.
  const THexInputResult result = rig.Input.MouseMove(0, rig.Cell(HexCol(26), RowOf(26)), true);
  EXPECT_TRUE(result.StartDrag);
  EXPECT_FALSE(rig.Input.MouseMove(0, rig.Cell(HexCol(27), RowOf(27)), true).StartDrag);
  rig.Input.MouseUp(mbLeft, 0, rig.Cell(HexCol(27), RowOf(27)));
  EXPECT_EQ(rig.Doc.SelFirst(), 20);
  EXPECT_EQ(rig.Doc.SelLast(), 30);
}

TEST(MouseDoubleClick, SelectsTheByteWithTheEditorKeys) {
  TInputRig rig;
  rig.Input.SetEditorKeys(true);
  rig.Input.MouseDown(mbLeft, 0, rig.Cell(HexCol(12), RowOf(12)));
  rig.Input.MouseUp(mbLeft, 0, rig.Cell(HexCol(12), RowOf(12)));
  rig.Input.MouseDoubleClick(mbLeft, 0, rig.Cell(HexCol(12) + 1, RowOf(12)));
  EXPECT_EQ(rig.Doc.SelFirst(), 12);
  EXPECT_EQ(rig.Doc.SelLast(), 12);
  // The release of the double click leaves it selected.
  rig.Input.MouseUp(mbLeft, 0, rig.Cell(HexCol(12) + 1, RowOf(12)));
  EXPECT_EQ(rig.Doc.SelLast(), 12);

  TInputRig bare;
  bare.Input.MouseDoubleClick(mbLeft, 0, bare.Cell(HexCol(12), RowOf(12)));
  EXPECT_FALSE(bare.Doc.HasSelection());
  EXPECT_EQ(bare.Doc.UnclampedCaretPos(), 12);
}

TEST(MouseCursor, ArrowOverTheSelectionAndFixedCells) {
  TInputRig rig;
  rig.Doc.SelectRange(20, 30);
  EXPECT_EQ(rig.Input.MouseMove(0, rig.Cell(HexCol(25), RowOf(25)), false).Cursor, mcArrow);
  EXPECT_EQ(rig.Input.MouseMove(0, rig.Cell(0, RowOf(25)), false).Cursor, mcArrow);
  EXPECT_EQ(rig.Input.MouseMove(0, rig.Cell(HexCol(35), RowOf(35)), false).Cursor, mcIBeam);
  EXPECT_FALSE(rig.Input.MouseOverSelection(rig.Cell(34, RowOf(25))));
}

TEST(AutoScroll, ScrollsTowardThePointerAndExtends) {
  TInputRig rig;  // 4 rows shown
  // Rows 2 to 5 are shown, and byte 20 is the fifth of its row. Row 9 is held to row 5, which
  // gives 3 * 16 + 4 = 52. One tick scrolls one row, so row 6 is the last and the caret reaches 4
  // * 16 + 4 = 68.
  rig.Input.MouseDown(mbLeft, 0, rig.Cell(HexCol(20), RowOf(20)));
  // Below the window: the caret stops at the last visible row until the timer scrolls.
  rig.Input.MouseMove(0, rig.Cell(HexCol(20), 9), true);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 52);
  THexInputResult result = rig.Input.AutoScrollTick(rig.Cell(HexCol(20), 9));
  EXPECT_TRUE(result.TopLeftChanged);
  EXPECT_EQ(rig.View.TopRow(), 3);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 68);
  EXPECT_EQ(rig.Doc.SelFirst(), 20);
  EXPECT_EQ(rig.Doc.SelLast(), 68);
  // Above the window (over the ruler row or further up).
  rig.Input.AutoScrollTick(rig.Cell(HexCol(20), -1));
  rig.Input.AutoScrollTick(rig.Cell(HexCol(20), 0));
  // Scrolling stops at row 2, the first data row, where the fifth byte is 4. The anchor stays at
  // 20, so it is now the end of the selection.
  EXPECT_EQ(rig.View.TopRow(), 2);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 4);
  EXPECT_EQ(rig.Doc.SelFirst(), 4);
  EXPECT_EQ(rig.Doc.SelLast(), 20);
  rig.Input.MouseUp(mbLeft, 0, rig.Cell(HexCol(20), 0));
  EXPECT_FALSE(rig.Input.AutoScrollTick(rig.Cell(HexCol(20), 9)).Handled);
}

TEST(Wheel, PagesWithoutModifiers) {
  TInputRig rig;  // 16 rows of data, 4 shown
  rig.Doc.SetCaret(5, false);
  // A negative count scrolls down, and one notch moves 3 rows, one less than the 4 shown. Data
  // rows run from 2 to 17, so the top row stays within 2 to 14: five notches from 5 would give 20
  // and stop at 14.
  THexInputResult result = rig.Input.Wheel(-1, 0);
  EXPECT_EQ(rig.View.TopRow(), 5);
  EXPECT_TRUE(result.TopLeftChanged);
  EXPECT_TRUE(result.CaretMoved);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 5);  // the caret keeps its cell, out of view
  rig.Input.Wheel(-5, 0);
  EXPECT_EQ(rig.View.TopRow(), 14);
  rig.Input.Wheel(2, 0);
  EXPECT_EQ(rig.View.TopRow(), 8);
  rig.Input.Wheel(9, 0);
  EXPECT_EQ(rig.View.TopRow(), 2);
}

TEST(Wheel, CtrlZoomsTheBytesPerRow) {
  TInputRig rig;
  rig.Input.Wheel(-1, ssCtrl);
  EXPECT_EQ(rig.Doc.BytesPerRow(), 15);
  rig.Input.Wheel(3, ssCtrl);
  EXPECT_EQ(rig.Doc.BytesPerRow(), 18);
  rig.Doc.SetBytesPerRow(1);
  rig.Input.Wheel(-1, ssCtrl);
  EXPECT_EQ(rig.Doc.BytesPerRow(), 1);
  rig.Doc.SetBytesPerRow(256);
  rig.Input.Wheel(1, ssCtrl);
  EXPECT_EQ(rig.Doc.BytesPerRow(), 256);
  // Unicode mode takes even widths only.
  rig.Doc.SetBytesPerRow(16);
  rig.Doc.SetUnicodeChars(true);
  // One byte less would be the odd width 15, so the step goes on to 14.
  const THexInputResult result = rig.Input.Wheel(-1, ssCtrl);
  EXPECT_TRUE(result.Error.empty());
  EXPECT_EQ(rig.Doc.BytesPerRow(), 14);
}

TEST(Wheel, CtrlShiftZoomsTheFont) {
  TInputRig rig;
  rig.Input.SetFontPointSize(10);
  EXPECT_EQ(rig.Input.Wheel(2, ssCtrl | ssShift).FontSizeStep, 2);
  EXPECT_EQ(rig.Input.Wheel(-1, ssCtrl | ssShift).FontSizeStep, -1);
  // Below 3 points it scrolls instead.
  rig.Input.SetFontPointSize(3);
  // One of the two notches takes the font from 3 points to 2, and the other scrolls 3 rows, from 2
  // to 5. At 2 points the next notch only scrolls, to row 8.
  EXPECT_EQ(rig.Input.Wheel(-2, ssCtrl | ssShift).FontSizeStep, -1);
  EXPECT_EQ(rig.View.TopRow(), 5);
  rig.Input.SetFontPointSize(2);
  const THexInputResult result = rig.Input.Wheel(-1, ssCtrl | ssShift);
  EXPECT_EQ(result.FontSizeStep, 0);
  EXPECT_EQ(rig.View.TopRow(), 8);
}

TEST(Wheel, WithoutZoomOrWithOtherModifiersMovesTheCaret) {
  TInputRig rig;
  rig.Input.SetZoomOnWheel(false);
  rig.Doc.SetCaret(5, false);
  rig.Input.Wheel(-2, ssCtrl);
  EXPECT_EQ(rig.Doc.BytesPerRow(), 16);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 37);
  // Shift held: the wheel extends like Shift+Down.
  rig.Input.KeyDown(hkShift, ssShift);
  rig.Input.Wheel(-1, ssShift);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 53);
  EXPECT_EQ(rig.Doc.SelFirst(), 37);
  EXPECT_EQ(rig.Doc.SelLast(), 53);
}

TEST(DropPosition, MarksTheCellAndRoundsToUnits) {
  TInputRig rig;
  THexInputResult result = rig.Input.DropPositionAt(rig.Cell(HexCol(37) + 1, RowOf(37)));
  EXPECT_EQ(result.DropPosition, 37);
  EXPECT_TRUE(result.Repaint);
  EXPECT_TRUE(rig.Input.DropMarkerShown());
  EXPECT_EQ(rig.Input.DropMarkerCol(), HexCol(37));
  EXPECT_EQ(rig.Input.DropMarkerRow(), RowOf(37));
  EXPECT_EQ(rig.Input.MouseOverPosition(), 37);
  // The same cell again needs no repaint.
  EXPECT_FALSE(rig.Input.DropPositionAt(rig.Cell(HexCol(37), RowOf(37))).Repaint);
  // Inside the selection: its start.
  rig.Doc.SelectRange(40, 50);
  // The marker follows the returned position but keeps the field under the pointer: byte 40 in the
  // character field is column 35 + 8 = 43.
  EXPECT_EQ(rig.Input.DropPositionAt(rig.Cell(CharCol(45), RowOf(45))).DropPosition, 40);
  EXPECT_EQ(rig.Input.DropMarkerCol(), CharCol(40));
  // Fixed columns count as the first byte of the row; units round down.
  EXPECT_EQ(rig.Input.DropPositionAt(rig.Cell(0, RowOf(20))).DropPosition, 16);
  rig.Doc.ResetSelection();
  rig.Doc.SetBytesPerUnit(4);
  EXPECT_EQ(rig.Input.DropPositionAt(rig.Cell(HexCol(39), RowOf(39))).DropPosition, 36);
  EXPECT_TRUE(rig.Input.ClearDropPosition());
  EXPECT_FALSE(rig.Input.DropMarkerShown());
  EXPECT_EQ(rig.Input.MouseOverPosition(), -1);
  EXPECT_FALSE(rig.Input.ClearDropPosition());
}

TEST(DropPosition, PastTheDataIsTheEnd) {
  TInputRig rig(20);
  // A drop can go after the last byte even in overwrite mode, so this gives 20 where a click would
  // give 19.
  EXPECT_EQ(rig.Input.DropPositionAt(rig.Cell(HexCol(10), 9)).DropPosition, 20);
}

TEST(DropPosition, ScrollsNearTheEdges) {
  TInputRig rig;
  // Rows 6 to 9 are shown. Hovering on the first visible row scrolls up by one, on the last down
  // by one.
  rig.View.SetTopRow(6);
  THexInputResult result = rig.Input.DropPositionAt(rig.Cell(HexCol(3), 6));
  EXPECT_TRUE(result.TopLeftChanged);
  EXPECT_EQ(rig.View.TopRow(), 5);
  rig.Input.DropPositionAt(rig.Cell(HexCol(3), rig.View.LastVisibleRow()));
  EXPECT_EQ(rig.View.TopRow(), 6);
  // Row 17 is the last data row, so with rows 14 to 17 shown there is nothing left to scroll to.
  rig.View.SetTopRow(14);
  rig.Input.DropPositionAt(rig.Cell(HexCol(3), 17));
  EXPECT_EQ(rig.View.TopRow(), 14);
  // A mouse release clears the marker.
  EXPECT_TRUE(rig.Input.MouseUp(mbLeft, 0, rig.Cell(HexCol(3), 17)).Repaint);
  EXPECT_FALSE(rig.Input.DropMarkerShown());
}

TEST(FocusLost, EndsExtendingAndTracking) {
  TInputRig rig;
  // A plain press starts extending as well as tracking, even without Shift, so losing the focus
  // has to end both.
  rig.Input.MouseDown(mbLeft, 0, rig.Cell(HexCol(3), 2));
  EXPECT_TRUE(rig.Input.ShiftSelecting());
  rig.Input.FocusLost();
  EXPECT_FALSE(rig.Input.ShiftSelecting());
  EXPECT_FALSE(rig.Input.Tracking());
}

}  // namespace
