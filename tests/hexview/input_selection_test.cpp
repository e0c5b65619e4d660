// Selecting from the keyboard (the cell rules while Shift is held, in both modes), the plain
// key that drops a selection, bookmarks, the editor command keys, Tab and Seek.
#include <gtest/gtest.h>

#include <vector>

#include "InputTestSupport.h"

namespace {

using hexview_test::TInputRig;

struct TSelection {
  int64_t First;
  int64_t Last;
  int64_t Caret;
};

// Shift held down over several keys, as a user extends a selection and then lets go.
TSelection ShiftKeys(TInputRig& Rig, const std::vector<THexKey>& Keys) {
  Rig.Input.KeyDown(hkShift, ssShift);
  for (THexKey key : Keys) Rig.Input.KeyDown(key, ssShift);
  return {Rig.Doc.SelFirst(), Rig.Doc.SelLast(), Rig.Doc.UnclampedCaretPos()};
}

TEST(ShiftSelecting, OverwriteSelectsTheAnchorByteAndTheCaretByte) {
  TInputRig rig;
  rig.Doc.SetCaret(10, false);
  TSelection s = ShiftKeys(rig, {hkRight, hkRight, hkRight});
  EXPECT_EQ((std::vector<int64_t>{s.First, s.Last, s.Caret}), (std::vector<int64_t>{10, 13, 13}));
  // Back across the anchor: the anchor's byte stays selected.
  s = ShiftKeys(rig, {hkLeft, hkLeft, hkLeft, hkLeft, hkLeft});
  EXPECT_EQ((std::vector<int64_t>{s.First, s.Last, s.Caret}), (std::vector<int64_t>{8, 10, 8}));
  EXPECT_EQ(rig.Doc.SelStart(), 10);
  // A move without Shift drops it and ends extending.
  rig.Input.KeyDown(hkRight, 0);
  EXPECT_FALSE(rig.Doc.HasSelection());
  EXPECT_FALSE(rig.Input.ShiftSelecting());
}

TEST(ShiftSelecting, InsertModeSelectsBetweenBytes) {
  TInputRig rig;
  rig.Doc.SetInsertMode(true);
  rig.Doc.SetCaret(4, false);
  TSelection s = ShiftKeys(rig, {hkRight});
  EXPECT_EQ((std::vector<int64_t>{s.First, s.Last, s.Caret}), (std::vector<int64_t>{4, 4, 5}));
  // Back onto the anchor: nothing selected, still extending from there.
  s = ShiftKeys(rig, {hkLeft});
  EXPECT_EQ((std::vector<int64_t>{s.First, s.Last, s.Caret}), (std::vector<int64_t>{-1, -1, 4}));
  EXPECT_TRUE(rig.Input.ShiftSelecting());
  s = ShiftKeys(rig, {hkLeft, hkLeft});
  EXPECT_EQ((std::vector<int64_t>{s.First, s.Last, s.Caret}), (std::vector<int64_t>{2, 3, 2}));
}

TEST(ShiftSelecting, InsertModeUnitsOfTwo) {
  TInputRig rig;
  rig.Doc.SetBytesPerUnit(2);
  rig.Doc.SetInsertMode(true);
  rig.Doc.SetCaret(4, false);
  const TSelection s = ShiftKeys(rig, {hkRight, hkRight});
  EXPECT_EQ((std::vector<int64_t>{s.First, s.Last, s.Caret}), (std::vector<int64_t>{4, 7, 8}));
}

TEST(ShiftSelecting, InsertModeSelectsUpToTheEnd) {
  TInputRig rig(20);
  rig.Doc.SetInsertMode(true);
  rig.Doc.SetCaret(17, false);
  const TSelection s = ShiftKeys(rig, {hkEnd});
  // End in insert mode goes after the last byte; the selection ends at the last byte.
  EXPECT_EQ((std::vector<int64_t>{s.First, s.Last, s.Caret}), (std::vector<int64_t>{17, 19, 20}));
}

TEST(ShiftSelecting, ACommandThatMovesTheSelectionEndsTheExtension) {
  TInputRig rig;
  rig.Input.MouseDown(mbLeft, 0, rig.Cell(4, 2));
  rig.Input.MouseMove(0, rig.Cell(10, 2), true);
  rig.Input.MouseUp(mbLeft, 0, rig.Cell(10, 2));
  EXPECT_EQ(rig.Doc.SelFirst(), 1);
  // A search selects bytes elsewhere; Shift+Right then extends from there, not from the
  // bytes the mouse chose.
  rig.Doc.SetCaret(40, false);
  rig.Doc.SelectRange(40, 40);
  const TSelection s = ShiftKeys(rig, {hkRight});
  EXPECT_EQ((std::vector<int64_t>{s.First, s.Last, s.Caret}), (std::vector<int64_t>{40, 41, 41}));
}

TEST(ShiftSelecting, ShiftWithAltDoesNotStartExtending) {
  TInputRig rig;
  rig.Doc.SetCaret(10, false);
  rig.Input.KeyDown(hkShift, ssShift | ssAlt);
  EXPECT_FALSE(rig.Input.ShiftSelecting());
  rig.Input.KeyDown(hkShift, ssShift | ssCtrl);
  EXPECT_TRUE(rig.Input.ShiftSelecting());
}

TEST(PlainKeys, DropTheSelectionInOverwriteModeOnly) {
  TInputRig rig;
  rig.Doc.SelectRange(3, 6);
  const THexInputResult result = rig.Input.KeyDown(hkOther, 0);
  EXPECT_FALSE(result.Handled);
  EXPECT_FALSE(rig.Doc.HasSelection());

  rig.Doc.SelectRange(3, 6);
  rig.Input.KeyDown(hkOther, ssCtrl);
  EXPECT_TRUE(rig.Doc.HasSelection());

  rig.Doc.SetInsertMode(true);
  rig.Input.KeyDown(hkOther, 0);
  EXPECT_TRUE(rig.Doc.HasSelection());
}

TEST(TabKey, IsLeftToTheWidgetWithoutWantTabs) {
  TInputRig rig;
  rig.Input.SetWantTabs(false);
  const THexInputResult result = rig.Key(hkTab);
  EXPECT_FALSE(result.Handled);
  EXPECT_FALSE(rig.Doc.CaretInCharField());
  EXPECT_TRUE(rig.Key(hkT, ssCtrl).Handled);
  EXPECT_TRUE(rig.Doc.CaretInCharField());
}

TEST(Bookmarks, CtrlShiftDigitTogglesAndCtrlDigitJumps) {
  TInputRig rig;
  rig.Doc.SetCaret(100, true);
  rig.Key(hk3, ssCtrl | ssShift);
  EXPECT_EQ(rig.Doc.Bookmark(3), (THexBookmark{100, true}));
  rig.Doc.SetCaret(0, false);
  const THexInputResult result = rig.Key(hk3, ssCtrl);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 100);
  EXPECT_TRUE(rig.Doc.CaretInCharField());
  EXPECT_TRUE(result.CaretMoved);
  EXPECT_TRUE(result.TopLeftChanged);
  EXPECT_TRUE(rig.View.IsCellVisible(rig.Input.CaretCol(), rig.Input.CaretRow()));
  // Again on the same byte and field: cleared; jumping to it then does nothing.
  rig.Key(hk3, ssCtrl | ssShift);
  EXPECT_EQ(rig.Doc.Bookmark(3).Position, -1);
  rig.Doc.SetCaret(5, false);
  rig.Key(hk3, ssCtrl);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 5);
  // A plain digit is no bookmark key.
  EXPECT_FALSE(rig.Key(hk4).Handled);
}

TEST(EditorKeys, AreOffForABareControl) {
  TInputRig rig;
  EXPECT_FALSE(rig.Key(hkA, ssCtrl).Handled);
  EXPECT_FALSE(rig.Doc.HasSelection());
  EXPECT_EQ(rig.Key(hkC, ssCtrl).Clipboard, ccNone);
}

TEST(EditorKeys, SelectAllClipboardUndoRedo) {
  TInputRig rig(40);
  rig.Input.SetEditorKeys(true);
  rig.Key(hkA, ssCtrl);
  EXPECT_EQ(rig.Doc.SelFirst(), 0);
  EXPECT_EQ(rig.Doc.SelLast(), 39);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 39);
  EXPECT_EQ(rig.Key(hkC, ssCtrl).Clipboard, ccCopy);
  EXPECT_EQ(rig.Key(hkX, ssCtrl).Clipboard, ccCut);
  EXPECT_EQ(rig.Key(hkV, ssCtrl).Clipboard, ccPaste);
  EXPECT_EQ(rig.Key(hkV, ssCtrl | ssShift).Clipboard, ccNone);

  rig.Doc.SetCaret(0, false);
  rig.TypeText(u"FF");
  EXPECT_EQ(rig.Doc.ReadByte(0), 0xFF);
  rig.Key(hkZ, ssCtrl);
  rig.Key(hkZ, ssCtrl);
  EXPECT_EQ(rig.Doc.ReadByte(0), 0x00);
  rig.Key(hkZ, ssCtrl);  // nothing left to undo
  rig.Key(hkZ, ssCtrl | ssShift);
  EXPECT_EQ(rig.Doc.ReadByte(0), 0xF0);
}

TEST(Seek, ClampsToTheDataAndMakesTheSelectionStart) {
  TInputRig rig(100);
  EXPECT_EQ(rig.Input.Seek(0, 2), 99);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 99);
  EXPECT_TRUE(rig.View.IsCellVisible(rig.Input.CaretCol(), rig.Input.CaretRow()));
  rig.Doc.SetCaret(95, false);
  EXPECT_EQ(rig.Input.Seek(10, 1), 99);
  EXPECT_EQ(rig.Input.Seek(-10, 1), 89);
  EXPECT_EQ(rig.Input.Seek(-500, 0), 0);
  rig.Doc.SetCaret(40, false);
  rig.Doc.SelectRange(40, 50);
  EXPECT_EQ(rig.Input.Seek(7, 9), 40);
  EXPECT_FALSE(rig.Doc.HasSelection());
  EXPECT_EQ(rig.Input.Seek(INT32_MAX, 1), 99);
  TInputRig empty(0);
  EXPECT_EQ(empty.Input.Seek(3, 0), -1);
}

TEST(EmptyDocument, OnlyTheFirstCellOfEachField) {
  TInputRig rig(0);
  rig.Key(hkRight);
  rig.Key(hkDown);
  rig.Key(hkEnd, ssCtrl);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 0);
  EXPECT_FALSE(rig.Doc.CaretInCharField());
  rig.Key(hkTab);
  EXPECT_TRUE(rig.Doc.CaretInCharField());
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 0);
}

}  // namespace
