// What the hex view asks to repaint after one gesture: the rows of the bytes it changed, the
// caret's old and new rows, the rows whose selection or marks changed, and the caret's ruler
// cells; all of it only after a layout change or a change of the caret's field. Measured by
// the region of the paint event that follows the gesture, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "hexview/widgets/HexViewTestApp.h"
#include "hexview/widgets/PaintSpy.h"
#include "hexview/widgets/THexEditorEx.h"

namespace {

// 4096 bytes in rows of 16, the caret on the first nibble of byte 0x73 (grid row 9: the data
// rows begin at row 2), nothing selected.
class HexRepaint : public ::testing::Test {
 public:
  void SetUp() override {
    HexViewTestApp();
    Editor = std::make_unique<THexEditorEx>();
    Editor->resize(800, 400);
    std::vector<uint8_t> bytes(4096);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
    Doc().AppendBuffer(bytes.data(), static_cast<int64_t>(bytes.size()), false);
    Doc().ResetUndo();
    Doc().ClearChangedMarks();
    Doc().ResetSelection();
    Doc().SetCaret(0x73, false);
    Editor->show();
    Editor->activateWindow();
    Editor->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor.get()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(Editor.get()));
    Editor->viewport()->installEventFilter(&Spy);
    Settle();
  }

  THexViewedDocument& Doc() { return Editor->Document(); }
  QWidget* View() { return Editor->viewport(); }

  // Lets every pending paint (and the caret's placement) happen, then forgets what was painted.
  void Settle() {
    Flush();
    Spy.Painted = QRegion();
    Spy.Paints = 0;
  }
  void Flush() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }

  // The grid rows on screen the painted region touches.
  std::set<int64_t> RowsPainted() const {
    std::set<int64_t> rows;
    for (int64_t row = Editor->TopRow(); row < Editor->TopRow() + Editor->VisibleRowCount(); ++row) {
      const QRect cell = Editor->CellRect(0, row);
      if (Spy.Painted.intersects(QRect(0, cell.top(), Editor->viewport()->width(), cell.height())))
        rows.insert(row);
    }
    return rows;
  }
  bool AllPainted() const { return (QRegion(Editor->viewport()->rect()) - Spy.Painted).isEmpty(); }

  void Type(char Char) {
    QTest::sendKeyEvent(QTest::Click, Editor.get(), Qt::Key_unknown, QString(QChar(Char)), Qt::NoModifier);
  }
  void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QTest::keyClick(Editor.get(), Key, Modifiers);
  }

  std::unique_ptr<THexEditorEx> Editor;
  TPaintSpy Spy;
};

using TStep = std::function<void(HexRepaint&)>;
const TStep Nothing = [](HexRepaint&) {};

}  // namespace

TEST_F(HexRepaint, AGestureRepaintsTheRowsItChanged) {
  const struct {
    const char* Name;
    TStep Setup;
    TStep Gesture;
    std::set<int64_t> Rows;  // empty: everything
    int64_t ToEndFrom = -1;  // and every row from this one to the window's end
  } cases[] = {
      {"hex digit, overwrite", Nothing, [](HexRepaint& T) { T.Type('a'); }, {9}},
      {"hex digit on a row's last nibble: the caret goes down a row",
       [](HexRepaint& T) { T.Doc().SetCaret(0x7F, false, true); },
       [](HexRepaint& T) { T.Type('a'); },
       {9, 10}},
      {"character, overwrite",
       [](HexRepaint& T) { T.Doc().SetCaret(0x73, true); },
       [](HexRepaint& T) { T.Type('x'); },
       {9}},
      {"Right", Nothing, [](HexRepaint& T) { T.Key(Qt::Key_Right); }, {9}},
      {"Down", Nothing, [](HexRepaint& T) { T.Key(Qt::Key_Down); }, {9, 10}},
      {"Ctrl+End, out of the window: the view scrolls",
       Nothing,
       [](HexRepaint& T) { T.Key(Qt::Key_End, Qt::ControlModifier); },
       {}},
      {"Shift+Down selects into the next row",
       Nothing,
       [](HexRepaint& T) { T.Key(Qt::Key_Down, Qt::ShiftModifier); },
       {9, 10}},
      {"a selection dropped by a plain key",
       [](HexRepaint& T) { T.Doc().SelectRange(0x20, 0x45); },
       [](HexRepaint& T) { T.Key(Qt::Key_Right); },
       {4, 5, 6, 9}},
      {"bookmark",
       Nothing,
       [](HexRepaint& T) { T.Key(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier); },
       {9}},
      // Undo puts the caret back where it was when the byte was written: where it is.
      {"undo of a byte written elsewhere",
       [](HexRepaint& T) { T.Doc().ChangeBytes(0x33, "\xAA", 1); },
       [](HexRepaint& T) { T.Key(Qt::Key_Z, Qt::ControlModifier); },
       {5}},
      // The bytes after an inserted one move: every row from there down.
      {"hex digit, insert",
       [](HexRepaint& T) { T.Doc().SetInsertMode(true); },
       [](HexRepaint& T) { T.Type('a'); },
       {9},
       9},
  };
  for (const auto& c : cases) {
    SetUp();
    c.Setup(*this);
    Settle();
    c.Gesture(*this);
    Flush();
    if (c.Rows.empty()) {
      EXPECT_TRUE(AllPainted()) << c.Name;
      continue;
    }
    std::set<int64_t> want = c.Rows;
    for (int64_t row = c.ToEndFrom; row >= 0 && row < Editor->TopRow() + Editor->VisibleRowCount(); ++row)
      want.insert(row);
    EXPECT_EQ(RowsPainted(), want) << c.Name;
    EXPECT_FALSE(AllPainted()) << c.Name;
  }
}

TEST_F(HexRepaint, ALayoutOrFieldChangeRepaintsEverything) {
  const struct {
    const char* Name;
    TStep Gesture;
  } cases[] = {
      // The active field's background follows the caret.
      {"Tab to the character field", [](HexRepaint& T) { T.Key(Qt::Key_Tab); }},
      {"Ctrl+wheel: a byte more per row",
       [](HexRepaint& T) {
         const QPointF at = T.Editor->CellRect(4, 3).center();
         QWheelEvent event(at, T.View()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                           Qt::ControlModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(T.View(), &event);
       }},
  };
  for (const auto& c : cases) {
    SetUp();
    c.Gesture(*this);
    Flush();
    EXPECT_TRUE(AllPainted()) << c.Name;
  }
}

TEST_F(HexRepaint, TheRulerRepaintsTheCaretsColumnsOnly) {
  Doc().SetShowRuler(true);
  Settle();
  Key(Qt::Key_Right);
  Flush();
  // Byte 3's nibbles: columns 8 (where the caret was) and 9 (where it is).
  const QRect ruler(0, 0, View()->width(), Editor->Metrics().DataTop());
  const QRegion painted = Spy.Painted.intersected(ruler);
  EXPECT_EQ(painted, QRegion(Editor->CellRect(8, 0)) + QRegion(Editor->CellRect(9, 0)));
}
