/*
 * Shows a real editor window, scrolls it by wheel, key, scroll bar, drag or call, and checks two
 * things: that the pixels on screen equal a whole repaint, and how much of the viewport was
 * painted to get there. SetUp builds the editor, Settle paints what is pending and empties the
 * spy's region, the gesture runs, and Flush lets its paints happen; only then are Shown and Fresh,
 * or the spy's region, compared. The table tests call SetUp again for each case, so no case
 * inherits the caret, scroll position or options of the one before.
 */
#pragma once
// Scrolling moves the pixels already painted and paints only what comes into the window and
// what the same gesture changed. The picture on screen (the window's backing store, grabbed
// offscreen) must equal a fresh paint of the whole view after every kind of scroll, and a
// scroll by one row must ask for little more than that row. The tests run at a device pixel
// ratio of 1 and of 2 (hex_scroll_paint_test, hex_scroll_paint_hidpi_test); regions are in
// logical pixels either way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "hexview/widgets/HexViewTestApp.h"
#include "hexview/widgets/PaintSpy.h"
#include "hexview/widgets/THexEditorEx.h"

// Each test program includes this once, so its names need no namespace of their own.

// 4096 bytes in rows of 16 (256 data rows), in an 800 x 400 view whose last row shows in
// part; the caret on byte 0x73 (grid row 9), nothing selected; a steady caret.
class HexScrollPaint : public ::testing::Test {
 public:
  // Runs once for gtest and again for each case of a table. The assignment to Editor destroys the
  // previous editor with its viewport, so the spy has to be installed anew; the spy itself and its
  // region live on until Settle empties them.
  void SetUp() override {
    HexViewTestApp();
    // With a flash time of 0 Qt does not blink the caret. A blink would add regions to the spy
    // that no gesture caused, and could fall between taking the two pictures.
    QApplication::setCursorFlashTime(0);
    Editor = std::make_unique<THexEditorEx>();
    Editor->resize(800, 400);
    std::vector<uint8_t> bytes(4096);
    // Neighbouring bytes differ by 7 and bytes one row apart by 112 (modulo 256), so rows repeat
    // only after 16. Pixels moved by a wrong number of rows therefore show wrong digits.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    Doc().AppendBuffer(bytes.data(), static_cast<int64_t>(bytes.size()), false);
    Doc().ResetUndo();
    Doc().ClearChangedMarks();
    Doc().ResetSelection();
    Doc().SetCaret(0x73, false);
    Editor->show();
    Editor->activateWindow();
    Editor->setFocus();
    // The backing store has pixels to compare only once the window is exposed, and the caret and
    // selection are drawn for an active window, so both are awaited before anything is measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor.get()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(Editor.get()));
    Editor->viewport()->installEventFilter(&Spy);
    Settle();
  }

  THexViewedDocument& Doc() { return Editor->Document(); }
  QWidget* View() { return Editor->viewport(); }

  void Flush() {
    // Updates are posted events, and handling one round can post more, for example when a scroll
    // bar changes and the view answers. One round could leave a paint pending.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }
  // Everything pending painted; what was painted forgotten.
  void Settle() {
    Flush();
    // Emptied after the flush: the other way round, paints still pending from the setup would be
    // counted to the gesture.
    Spy.Painted = QRegion();
  }

  // The viewport's pixels as the window's backing store holds them, in device pixels. The
  // raster backing store's device is the image the widgets were painted into.
  QImage Shown() {
    const qreal ratio = View()->devicePixelRatioF();
    // The cast gives null when the store does not paint into a QImage. The empty image returned
    // then fails the comparison with sizes 0x0 against the view's, instead of crashing.
    const auto* store = dynamic_cast<const QImage*>(Editor->window()->backingStore()->paintDevice());
    if (store == nullptr) return {};
    const QRect logical(View()->mapTo(Editor->window(), QPoint(0, 0)), View()->size());
    // QImage::copy takes device pixels. At a ratio of 2, a view at (1, 1) of 780 x 380 is cut out
    // at (2, 2) with 1560 x 760.
    const QRect device(logical.topLeft() * ratio, logical.size() * ratio);
    // Fresh converts to the same format, because QImage compares images of different formats as
    // unequal whatever their pixels are.
    QImage image = store->copy(device).convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
  }
  // The whole viewport painted afresh as the view stands now.
  QImage Fresh() {
    const qreal ratio = View()->devicePixelRatioF();
    QImage image(View()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A colour to notice: a pixel that Render leaves out stays magenta and shows as a difference.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    Editor->Render(painter, View()->rect());
    // The painter must let go of the image before its pixels are converted.
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
  }
  // Where the two pictures differ, for the failure message.
  static QString Difference(const QImage& A, const QImage& B) {
    if (A.size() != B.size())
      return QStringLiteral("sizes %1x%2 and %3x%4")
          .arg(A.width())
          .arg(A.height())
          .arg(B.width())
          .arg(B.height());
    QRect box;
    int count = 0;
    for (int y = 0; y < A.height(); ++y)
      for (int x = 0; x < A.width(); ++x)
        if (A.pixel(x, y) != B.pixel(x, y)) {
          // Uniting with the null rectangle gives the other one, so the first differing pixel
          // starts the box by itself. The box is in device pixels, unlike the regions of the spy.
          box |= QRect(x, y, 1, 1);
          ++count;
        }
    return QStringLiteral("%1 device pixels differ within (%2, %3) .. (%4, %5)")
        .arg(count)
        .arg(box.left())
        .arg(box.top())
        .arg(box.right())
        .arg(box.bottom());
  }

  // The grid rows on screen the painted region touches.
  std::set<int64_t> RowsPainted() const {
    std::set<int64_t> rows;
    // The row count covers whole rows only, so the loop runs one row further to take in the one
    // partly shown at the bottom.
    for (int64_t row = Editor->TopRow(); row <= Editor->TopRow() + Editor->VisibleRowCount(); ++row) {
      const QRect cell = Editor->CellRect(0, row);
      // The cell of column 0 lends only its top and height; the strip spans the whole width, so
      // paint in either field or beside the offsets counts for the row.
      if (Spy.Painted.intersects(QRect(0, cell.top(), Editor->viewport()->width(), cell.height())))
        rows.insert(row);
    }
    return rows;
  }

  ::testing::AssertionResult ShownIsFresh(const char* Name, const char* When) {
    // Flushes nothing itself. Callers run Settle or Flush first, or pixels that merely wait for
    // their update would be reported as wrong.
    const QImage shown = Shown();
    const QImage fresh = Fresh();
    if (shown == fresh) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << Name << ", " << When << ": " << Difference(shown, fresh).toStdString();
  }
  void ExpectShownIsFresh(const char* Name) { EXPECT_TRUE(ShownIsFresh(Name, "after the gesture")); }

  void Key(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QTest::keyClick(Editor.get(), Key, Modifiers);
  }
  void Type(char Char) {
    // The character travels as the event's text with no meaningful key code, so no key binding can
    // take the place of typing.
    QTest::sendKeyEvent(QTest::Click, Editor.get(), Qt::Key_unknown, QString(QChar(Char)), Qt::NoModifier);
  }
  void Wheel(int Delta, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    const QPointF at = Editor->CellRect(4, Editor->TopRow() + 1).center();
    // The pixel delta is null and the angle delta carries the movement: 120 is one notch of an
    // ordinary wheel, and a negative value scrolls down.
    QWheelEvent event(at, View()->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(View(), &event);
  }
  // The caret moved down to the window's last wholly visible row, as the keys move it.
  void CaretOnLastRow() {
    while (Editor->CaretRow() < Editor->TopRow() + Editor->VisibleRowCount() - 1) Key(Qt::Key_Down);
  }
  // Presses in the data, moves below the window and holds there while the view auto-scrolls
  // a few rows, then lets go.
  void DragBelowTheWindow() { DragTo(QPoint(Editor->CellRect(6, 3).center().x(), View()->height() + 8)); }
  // The press lands two columns and three rows inside the window, wherever it is scrolled to, and
  // the release comes at the point where the pointer was held.
  void DragTo(QPoint Where) {
    const QPoint from = Editor->CellRect(Editor->LeftCol() + 2, Editor->TopRow() + 3).center();
    const QPoint below = Where;
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, from);
    // In Qt a move names no button of its own; the left button is given as held, which makes this
    // a drag.
    QMouseEvent move(QEvent::MouseMove, below, View()->mapToGlobal(below), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(View(), &move);
    // Runs the event loop so that the view's own scrolling can take place. How many rows pass
    // depends on timing, so the cases using this check that the view moved and how it looks, not
    // how far it went.
    QTest::qWait(250);
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, below);
  }
  // QScrollBar::setValue keeps the value within the bar's range, so at an end the view stays put
  // and the scroll check of the table tests fails.
  void ScrollBy(QScrollBar* Bar, int Steps) { Bar->setValue(Bar->value() + Steps); }

  std::unique_ptr<THexEditorEx> Editor;
  TPaintSpy Spy;
};

using TStep = std::function<void(HexScrollPaint&)>;
const TStep Nothing = [](HexScrollPaint&) {};

// Each case is checked before the gesture too, so a difference found afterwards comes from the
// scroll and not from the setup. The gesture must also change the top row, or equal pictures would
// prove nothing.
TEST_F(HexScrollPaint, AfterEveryScrollTheScreenEqualsAFreshPaint) {
  const struct {
    const char* Name;
    TStep Setup;
    TStep Gesture;
  } cases[] = {
      {"wheel, one notch down", Nothing, [](HexScrollPaint& T) { T.Wheel(-120); }},
      {"wheel, one notch up", [](HexScrollPaint& T) { T.Editor->SetTopLeft(60, 2); },
       [](HexScrollPaint& T) { T.Wheel(120); }},
      {"Down on the last row", [](HexScrollPaint& T) { T.CaretOnLastRow(); },
       [](HexScrollPaint& T) { T.Key(Qt::Key_Down); }},
      {"Up on the first row",
       [](HexScrollPaint& T) {
         T.Editor->SetTopLeft(40, 2);
         // Data row 38 is grid row 40, the top row just set, so Up has to leave the window.
         T.Doc().SetCaret((40 - 2) * 16 + 5, false);
       },
       [](HexScrollPaint& T) { T.Key(Qt::Key_Up); }},
      {"Shift+Down on the last row: the selection grows as the view scrolls",
       [](HexScrollPaint& T) { T.CaretOnLastRow(); },
       [](HexScrollPaint& T) { T.Key(Qt::Key_Down, Qt::ShiftModifier); }},
      {"Down on the last row drops a selection shown above",
       [](HexScrollPaint& T) {
         T.Doc().SelectRange(0x40, 0x95);
         T.CaretOnLastRow();
       },
       [](HexScrollPaint& T) { T.Key(Qt::Key_Down); }},
      {"wheel over a selection and a changed byte",
       [](HexScrollPaint& T) {
         T.Doc().SelectRange(0x200, 0x2A5);
         // Byte 0x204 held 0x1F (516 * 7 + 3 modulo 256), so writing 0xAA really changes it. It
         // lies in data row 32, the first row of the selection.
         T.Doc().ChangeBytes(0x204, "\xAA", 1);
       },
       [](HexScrollPaint& T) { T.Wheel(-120); }},
      {"Page Down", Nothing, [](HexScrollPaint& T) { T.Key(Qt::Key_PageDown); }},
      {"Page Up", [](HexScrollPaint& T) { T.Editor->SetTopLeft(80, 2); },
       [](HexScrollPaint& T) { T.Key(Qt::Key_PageUp); }},
      {"scroll bar, one step down", Nothing,
       [](HexScrollPaint& T) { T.ScrollBy(T.Editor->verticalScrollBar(), 1); }},
      {"scroll bar, three steps up", [](HexScrollPaint& T) { T.Editor->SetTopLeft(30, 2); },
       [](HexScrollPaint& T) { T.ScrollBy(T.Editor->verticalScrollBar(), -3); }},
      {"scroll bar onto the last page: the partly shown row comes whole",
       [](HexScrollPaint& T) { T.Editor->SetTopLeft(T.Editor->Viewport().MaxTopRow() - 1, 2); },
       [](HexScrollPaint& T) { T.ScrollBy(T.Editor->verticalScrollBar(), 1); }},
      {"scroll bar off the last page",
       [](HexScrollPaint& T) { T.Editor->SetTopLeft(T.Editor->Viewport().MaxTopRow(), 2); },
       [](HexScrollPaint& T) { T.ScrollBy(T.Editor->verticalScrollBar(), -1); }},
      {"a digit typed, then the view scrolled before anything was painted", Nothing,
       [](HexScrollPaint& T) {
         T.Type('a');
         // No flush in between: the digit's pending update was noted at the old position and has
         // to move two rows with the pixels, or the old digit stays on screen.
         T.ScrollBy(T.Editor->verticalScrollBar(), 2);
       }},
      {"a digit typed on the last row's last nibble: the caret goes down and the view follows",
       [](HexScrollPaint& T) {
         // The last byte of the last whole row: with top row 2 and 20 whole rows, (2 - 2 + 20) *
         // 16 - 1 = 319, which is in grid row 21. The last argument puts the caret on the second
         // nibble, so one digit completes the byte and moves on to the next row.
         T.Doc().SetCaret((T.Editor->TopRow() - 2 + T.Editor->VisibleRowCount()) * 16 - 1, false, true);
       },
       [](HexScrollPaint& T) { T.Type('b'); }},
      {"the view scrolled, then the caret moved before anything was painted", Nothing,
       [](HexScrollPaint& T) {
         // The reverse order of the case with the typed digit: the caret's update comes after the
         // scroll and must not be shifted by it.
         T.ScrollBy(T.Editor->verticalScrollBar(), 1);
         T.Key(Qt::Key_Right);
       }},
      {"a drag held below the window: the view scrolls on its own as the selection grows", Nothing,
       [](HexScrollPaint& T) { T.DragBelowTheWindow(); }},
      {"grid lines and flat edges",
       [](HexScrollPaint& T) {
         T.Editor->SetDrawGridLines(true);
         T.Editor->SetDrawGutter3D(false);
         T.CaretOnLastRow();
       },
       [](HexScrollPaint& T) { T.Key(Qt::Key_Down); }},
      {"Down on the last row under the ruler, its caret mark in the same column",
       [](HexScrollPaint& T) {
         // Shown before the caret is moved, since the ruler takes height from the rows and so
         // decides which row is the last one.
         T.Doc().SetShowRuler(true);
         T.CaretOnLastRow();
       },
       [](HexScrollPaint& T) { T.Key(Qt::Key_Down); }},
      {"the ruler stays while the rows move under it", [](HexScrollPaint& T) { T.Doc().SetShowRuler(true); },
       [](HexScrollPaint& T) { T.ScrollBy(T.Editor->verticalScrollBar(), 2); }},
      {"unfocused, with the position frame and a grey selection",
       [](HexScrollPaint& T) {
         T.Editor->SetShowPositionIfNotFocused(true);
         T.Editor->SetGraySelectionIfNotFocused(true);
         T.Doc().SelectRange(0x60, 0x1A0);
         // The focus goes during the setup, so the change of look it brings is painted by Settle
         // and is not part of the gesture.
         T.Editor->clearFocus();
       },
       [](HexScrollPaint& T) { T.ScrollBy(T.Editor->verticalScrollBar(), 1); }},
  };
  for (const auto& c : cases) {
    SetUp();
    c.Setup(*this);
    Settle();
    ASSERT_TRUE(ShownIsFresh(c.Name, "before the gesture"));
    // Read after the setup, which may have scrolled the view itself.
    const int64_t top = Editor->TopRow();
    c.Gesture(*this);
    Flush();
    EXPECT_NE(Editor->TopRow(), top) << c.Name << ": the gesture did not scroll";
    ExpectShownIsFresh(c.Name);
  }
}

// A narrow window: the columns scroll with their ruler cells, beside the offsets.
TEST_F(HexScrollPaint, AfterEveryHorizontalScrollTheScreenEqualsAFreshPaint) {
  const struct {
    const char* Name;
    TStep Setup;
    TStep Gesture;
  } cases[] = {
      {"scroll bar, one column right", Nothing,
       [](HexScrollPaint& T) { T.ScrollBy(T.Editor->horizontalScrollBar(), 1); }},
      {"scroll bar, two columns left", [](HexScrollPaint& T) { T.Editor->SetTopLeft(2, 12); },
       [](HexScrollPaint& T) { T.ScrollBy(T.Editor->horizontalScrollBar(), -2); }},
      {"Right past the window's right edge",
       [](HexScrollPaint& T) {
         while (T.Editor->CaretCol() < T.Editor->Viewport().LastVisibleCol()) T.Key(Qt::Key_Right);
       },
       [](HexScrollPaint& T) { T.Key(Qt::Key_Right); }},
      {"Left past the window's left edge",
       [](HexScrollPaint& T) {
         while (T.Editor->CaretCol() < 14) T.Key(Qt::Key_Right);
         // The caret stands in column 14, now the leftmost one, so Left has to bring in column 13.
         T.Editor->SetTopLeft(2, 14);
       },
       [](HexScrollPaint& T) { T.Key(Qt::Key_Left); }},
      {"Shift+Right past the edge, over a selection",
       [](HexScrollPaint& T) {
         // Shift is held on the way as well, so a selection already reaches the window's edge when
         // the gesture extends it beyond.
         while (T.Editor->CaretCol() < T.Editor->Viewport().LastVisibleCol())
           T.Key(Qt::Key_Right, Qt::ShiftModifier);
       },
       [](HexScrollPaint& T) { T.Key(Qt::Key_Right, Qt::ShiftModifier); }},
      {"into the character field",
       [](HexScrollPaint& T) { T.Editor->SetTopLeft(2, T.Editor->Viewport().MaxLeftCol() - 1); },
       [](HexScrollPaint& T) { T.ScrollBy(T.Editor->horizontalScrollBar(), 1); }},
      {"a row and a column at once", Nothing, [](HexScrollPaint& T) { T.Editor->SetTopLeft(3, 3); }},
      {"a drag held past the window's lower right corner: rows and columns scroll together", Nothing,
       [](HexScrollPaint& T) { T.DragTo(QPoint(T.View()->width() + 8, T.View()->height() + 8)); }},
      {"wide UTF-8 characters, the field's first column going out",
       [](HexScrollPaint& T) {
         std::vector<uint8_t> wide;
         // Three bytes to a character and 16 to a row do not divide evenly, so characters also run
         // across the ends of rows.
         for (int i = 0; i < 1024; ++i) wide.insert(wide.end(), {0xE4, 0xB8, 0xAD});
         T.Doc().WriteBuffer(wide.data(), 0, static_cast<int64_t>(wide.size()));
         T.Doc().ClearChangedMarks();
         T.Doc().SetTranslation(tkUtf8);
         // The window starts one column into the character field, and the gesture takes it one
         // further.
         T.Editor->SetTopLeft(2, T.Doc().Layout().FirstCharCol() + 1);
       },
       [](HexScrollPaint& T) { T.ScrollBy(T.Editor->horizontalScrollBar(), 1); }},
      {"wide UTF-8 characters, the field's first column coming in",
       [](HexScrollPaint& T) {
         std::vector<uint8_t> wide;
         for (int i = 0; i < 1024; ++i) wide.insert(wide.end(), {0xE4, 0xB8, 0xAD});
         T.Doc().WriteBuffer(wide.data(), 0, static_cast<int64_t>(wide.size()));
         T.Doc().ClearChangedMarks();
         T.Doc().SetTranslation(tkUtf8);
         // The previous case backwards: from two columns into the field to one.
         T.Editor->SetTopLeft(2, T.Doc().Layout().FirstCharCol() + 2);
       },
       [](HexScrollPaint& T) { T.ScrollBy(T.Editor->horizontalScrollBar(), -1); }},
      {"grid lines across the separator",
       [](HexScrollPaint& T) {
         T.Editor->SetDrawGridLines(true);
         // Column 30 is the first digit of a row's byte 14 (2 + 2 * 14). Three steps lead to
         // column 33, the last digit, with the separator right after it.
         T.Editor->SetTopLeft(2, 30);
       },
       [](HexScrollPaint& T) { T.ScrollBy(T.Editor->horizontalScrollBar(), 3); }},
  };
  for (const auto& c : cases) {
    SetUp();
    // At the 800 px of SetUp the columns would leave little or nothing to scroll; the narrow
    // window gives the horizontal bar its range.
    Editor->resize(420, 300);
    Doc().SetShowRuler(true);
    c.Setup(*this);
    Settle();
    ASSERT_TRUE(ShownIsFresh(c.Name, "before the gesture"));
    const int left = Editor->LeftCol();
    c.Gesture(*this);
    Flush();
    EXPECT_NE(Editor->LeftCol(), left) << c.Name << ": the gesture did not scroll";
    ExpectShownIsFresh(c.Name);
  }
}

TEST_F(HexScrollPaint, AScrollByOneRowPaintsTheRowThatComesIn) {
  const int width = View()->width();
  const int height = View()->height();
  const int rowHeight = Editor->RowHeight();
  // What comes in at the bottom: one row's height, across the offsets and both fields.
  const QRect bottom(0, height - rowHeight, width, rowHeight);
  ScrollBy(Editor->verticalScrollBar(), 1);
  Flush();
  // Equality, not mere coverage: one pixel painted beyond the strip fails the test as much as one
  // left out.
  EXPECT_EQ(Spy.Painted, QRegion(bottom)) << "scroll bar, one step down";

  Settle();
  ScrollBy(Editor->verticalScrollBar(), -1);
  Flush();
  EXPECT_EQ(Spy.Painted, QRegion(QRect(0, Editor->Metrics().DataTop(), width, rowHeight)))
      << "scroll bar, one step up";

  // Down on the last row: the row that comes in, and the caret's rows where it was and is.
  CaretOnLastRow();
  Settle();
  const int64_t caretRow = Editor->CaretRow();
  Key(Qt::Key_Down);
  Flush();
  // Grid rows keep their numbers when the view scrolls, so the row the caret left and the one it
  // entered can be named before looking at the new window. The strip at the bottom need not line
  // up with the rows and may touch two of them, hence the loop.
  std::set<int64_t> want{caretRow, caretRow + 1};
  for (int64_t row = Editor->TopRow(); row <= Editor->TopRow() + Editor->VisibleRowCount(); ++row)
    if (Editor->CellRect(0, row).intersects(bottom)) want.insert(row);
  EXPECT_EQ(RowsPainted(), want) << "Down on the last row";
  // Above the strip only the caret's two adjoining rows may be painted. The set of rows cannot
  // show this by itself, as it does not tell how much of a row was touched.
  EXPECT_TRUE((Spy.Painted - QRegion(bottom)).boundingRect().height() <= 2 * rowHeight)
      << "Down on the last row";

  // A wheel notch pages: the rows that stay on screen are moved, not painted.
  Settle();
  Wheel(-120);
  Flush();
  // Asks only that some part was left unpainted, because the number of rows a notch moves is not
  // fixed here.
  EXPECT_FALSE((QRegion(View()->rect()) - Spy.Painted).isEmpty()) << "wheel";
}

TEST_F(HexScrollPaint, AScrollByOneColumnPaintsTheColumnThatComesIn) {
  Editor->resize(420, 300);
  Doc().SetShowRuler(true);
  Settle();
  const int col = Editor->Viewport().LastVisibleCol() + 1;
  ScrollBy(Editor->horizontalScrollBar(), 1);
  Flush();
  // The leftmost column went out; as much comes in at the right, ruler cell included.
  const int dx = Editor->Metrics().ColWidth(Editor->LeftCol() - 1);
  EXPECT_EQ(Spy.Painted, QRegion(QRect(View()->width() - dx, 0, dx, View()->height())));
  // The column coming in can be wider than the one that went out, so the last whole column may
  // stay the same, but it must not fall back.
  EXPECT_GE(Editor->Viewport().LastVisibleCol(), col - 1);
}

// A jump of the visible count plus one leaves no row to reuse: with top row 2 and 20 whole rows,
// row 22 is partly shown and the new top row is 23. One row less and that partial row could still
// be moved.
TEST_F(HexScrollPaint, AJumpOfAScreenOrALayoutChangePaintsEverything) {
  const struct {
    const char* Name;
    TStep Gesture;
  } cases[] = {
      {"Ctrl+End", [](HexScrollPaint& T) { T.Key(Qt::Key_End, Qt::ControlModifier); }},
      {"scroll bar, a screen down",
       [](HexScrollPaint& T) { T.ScrollBy(T.Editor->verticalScrollBar(), T.Editor->VisibleRowCount() + 1); }},
      {"a screen of rows and a column at once",
       [](HexScrollPaint& T) { T.Editor->SetTopLeft(3 + T.Editor->VisibleRowCount(), 3); }},
      {"the ruler shown", [](HexScrollPaint& T) { T.Doc().SetShowRuler(true); }},
  };
  for (const auto& c : cases) {
    SetUp();
    // Narrower than in SetUp, so that the case going to column 3 has columns to scroll.
    Editor->resize(500, 400);
    Settle();
    c.Gesture(*this);
    Flush();
    // What remains of the view after taking away the painted region must be nothing; it does not
    // matter in how many paints it was covered.
    EXPECT_TRUE((QRegion(View()->rect()) - Spy.Painted).isEmpty()) << c.Name;
  }
}

// The parts of one paint that are not the ruler must leave the ruler alone: the caret's
// ruler cell painted with its rows, without any scroll, equals a whole paint.
TEST_F(HexScrollPaint, TheRulersCaretMarkRepaintedWithItsRowsEqualsAFreshPaint) {
  const struct {
    const char* Name;
    Qt::Key Key;
  } cases[] = {{"Down", Qt::Key_Down}, {"Right", Qt::Key_Right}, {"Left", Qt::Key_Left}};
  for (const auto& c : cases) {
    SetUp();
    Doc().SetShowRuler(true);
    Settle();
    // Down keeps the caret's column, so the ruler's mark is repainted in place; Right and Left
    // move the mark to another ruler cell.
    Key(c.Key);
    Flush();
    ExpectShownIsFresh(c.Name);
  }
}
