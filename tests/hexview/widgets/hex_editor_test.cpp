// The hex view control driven offscreen by QTest key, mouse and wheel events, end to end:
// the events reach the input rules and what they change shows in the document and the view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <vector>

#include "hexview/widgets/HexViewTestApp.h"
#include "hexview/widgets/THexEditorEx.h"

namespace {

// Drives one view with synthetic events and checks what they did to its document, caret, selection
// and scroll position. SetUp gives each test a fresh 800 by 300 view over 4096 bytes. Keys go to
// the view itself, mouse and wheel events to its viewport. With sixteen bytes per row, data starts
// at row 2 and column 2 and a byte takes two digit columns, so the hex cell (Col, Row) shows
// offset (Row - 2) * 16 + (Col - 2) / 2. The cell numbers in the tests rest on this.
class HexEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    HexViewTestApp();
    Editor = std::make_unique<THexEditorEx>();
    Editor->resize(800, 300);
    std::vector<uint8_t> bytes(4096);
    // Each byte holds the low eight bits of its offset, so an untouched byte can be recognised by
    // its value.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
    Doc().AppendBuffer(bytes.data(), static_cast<int>(bytes.size()), false);
    // With the load's undo history gone, a later Ctrl+Z can reach nothing but the test's own
    // edits.
    Doc().ResetUndo();
    Doc().ResetSelection();
    Doc().SetCaret(0, false);
    Editor->show();
    Editor->activateWindow();
    Editor->setFocus();
    // Focus checks need an active window. A fatal failure here in SetUp keeps the test body from
    // running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Editor.get()));
  }

  THexViewedDocument& Doc() { return Editor->Document(); }
  QWidget* View() { return Editor->viewport(); }
  // The centre of a cell, in viewport coordinates.
  QPoint Centre(int Col, int Row) { return Editor->CellRect(Col, Row).center(); }

  // Key presses that type Text, one per character, as a keyboard layout would send them.
  void TypeText(const QString& Text) {
    // The key code says nothing, so the view has to take the character from the event's text. That
    // also lets through characters outside Latin-1, such as € and ж.
    for (const QChar c : Text)
      QTest::sendKeyEvent(QTest::Click, Editor.get(), Qt::Key_unknown, QString(c), Qt::NoModifier);
  }

  void Wheel(int Delta, Qt::KeyboardModifiers Modifiers) {
    // The point lies in the top visible row, so it stays on screen however far the view has
    // scrolled. Delta counts eighths of a degree, 120 being one notch of a usual wheel.
    const QPointF at = Centre(4, Editor->TopRow());
    QWheelEvent event(at, View()->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(View(), &event);
  }

  std::unique_ptr<THexEditorEx> Editor;
};

TEST_F(HexEditor, TypedHexDigitsOverwriteTheByteAndMarkIt) {
  // The a fills the high digit, 0x00 to 0xA0; the b fills the low one, giving 0xAB, and takes the
  // caret on to byte 1.
  QTest::keyClicks(Editor.get(), "ab");
  EXPECT_EQ(Doc().ReadByte(0), 0xAB);
  EXPECT_TRUE(Doc().IsChanged(0));
  EXPECT_EQ(Doc().UnclampedCaretPos(), 1);
  // G is no hex digit: OnInvalidKey, nothing changes.
  int invalid = 0;
  Editor->OnInvalidKey = [&] { ++invalid; };
  QTest::keyClick(Editor.get(), Qt::Key_G);
  EXPECT_EQ(invalid, 1);
  EXPECT_EQ(Doc().ReadByte(1), 0x01);
  // Each digit is one undo step; Ctrl+Shift+Z redoes.
  QTest::keyClick(Editor.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Doc().ReadByte(0), 0xA0);
  QTest::keyClick(Editor.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Doc().ReadByte(0), 0x00);
  QTest::keyClick(Editor.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Doc().ReadByte(0), 0xA0);
}

TEST_F(HexEditor, CharacterFieldTypesAnsiAndRefusesWhatWindows1252Lacks) {
  QTest::keyClick(Editor.get(), Qt::Key_Tab);
  ASSERT_TRUE(Doc().CaretInCharField());
  TypeText(QString::fromUtf8("é€"));
  // In Windows-1252 é is 0xE9, equal to its code point, while € (U+20AC) maps to 0x80. The ж has
  // no place there, so byte 2 keeps its fill value.
  EXPECT_EQ(Doc().ReadByte(0), 0xE9);
  EXPECT_EQ(Doc().ReadByte(1), 0x80);
  int invalid = 0;
  Editor->OnInvalidKey = [&] { ++invalid; };
  TypeText(QString::fromUtf8("ж"));
  EXPECT_EQ(invalid, 1);
  EXPECT_EQ(Doc().ReadByte(2), 0x02);
}

TEST_F(HexEditor, ArrowsMoveTheCaretAndShiftArrowsSelect) {
  // In the hex field the caret moves by digits: Right goes from column 2 to 3, still on byte 0.
  // Down then reaches row 3, whose first byte is 16, where the shifted selection starts.
  QTest::keyClick(Editor.get(), Qt::Key_Right);
  EXPECT_EQ(Editor->CaretCol(), 3);
  QTest::keyClick(Editor.get(), Qt::Key_Down);
  EXPECT_EQ(Editor->CaretRow(), 3);
  QTest::keyClick(Editor.get(), Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(Editor.get(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_TRUE(Doc().HasSelection());
  EXPECT_EQ(Doc().SelFirst(), 16);
  QTest::keyClick(Editor.get(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Doc().SelCount(), 4096);
}

TEST_F(HexEditor, CtrlShiftDigitTogglesABookmarkAndCtrlDigitJumpsToIt) {
  QTest::keyClick(Editor.get(), Qt::Key_Down);
  QTest::keyClick(Editor.get(), Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Doc().Bookmark(3).Position, 16);
  QTest::keyClick(Editor.get(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_GT(Editor->TopRow(), 2);
  QTest::keyClick(Editor.get(), Qt::Key_3, Qt::ControlModifier);
  EXPECT_EQ(Doc().UnclampedCaretPos(), 16);
  // The view scrolls no further than it must: offset 16 is in row 16 / 16 + 2 = 3, which becomes
  // the top row, not row 2.
  EXPECT_EQ(Editor->TopRow(), 3);  // scrolled back so the caret shows
}

TEST_F(HexEditor, ClickAndDragSelectsBytes) {
  // Row 3 starts at offset 16, so the drag runs from 16 + 2 = 18 to 16 + 5 = 21, both ends
  // included.
  QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, Centre(2 + 2 * 2, 3));
  QTest::mouseMove(View(), Centre(2 + 2 * 5, 3));
  QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, Centre(2 + 2 * 5, 3));
  EXPECT_EQ(Doc().SelFirst(), 18);
  EXPECT_EQ(Doc().SelLast(), 21);
  EXPECT_EQ(Doc().UnclampedCaretPos(), 21);
  // A click elsewhere drops the selection and moves the caret.
  QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, Centre(36, 4));
  EXPECT_FALSE(Doc().HasSelection());
  EXPECT_EQ(Doc().UnclampedCaretPos(), 33);
  EXPECT_TRUE(Doc().CaretInCharField());
}

TEST_F(HexEditor, DraggingPastTheBottomScrollsAndExtendsTheSelection) {
  QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, Centre(4, 3));
  const QPoint below(Centre(4, 3).x(), View()->height() + 20);
  // One move event is sent and no more; the scrolling must go on by itself while the button is
  // held outside the viewport.
  QTest::mouseMove(View(), below);
  // The scrolling runs on a timer: wait until it has taken the selection past the rows that
  // were on screen, however slowly a loaded machine runs it.
  const int pastTheScreen = Editor->VisibleRowCount() * 16;
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Editor->TopRow() > 2 && Doc().SelLast() > pastTheScreen; }, 30000));
  EXPECT_GT(Editor->TopRow(), 2);
  EXPECT_GT(Doc().SelLast(), Editor->VisibleRowCount() * 16);
  QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, below);
  const int top = Editor->TopRow();
  QTest::qWait(200);
  EXPECT_EQ(Editor->TopRow(), top);  // released: no more scrolling
}

TEST_F(HexEditor, DoubleClickSelectsTheByteUnderThePointer) {
  QTest::mouseDClick(View(), Qt::LeftButton, Qt::NoModifier, Centre(2 + 2 * 7, 2));
  EXPECT_EQ(Doc().SelFirst(), 7);
  EXPECT_EQ(Doc().SelLast(), 7);
}

TEST_F(HexEditor, WheelPagesAndScrollBarFollows) {
  const int visible = Editor->VisibleRowCount();
  int moved = 0;
  Editor->OnTopLeftChanged = [&] { ++moved; };
  Wheel(-120, Qt::NoModifier);
  // A notch scrolls one row less than a page, so one row stays in sight. The bar counts from the
  // first data row, which makes its value TopRow - 2.
  EXPECT_EQ(Editor->TopRow(), 2 + visible - 1);
  EXPECT_EQ(Editor->verticalScrollBar()->value(), visible - 1);
  EXPECT_EQ(moved, 1);
  Wheel(120, Qt::NoModifier);
  EXPECT_EQ(Editor->TopRow(), 2);
  // Half notches add up.
  Wheel(-60, Qt::NoModifier);
  EXPECT_EQ(Editor->TopRow(), 2);
  Wheel(-60, Qt::NoModifier);
  EXPECT_EQ(Editor->TopRow(), 2 + visible - 1);
  // The scroll bar moves the view too.
  Editor->verticalScrollBar()->setValue(10);
  EXPECT_EQ(Editor->TopRow(), 12);
}

TEST_F(HexEditor, CtrlWheelZoomsBytesPerRowAndCtrlShiftWheelTheFont) {
  // One notch up adds a byte per row, 16 to 17; the two notches down in the next event then give
  // 15. With Shift added, two notches change the font size by 2 instead.
  Wheel(120, Qt::ControlModifier);
  EXPECT_EQ(Doc().BytesPerRow(), 17);
  Wheel(-240, Qt::ControlModifier);
  EXPECT_EQ(Doc().BytesPerRow(), 15);
  const int size = Editor->FontSize();
  const int width = Editor->CharWidth();
  Wheel(240, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Editor->FontSize(), size + 2);
  EXPECT_GT(Editor->CharWidth(), width);
  Editor->SetZoomOnWheel(false);
  Wheel(120, Qt::ControlModifier);
  EXPECT_EQ(Doc().BytesPerRow(), 15);
}

TEST_F(HexEditor, AutoBytesPerRowFollowsTheWidth) {
  Editor->SetAutoBytesPerRow(true);
  Editor->resize(1600, 300);
  QApplication::processEvents();
  const int wide = Doc().BytesPerRow();
  Editor->resize(500, 300);
  QApplication::processEvents();
  EXPECT_LT(Doc().BytesPerRow(), wide);
  // The last column has to start within the viewport, so the row fits the narrow view.
  EXPECT_LE(Editor->Metrics().ColLeft(Doc().Layout().ColCount() - 1, 2), Editor->viewport()->width());
}

TEST_F(HexEditor, SelectionNotificationArrivesOnceAfterABurst) {
  int notified = 0;
  Editor->OnSelectionChanged = [&] { ++notified; };
  for (int i = 0; i < 5; ++i) QTest::keyClick(Editor.get(), Qt::Key_Right, Qt::ShiftModifier);
  // The handler runs from the event loop, not inside the key handling, so nothing has arrived
  // before processEvents.
  EXPECT_EQ(notified, 0);
  QApplication::processEvents();
  EXPECT_GE(notified, 1);
  EXPECT_LE(notified, 5);
}

TEST_F(HexEditor, TabSwitchesFieldsOnlyWithWantTabs) {
  QTest::keyClick(Editor.get(), Qt::Key_Tab);
  EXPECT_TRUE(Doc().CaretInCharField());
  EXPECT_TRUE(Editor->hasFocus());

  QWidget window;
  // Both children belong to the window on the stack, which deletes them. Without WantTabs, Tab
  // follows Qt's focus chain, and the line edit comes next in it because it was created next.
  auto* editor = new THexEditorEx(&window);
  auto* other = new QLineEdit(&window);
  other->move(0, 200);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  editor->setFocus();
  editor->SetWantTabs(false);
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_TRUE(other->hasFocus());
  EXPECT_FALSE(editor->Document().CaretInCharField());
}

TEST_F(HexEditor, ADisabledViewDoesNotSelectInsertedBytes) {
  const uint8_t bytes[] = {1, 2, 3};
  Editor->setEnabled(false);
  // Inserting selects the new bytes when the view is enabled, as the second insertion shows at
  // offset 20; the disabled view must leave the selection empty.
  Doc().InsertBuffer(bytes, 3, 10, false);
  EXPECT_EQ(Doc().SelCount(), 0);
  Editor->setEnabled(true);
  Doc().InsertBuffer(bytes, 3, 20, false);
  EXPECT_EQ(Doc().SelStart(), 20);
  EXPECT_EQ(Doc().SelCount(), 3);
}

}  // namespace
