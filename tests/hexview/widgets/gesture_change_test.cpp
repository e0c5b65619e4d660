// One gesture, one change: each key press (with what it types), mouse event and wheel
// notch that reaches the hex view tells the view exactly once what it changed: the bytes,
// where the caret and the selection went and which marks changed, together.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "hexview/engine/THexViewChange.h"
#include "hexview/widgets/HexViewTestApp.h"
#include "hexview/widgets/THexEditorEx.h"

// gtest finds this overload through the namespace of its argument, so it has to stay in the global
// one; inside the unnamed namespace below it would not be found, and failures would print raw
// bytes.
void PrintTo(const THexCursorState& S, std::ostream* Out) {
  *Out << "{caret " << S.CaretPos << (S.InCharField ? " char" : " hex") << (S.SecondNibble ? " 2nd" : "")
       << ", sel " << S.SelFirst << ".." << S.SelLast << " anchor " << S.SelAnchor << "}";
}

// Also used for the elements when a whole vector of changes is printed, as the failure messages of
// the tests do.
void PrintTo(const THexViewChange& C, std::ostream* Out) {
  *Out << "{From " << C.From << ", Removed " << C.Removed << ", Added " << C.Added
       << (C.LayoutChanged ? ", layout" : "") << (C.CursorChanged ? ", cursor " : ", ");
  PrintTo(C.CursorBefore, Out);
  *Out << " -> ";
  PrintTo(C.CursorAfter, Out);
  *Out << ", marks " << C.MarksFrom << ".." << C.MarksEnd << ", bookmarks at";
  for (int64_t p : C.BookmarksAt) *Out << " " << p;
  *Out << "}";
}

namespace {

// The defaults describe a caret on the first nibble in the hex field with nothing selected, for
// which the selection's ends and its anchor are all -1.
THexCursorState At(int64_t Pos, bool CharField = false, bool Second = false, int64_t SelFirst = -1,
                   int64_t SelLast = -1, int64_t Anchor = -1) {
  return THexCursorState{Pos, CharField, Second, SelFirst, SelLast, Anchor};
}

// The cases fill this by position, so the order of the fields matters: {5, 1, 1, hex5, At(6)} is
// one byte replaced at 5 and the caret gone to 6, with the rest at its defaults. From is -1 when
// no byte changed. MarksEnd is exclusive: 5, 6 means byte 5 alone.
struct TWant {
  int64_t From = -1, Removed = 0, Added = 0;
  THexCursorState Before, After;
  int64_t MarksFrom = -1, MarksEnd = -1;
  bool Layout = false;
  std::vector<int64_t> BookmarksAt = {};
};

THexViewChange Expected(const TWant& W) {
  THexViewChange c;
  c.From = W.From;
  c.Removed = W.Removed;
  c.Added = W.Added;
  c.LayoutChanged = W.Layout;
  c.CursorBefore = W.Before;
  c.CursorAfter = W.After;
  // The two flags are derived, not written in the cases, so a case cannot contradict itself. A
  // bookmark at 5 with MarksFrom -1 still counts as changed marks.
  c.CursorChanged = !(W.Before == W.After);
  c.MarksFrom = W.MarksFrom;
  c.MarksEnd = W.MarksEnd;
  c.MarksChanged = W.MarksFrom >= 0 || !W.BookmarksAt.empty();
  c.BookmarksAt = W.BookmarksAt;
  return c;
}

// 40 bytes 0..39 in rows of 16 (so a byte more or less keeps the row count), caret on the
// first nibble of byte 5, overwrite mode, nothing selected, nothing to undo.
class GestureChange : public ::testing::Test {
 public:
  void SetUp() override {
    HexViewTestApp();
    Editor = std::make_unique<THexEditorEx>();
    Editor->resize(800, 300);
    std::vector<uint8_t> bytes(40);
    // Each byte holds its own position, so after a move the value tells where a byte came from.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
    Doc().AppendBuffer(bytes.data(), static_cast<int64_t>(bytes.size()), false);
    Doc().ResetUndo();
    Doc().ClearChangedMarks();
    Doc().ResetSelection();
    Doc().SetCaret(5, false);
    Editor->show();
    Editor->activateWindow();
    Editor->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Editor.get()));
    // Set last, so loading the bytes and placing the caret are not recorded. Got itself is not
    // emptied here; tests that call SetUp again clear it.
    Editor->OnViewChanged = [this](const THexViewChange& Change) { Got.push_back(Change); };
  }

  THexViewedDocument& Doc() { return Editor->Document(); }
  QWidget* View() { return Editor->viewport(); }
  // The cell of the byte's first digit: byte 37 is in column 2 + 2 * 5 = 12 and row 2 + 2 = 4. It
  // holds for rows of 16 only, not after the number of bytes per row has changed.
  QPoint HexCell(int Pos) { return Editor->CellRect(2 + 2 * (Pos % 16), 2 + Pos / 16).center(); }

  void Type(char Char) {
    // A click is a press and a release, and both together may cause no more than one change.
    QTest::sendKeyEvent(QTest::Click, Editor.get(), Qt::Key_unknown, QString(QChar(Char)), Qt::NoModifier);
  }

  void Wheel(int Delta, Qt::KeyboardModifiers Modifiers) {
    const QPointF at = HexCell(5);
    QWheelEvent event(at, View()->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(View(), &event);
  }

  std::unique_ptr<THexEditorEx> Editor;
  std::vector<THexViewChange> Got;
};

using TStep = std::function<void(GestureChange&)>;

const TStep Nothing = [](GestureChange&) {};
const TStep InsertMode = [](GestureChange& T) { T.Doc().SetInsertMode(true); };
const TStep CharField = [](GestureChange& T) { T.Doc().SetCaret(5, true); };

}  // namespace

// Got is cleared between setup and gesture, so only the gesture is counted. The comparison covers
// the whole change, so a cursor move or mark told along with the bytes must be in the case's
// expectation too.
TEST_F(GestureChange, EachGestureIsOneChangeWithWhereEverythingWent) {
  const THexCursorState hex5 = At(5);
  const struct {
    const char* Name;
    TStep Setup;
    TStep Gesture;
    TWant Want;
  } cases[] = {
      {"hex digit, overwrite",
       Nothing,
       [](GestureChange& T) { T.Type('a'); },
       {5, 1, 1, hex5, At(5, false, true), 5, 6}},
      {"second hex digit, overwrite",
       [](GestureChange& T) { T.Type('a'); },
       [](GestureChange& T) { T.Type('b'); },
       // The byte carries its mark already.
       {5, 1, 1, At(5, false, true), At(6)}},
      // The key drops the selection and the character it types writes the byte.
      {"hex digit over a selection, overwrite",
       [](GestureChange& T) { T.Doc().SelectRange(5, 7); },
       [](GestureChange& T) { T.Type('a'); },
       {5, 1, 1, At(5, false, false, 5, 7, 5), At(5, false, true), 5, 6}},
      {"character, overwrite",
       CharField,
       [](GestureChange& T) { T.Type('x'); },
       {5, 1, 1, At(5, true), At(6, true), 5, 6}},
      {"hex digit, insert",
       InsertMode,
       [](GestureChange& T) { T.Type('a'); },
       {5, 0, 1, hex5, At(5, false, true)}},
      {"character, insert",
       [](GestureChange& T) {
         T.Doc().SetInsertMode(true);
         // Set after the mode, so the caret is in the character field when the gesture types its
         // character.
         T.Doc().SetCaret(5, true);
       },
       [](GestureChange& T) { T.Type('x'); },
       {5, 0, 1, At(5, true), At(6, true)}},
      {"Ctrl+Delete, overwrite",
       Nothing,
       [](GestureChange& T) { QTest::keyClick(T.Editor.get(), Qt::Key_Delete, Qt::ControlModifier); },
       {5, 1, 0, hex5, hex5}},
      {"Backspace, insert",
       InsertMode,
       [](GestureChange& T) { QTest::keyClick(T.Editor.get(), Qt::Key_Backspace); },
       {4, 1, 0, hex5, At(4)}},
      {"paste",
       [](GestureChange&) {
         // The clipboard takes ownership of the data, so it is not deleted here.
         auto* data = new QMimeData;
         data->setText("AB");
         QApplication::clipboard()->setMimeData(data);
       },
       [](GestureChange& T) { QTest::keyClick(T.Editor.get(), Qt::Key_V, Qt::ControlModifier); },
       {5, 0, 2, hex5, At(6, false, false, 5, 6, 5)}},
      {"undo of a digit",
       [](GestureChange& T) { T.Type('a'); },
       [](GestureChange& T) { QTest::keyClick(T.Editor.get(), Qt::Key_Z, Qt::ControlModifier); },
       {5, 1, 1, At(5, false, true), hex5, 5, 6}},
      {"redo of a digit",
       [](GestureChange& T) {
         T.Type('a');
         // The digit is typed and undone to leave one step to redo, with the caret back on the
         // first nibble of byte 5.
         QTest::keyClick(T.Editor.get(), Qt::Key_Z, Qt::ControlModifier);
       },
       [](GestureChange& T) {
         QTest::keyClick(T.Editor.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
       },
       {5, 1, 1, hex5, At(5, false, true), 5, 6}},
      {"Ctrl+wheel: a byte more per row",
       Nothing,
       [](GestureChange& T) { T.Wheel(120, Qt::ControlModifier); },
       {-1, 0, 0, hex5, hex5, -1, -1, true}},
      {"Right",
       Nothing,
       [](GestureChange& T) { QTest::keyClick(T.Editor.get(), Qt::Key_Right); },
       {-1, 0, 0, hex5, At(5, false, true)}},
      {"Shift+Right selects",
       Nothing,
       [](GestureChange& T) { QTest::keyClick(T.Editor.get(), Qt::Key_Right, Qt::ShiftModifier); },
       {-1, 0, 0, hex5, At(6, false, false, 5, 6, 5)}},
      {"a click moves the caret",
       Nothing,
       [](GestureChange& T) {
         // The press moves the caret and the release adds nothing, so the pair still makes a
         // single change.
         QTest::mousePress(T.View(), Qt::LeftButton, Qt::NoModifier, T.HexCell(9));
         QTest::mouseRelease(T.View(), Qt::LeftButton, Qt::NoModifier, T.HexCell(9));
       },
       {-1, 0, 0, hex5, At(9)}},
      {"dragging with the button held selects",
       [](GestureChange& T) { QTest::mousePress(T.View(), Qt::LeftButton, Qt::NoModifier, T.HexCell(5)); },
       [](GestureChange& T) { QTest::mouseMove(T.View(), T.HexCell(9)); },
       {-1, 0, 0, hex5, At(9, false, false, 5, 9, 5)}},
      {"bookmark set with Ctrl+Shift+3",
       Nothing,
       [](GestureChange& T) {
         QTest::keyClick(T.Editor.get(), Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
       },
       {-1, 0, 0, hex5, hex5, -1, -1, false, {5}}},
  };
  for (const auto& c : cases) {
    SetUp();
    c.Setup(*this);
    Got.clear();
    c.Gesture(*this);
    // Fatal, because the next line reads the first element and there may be none. Printing the
    // list shows which extra changes were told.
    ASSERT_EQ(Got.size(), 1u) << c.Name << ::testing::PrintToString(Got);
    EXPECT_EQ(Got[0], Expected(c.Want)) << c.Name;
  }
}

// Each of these reaches the view and must end without a call, not with an empty change. The 40
// bytes take three rows, a release without a press has nothing to finish, and g is not a digit in
// the hex field, where SetUp leaves the caret.
TEST_F(GestureChange, GesturesThatChangeNothingTellNothing) {
  const struct {
    const char* Name;
    TStep Gesture;
  } cases[] = {
      // The whole document fits the window: a notch moves nothing.
      {"wheel", [](GestureChange& T) { T.Wheel(-120, Qt::NoModifier); }},
      {"Shift alone", [](GestureChange& T) { QTest::keyClick(T.Editor.get(), Qt::Key_Shift); }},
      {"release of the button",
       [](GestureChange& T) { QTest::mouseRelease(T.View(), Qt::LeftButton, Qt::NoModifier, T.HexCell(5)); }},
      {"no hex digit", [](GestureChange& T) { T.Type('g'); }},
  };
  for (const auto& c : cases) {
    SetUp();
    Got.clear();
    c.Gesture(*this);
    EXPECT_TRUE(Got.empty()) << c.Name << ": " << ::testing::PrintToString(Got);
  }
}

TEST_F(GestureChange, OneGestureTellsEachStateOnce) {
  std::vector<std::string> told;
  Editor->OnModifiedChanged = [&](bool Modified) { told.push_back(Modified ? "modified" : "unmodified"); };
  Editor->OnUndoAvailabilityChanged = [&](bool CanUndo, bool CanRedo) {
    told.push_back(std::string(CanUndo ? "undo" : "no undo") + (CanRedo ? ", redo" : ", no redo"));
  };
  Editor->OnSelectionRangeChanged = [&](int64_t First, int64_t Last) {
    told.push_back("selection " + std::to_string(First) + ".." + std::to_string(Last));
  };
  // Two digits over a selection: the first key drops the selection and writes, the second
  // only writes the byte's other half.
  Doc().SetModified(false);
  Doc().SelectRange(5, 7);
  // Selecting the range has itself been told by now.
  told.clear();
  Type('a');
  // The order is part of the check: modified first, then undo, then the selection.
  EXPECT_EQ(told, (std::vector<std::string>{"modified", "undo, no redo", "selection -1..-1"}));
  told.clear();
  Type('b');
  // The document is modified already, undo is available already and nothing is selected any more,
  // so no state differs.
  EXPECT_TRUE(told.empty()) << ::testing::PrintToString(told);
  // Undone twice: unmodified again, with both steps to redo.
  QTest::keyClick(Editor.get(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(Editor.get(), Qt::Key_Z, Qt::ControlModifier);
  // The first undo leaves one step to undo and adds one to redo; the second returns to the
  // unmodified state. No selection is told, so undoing does not bring back the one the first key
  // dropped.
  EXPECT_EQ(told, (std::vector<std::string>{"undo, redo", "unmodified", "no undo, redo"}));
}

TEST_F(GestureChange, BookmarksAndLayoutAreToldOncePerGesture) {
  std::vector<std::string> told;
  Editor->OnBookmarksChanged = [&](const THexBookmarks& Marks) {
    told.push_back("bookmark 3 at " + std::to_string(Marks[3].Position));
  };
  Editor->OnLayoutChanged = [&](const THexLayout& Layout) {
    told.push_back("rows of " + std::to_string(Layout.BytesPerRow()));
  };
  QTest::keyClick(Editor.get(), Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
  // The key puts bookmark 3 at the caret, which SetUp left on byte 5.
  EXPECT_EQ(told, (std::vector<std::string>{"bookmark 3 at 5"}));
  told.clear();
  Wheel(120, Qt::ControlModifier);
  // The notch takes the rows from 16 to 17 bytes. The bookmark keeps its position and is not told
  // again.
  EXPECT_EQ(told, (std::vector<std::string>{"rows of 17"}));
  told.clear();
  QTest::keyClick(Editor.get(), Qt::Key_Right);
  // Moving the caret touches neither bookmarks nor layout.
  EXPECT_TRUE(told.empty()) << ::testing::PrintToString(told);
}

TEST_F(GestureChange, DraggingTheSelectionWithinTheViewIsOneChange) {
  // Bytes 5 and 6 dragged onto byte 12: the drag runs inside the move that starts it, and the
  // drop and the removal it makes at the start are one change.
  Editor->SetOleDragDrop(true);
  Doc().SelectRange(5, 6);
  // Takes the place of the drag's own event loop, which would wait for a real pointer. It sends
  // the view an enter and a drop with the drag's own data, while the mouse move that began the
  // drag is still being handled.
  Editor->DragLoop = [this](QDrag& Drag, Qt::DropActions Allowed) {
    const QPoint at = HexCell(12);
    QDragEnterEvent enter(at, Allowed, Drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(View(), &enter);
    QDropEvent drop(QPointF(at), Allowed, Drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(View(), &drop);
    // The result is the action the drag ended with. A move lets the source remove the original
    // bytes; with an ignored drop they stay, and the check of byte 5 below fails.
    return drop.isAccepted() ? Qt::MoveAction : Qt::IgnoreAction;
  };
  const QPoint from = HexCell(5);
  QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, from);
  // Whatever the press told is dropped; the count starts with the move.
  Got.clear();
  // Two pixels past the distance at which the platform takes a held button for a drag; a shorter
  // move would not start one.
  QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(QApplication::startDragDistance() + 2, 0)),
                   View()->mapToGlobal(QPointF(from)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(View(), &move);
  // Bytes 5 and 6 are gone from here, so the byte that held 7 has slid down to position 5.
  ASSERT_EQ(Doc().ReadByte(5), 7);  // the move happened
  ASSERT_EQ(Got.size(), 1u) << ::testing::PrintToString(Got);
  // Bytes 5 .. 11 now hold 7 .. 11, 5, 6: one run from the old place to the new end, and
  // the moved bytes selected where they went.
  EXPECT_EQ(Got[0].From, 5);
  // The drop point 12 moves down by the two bytes removed, so they land on 10 and 11. Bytes from
  // 12 on stay as they were, and the run is 5 to 11, seven bytes with the length unchanged.
  EXPECT_EQ(Got[0].Removed, 7);
  EXPECT_EQ(Got[0].Added, 7);
  EXPECT_EQ(Got[0].CursorBefore, At(5, false, false, 5, 6, 5));
  EXPECT_EQ(Got[0].CursorAfter, At(11, false, false, 10, 11, 10));
}
