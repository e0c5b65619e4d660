// The frame's window bar with real document windows: buttons follow the windows, clicks
// and the popup act on them, drags reorder them, and the strip is drawn in its colours.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "document/widgets/DocumentWindowFixture.h"
#include "shell/engine/TButtonFace.h"
#include "shell/widgets/TButtonPainter.h"
#include "shell/widgets/TMDIButtonGroup.h"
#include "shell/widgets/TWinBarMenu.h"
#include "shell/widgets/Twnd_hex_Main.h"

// Drives the window bar of a real frame with documents opened from a temporary folder, through
// mouse events and the popup's actions. The tests compare two independent views: the bar's buttons
// and selection on one side, the MDI area's windows and active window on the other. Closing is
// asynchronous, so Settle must run before the buttons are counted again. Save questions and file
// dialogs are answered from scripted lists, filled before the action that asks.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace quillontest;

// FChanges counts the bar's change notifications; tests set it to zero before the step they watch,
// because opening files may have raised it already.
class WindowBarTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FFrame = std::make_unique<Twnd_hex_Main>(FMessages, FDialogs);
    FFrame->resize(1000, 700);
    FFrame->show();
    // Mouse events and painting need a window that is really on screen, so the tests wait for that
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FFrame.get()));
    Bar().OnChange = [this] { ++FChanges; };
  }
  // A modified document asks whether to save when it closes. Clearing the marks lets the frame go
  // down without a question that no script answers.
  void TearDown() override {
    for (Tmdi_hex_Editor* document : FFrame->Documents()) document->Document().SetModified(false);
  }

  TMDIButtonGroup& Bar() const { return FFrame->WindowBar(); }
  TWinBarMenu& Menu() const { return FFrame->WindowBarMenu(); }
  QMdiArea* Area() const { return FFrame->MdiArea(); }
  QStringList Captions() const {
    QStringList captions;
    for (int i = 0; i < Bar().Count(); ++i) captions << Bar().Item(i).Caption;
    return captions;
  }
  // Empty when no button is selected, which ItemIndex reports as a negative number.
  QString Selected() const {
    return Bar().ItemIndex() < 0 ? QString() : Bar().Item(Bar().ItemIndex()).Caption;
  }
  // Taken from the MDI area and not from the bar, so that comparing it with Selected() really
  // tests whether the two agree.
  QString ActiveCaption() const {
    const QMdiSubWindow* window = Area()->currentSubWindow();
    return window != nullptr ? window->windowTitle() : QString();
  }
  // Opens files named NAMES, each holding its own name.
  void Open(const QStringList& names) {
    for (const QString& name : names) {
      WriteAll(FDir.filePath(name), name.toUtf8());
      FFrame->OpenFile(FDir.filePath(name));
    }
  }
  // Gives null for an unknown caption. Callers use the result directly, so they may name open
  // windows only.
  QMdiSubWindow* WindowOf(const QString& caption) const {
    for (QMdiSubWindow* window : Area()->subWindowList()) {
      if (window->windowTitle() == caption) return window;
    }
    return nullptr;
  }
  void Modify(const QString& caption) {
    auto* document = qobject_cast<Tmdi_hex_Editor*>(WindowOf(caption)->widget());
    const uint8_t value = 'x';
    // Overwrites the first byte. There is one, because Open fills each file with its own name.
    document->Document().ChangeBytes(0, &value, 1);
    document->HexedChange();
  }
  // Lets closed windows go: they are deleted once control is back in the event loop.
  static void Settle() {
    QApplication::processEvents();
    // Deferred deletions have to be sent explicitly, since processEvents alone may leave them
    // pending when called outside a running event loop. The second processEvents handles what the
    // deletions themselves have posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  // The shift by one pixel is the same one the drawing test applies to find the button faces.
  QPoint Centre(int index) const { return Bar().ItemRect(index).translated(1, 0).center(); }
  void Click(int index, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&Bar(), button, Qt::NoModifier, Centre(index));
    Settle();
  }
  // A right press on button INDEX, as the popup menu opens on it.
  void PressForPopup(int index) {
    // The press decides which button the menu acts on. WinBarMenuPopup is then called by hand,
    // which prepares the actions for that button so they can be triggered without choosing from an
    // open menu.
    QTest::mousePress(&Bar(), Qt::RightButton, Qt::NoModifier, Centre(index));
    QTest::mouseRelease(&Bar(), Qt::RightButton, Qt::NoModifier, Centre(index));
    Menu().WinBarMenuPopup();
  }

  TPrivateSettings FSettings;
  QTemporaryDir FDir;
  TScriptedMessages FMessages;
  TScriptedFileDialogs FDialogs;
  std::unique_ptr<Twnd_hex_Main> FFrame;
  int FChanges = 0;
};

TEST_F(WindowBarTest, OwnerChecksRaiseTheirMessages) {
  // Returns the text of the refusal, or "accepted". The bar is a local object, so an accepted one
  // is removed again before the next owner is tried.
  const auto messageOf = [](QWidget* owner) -> std::string {
    try {
      TMDIButtonGroup bar(owner);
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "accepted";
  };
  QWidget plain;
  auto* child = new QWidget(&plain);
  QMainWindow noArea;
  QMainWindow withArea;
  withArea.setCentralWidget(new QMdiArea);
  EXPECT_EQ(messageOf(nullptr), "MDIButtonGroup can be put only on Form.");
  EXPECT_EQ(messageOf(child), "MDIButtonGroup can be put only on Form.");
  EXPECT_EQ(messageOf(&noArea), "MDIButtonGroup can be put only on MDIForm.");
  EXPECT_EQ(messageOf(&withArea), "accepted");
  EXPECT_EQ(messageOf(FFrame.get()), "Only one MDIButtonGroup can be put on MDIForm.");
  // The refused bar leaves nothing behind in the frame: its own bar is still the only one.
  EXPECT_EQ(FFrame->findChildren<TMDIButtonGroup*>().size(), 1);
}

TEST_F(WindowBarTest, ButtonsFollowTheWindowsAndTheirActivation) {
  EXPECT_EQ(Bar().Count(), 0);
  // An empty bar keeps 2 pixels, and each row of buttons adds 22, so three buttons in one row make
  // 24.
  EXPECT_EQ(Bar().height(), 2);
  Open({"a.bin", "b.bin", "c.bin"});
  EXPECT_EQ(Captions(), (QStringList{"a.bin", "b.bin", "c.bin"}));
  EXPECT_EQ(Bar().Item(1).Hint, FDir.filePath("b.bin"));
  EXPECT_EQ(Bar().Item(1).ImageIndex, 0);
  EXPECT_EQ(Selected(), "c.bin");
  EXPECT_EQ(Bar().height(), 2 + 22);
  // Adding a window that has a button already changes nothing.
  Bar().AddDocument(WindowOf("a.bin"), 3, QStringLiteral("again"));
  // A null window is ignored and gets no button.
  Bar().AddDocument(nullptr, 0, QString());
  EXPECT_EQ(Bar().Count(), 3);

  FChanges = 0;
  Area()->setActiveSubWindow(WindowOf("a.bin"));
  EXPECT_EQ(Selected(), "a.bin");
  // At least one, because an activation may notify more than once.
  EXPECT_GE(FChanges, 1);

  // Closed in any order: the selection follows the window that becomes active.
  for (const QString& caption : {QStringLiteral("b.bin"), QStringLiteral("a.bin")}) {
    // a.bin is active at this point, so the first round closes an inactive window and the second
    // the active one.
    WindowOf(caption)->close();
    Settle();
    EXPECT_FALSE(Captions().contains(caption));
    EXPECT_EQ(Selected(), ActiveCaption()) << caption.toStdString();
  }
  EXPECT_EQ(Captions(), QStringList{"c.bin"});
  WindowOf("c.bin")->close();
  Settle();
  EXPECT_EQ(Bar().Count(), 0);
  EXPECT_EQ(Bar().ItemIndex(), -1);
}

TEST_F(WindowBarTest, RowsGrowWithTheButtons) {
  FFrame->resize(640, 500);
  Settle();
  // The number of 150-pixel buttons that fit after 2 pixels are taken off. A bar 640 wide would
  // hold 638 / 150 = 4.
  const int perRow = (Bar().width() - 2) / 150;
  ASSERT_GE(perRow, 2);
  // One button more than a row holds, which forces a second row: 2 + 2 * 22 = 46 pixels. The
  // button with index perRow is the first one in it.
  for (int i = 0; i < perRow + 1; ++i) FFrame->cmNew();
  EXPECT_EQ(Bar().height(), 2 + 2 * 22);
  EXPECT_EQ(Bar().ItemRect(perRow).top(), Bar().ItemRect(0).top() + 22);
}

TEST_F(WindowBarTest, ClickingActivatesAndRestores) {
  Open({"a.bin", "b.bin"});
  FChanges = 0;
  Click(0);
  EXPECT_EQ(ActiveCaption(), "a.bin");
  EXPECT_EQ(Selected(), "a.bin");
  EXPECT_GE(FChanges, 1);
  EXPECT_EQ(Bar().LastPressedIndex(), 0);

  // Clicking the button of a minimized window must both restore and activate it.
  WindowOf("b.bin")->showMinimized();
  Click(1);
  EXPECT_FALSE(WindowOf("b.bin")->isMinimized());
  EXPECT_EQ(ActiveCaption(), "b.bin");

  // A press beside the buttons names none.
  QTest::mouseClick(&Bar(), Qt::LeftButton, Qt::NoModifier, QPoint(Bar().width() - 3, Bar().height() / 2));
  EXPECT_EQ(Bar().LastPressedIndex(), -1);
}

TEST_F(WindowBarTest, DragReordersWithoutLosingAWindow) {
  Open({"a.bin", "b.bin", "c.bin"});
  Area()->setActiveSubWindow(WindowOf("a.bin"));
  const QPoint from = Centre(0);
  const QPoint to = Bar().ItemRect(2).translated(1, 0).center() + QPoint(30, 0);  // right half of c
  QTest::mousePress(&Bar(), Qt::LeftButton, Qt::NoModifier, from);
  // Built by hand to look like a drag: no button caused the event, but the left one is held down
  // throughout.
  QMouseEvent move(QEvent::MouseMove, QPointF(to), Bar().mapToGlobal(QPointF(to)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&Bar(), &move);
  QTest::mouseRelease(&Bar(), Qt::LeftButton, Qt::NoModifier, to);
  // Dropped on the right half of the last button, a.bin lands behind it and the other two move up
  // by one.
  EXPECT_EQ(Captions(), (QStringList{"b.bin", "c.bin", "a.bin"}));
  EXPECT_EQ(Selected(), "a.bin");  // the selection moves with its button
  // The link to the window has to move along with the caption, or a click would activate the wrong
  // window.
  EXPECT_EQ(Bar().WindowAt(2), WindowOf("a.bin"));
  EXPECT_EQ(Bar().IndexOfWindow(WindowOf("c.bin")), 1);
  // An index outside the strip gives null, both past the end and below zero.
  EXPECT_EQ(Bar().WindowAt(3), nullptr);
  EXPECT_EQ(Bar().WindowAt(-1), nullptr);
  // A drag is no click: the active window stayed.
  EXPECT_EQ(ActiveCaption(), "a.bin");
}

TEST_F(WindowBarTest, PopupActsOnThePressedButtonsWindow) {
  Open({"a.bin", "b.bin", "c.bin"});
  EXPECT_EQ(Menu().Menu()->defaultAction(), Menu().pmClose);
  EXPECT_EQ(Bar().PopupMenu(), Menu().Menu());
  QTest::mouseClick(&Bar(), Qt::RightButton, Qt::NoModifier, QPoint(Bar().width() - 3, 10));
  Menu().WinBarMenuPopup();
  EXPECT_EQ(Menu().pmTitle->text(), "<none>");
  Menu().pmMinimize->trigger();  // on no window: nothing
  Menu().pmClose->trigger();
  EXPECT_EQ(Bar().Count(), 3);

  PressForPopup(0);
  EXPECT_EQ(Menu().pmTitle->text(), "a.bin");
  Menu().pmMinimize->trigger();
  EXPECT_TRUE(WindowOf("a.bin")->isMinimized());
  Menu().pmRestore->trigger();
  EXPECT_FALSE(WindowOf("a.bin")->isMinimized());
  EXPECT_FALSE(WindowOf("a.bin")->isMaximized());
  Menu().pmMaximize->trigger();
  EXPECT_TRUE(WindowOf("a.bin")->isMaximized());
  // Another window is made active first, so that the title action has something to change. The
  // menu still acts on a.bin, the button pressed last.
  Area()->setActiveSubWindow(WindowOf("c.bin"));
  Menu().pmTitle->trigger();
  EXPECT_EQ(ActiveCaption(), "a.bin");

  // Close acts on the pressed button's window even when another one is active.
  PressForPopup(1);
  Area()->setActiveSubWindow(WindowOf("c.bin"));
  Menu().pmClose->trigger();
  Settle();
  EXPECT_EQ(Captions(), (QStringList{"a.bin", "c.bin"}));

  // Acts on all windows, so no new press is needed, although the button pressed last has just been
  // closed.
  Menu().pmMinimizeAll->trigger();
  for (QMdiSubWindow* window : Area()->subWindowList()) EXPECT_TRUE(window->isMinimized());
}

TEST_F(WindowBarTest, CloseAllAsksEachModifiedDocumentAndStopsAtCancel) {
  Open({"a.bin", "b.bin", "c.bin"});
  Modify("a.bin");
  Modify("c.bin");
  Area()->setActiveSubWindow(WindowOf("b.bin"));
  // The active window is asked last: a.bin (modified) is asked and dropped, c.bin
  // cancels, and b.bin stays.
  FMessages.Answers = {QMessageBox::No, QMessageBox::Cancel};
  PressForPopup(0);
  Menu().pmCloseAll->trigger();
  Settle();
  // Two questions and not three: b.bin is unmodified, and Cancel ends the round with c.bin still
  // open.
  EXPECT_EQ(FMessages.Count(TMessageKind::mkQuestion), 2);
  EXPECT_EQ(Captions(), (QStringList{"b.bin", "c.bin"}));

  // c.bin is still modified after the cancel, so one answer is enough and the total rises from 2
  // to 3.
  FMessages.Answers = {QMessageBox::No};
  EXPECT_TRUE(Bar().CloseAll());
  Settle();
  EXPECT_EQ(FMessages.Count(TMessageKind::mkQuestion), 3);
  EXPECT_EQ(Bar().Count(), 0);
  // The changed byte was dropped: had the document been saved, the file would read "x.bin".
  EXPECT_EQ(ReadAll(FDir.filePath("a.bin")), QByteArray("a.bin"));
}

TEST_F(WindowBarTest, MiddleClickClosesThroughTheSaveQuestion) {
  Open({"a.bin", "b.bin"});
  Modify("a.bin");
  // Cancel must leave the window open and still modified, so that the second click asks again.
  FMessages.Answers = {QMessageBox::Cancel};
  Click(0, Qt::MiddleButton);
  EXPECT_EQ(Captions(), (QStringList{"a.bin", "b.bin"}));
  FMessages.Answers = {QMessageBox::No};
  Click(0, Qt::MiddleButton);
  EXPECT_EQ(Captions(), QStringList{"b.bin"});
}

TEST_F(WindowBarTest, CaptionAndIconFollowANewDocumentSavedUnderAName) {
  FFrame->cmNew();
  EXPECT_EQ(Captions(), QStringList{"<new>"});
  // A document without a file has no icon, shown as -1; once saved under a name it gets icon 0,
  // like an opened file.
  EXPECT_EQ(Bar().Item(0).ImageIndex, -1);
  const QString path = FDir.filePath("named.bin");
  // The path the scripted save dialog hands back when the unnamed document is saved.
  FDialogs.SaveAnswers = {path};
  FFrame->cmSave();
  EXPECT_EQ(Captions(), QStringList{"named.bin"});
  EXPECT_EQ(Bar().Item(0).ImageIndex, 0);
  EXPECT_EQ(Bar().Item(0).Hint, path);
}

TEST_F(WindowBarTest, StripIsDrawnInTheSelectedAndHotColours) {
  Open({"a.bin", "b.bin", "c.bin"});
  Area()->setActiveSubWindow(WindowOf("a.bin"));
  // Puts the mouse over b.bin, which gives the three buttons three different states: a.bin
  // selected, b.bin hot, c.bin neither.
  QTest::mouseMove(&Bar(), Centre(1));
  Settle();
  ASSERT_EQ(Bar().HotIndex(), 1);
  const QImage image = Bar().grab().toImage();
  // Works out the colour of one row with the shading function itself, with the glass split at half
  // the face height, so the test needs no table of shaded colours.
  const auto expected = [&](const QColor& fill, int row, int height) {
    const TRgb glass = TButtonPainter::ToRgb(Bar().GlassButtonColor());
    return TButtonPainter::ToQColor(
        TColorShade::GlassRow(row, height, glass, TButtonPainter::ToRgb(fill), height / 2));
  };
  struct TCase {
    int Index;
    QColor Fill;
  };
  const TCase cases[] = {
      {0, Bar().SelectedButtonColor()}, {1, Bar().HotButtonColor()}, {2, Bar().RegularButtonColor()}};
  for (const auto& c : cases) {
    // The button's face is its cell less one pixel; sample inside its frame, right of the text.
    const QRect face = Bar().ItemRect(c.Index).translated(1, 0).adjusted(1, 1, -1, -1);
    // Both rows lie below the split: a face 20 pixels high is sampled at rows 18 and 11, with the
    // split at 10.
    for (const int row : {face.height() - 2, face.height() / 2 + 1}) {
      const QColor pixel = image.pixelColor(face.right() - 2, face.top() + row);
      EXPECT_EQ(pixel, expected(c.Fill, row, face.height())) << c.Index << " row " << row;
    }
    // The rightmost column is the button's edge, drawn in its own colour, which is why the samples
    // above stay 2 pixels to the left of it.
    EXPECT_EQ(image.pixelColor(face.right(), face.top() + 5), Bar().EdgeButtonColor()) << c.Index;
  }
  EXPECT_EQ(Bar().HotButtonColor(), QColor(0xC6, 0xD3, 0xEF));
  EXPECT_EQ(Bar().RegularButtonColor(), QColor(0xE2, 0xE1, 0xDB));
  // Compared with the palette and not with fixed numbers, because the selected colour follows the
  // desktop's tooltip colour.
  EXPECT_EQ(Bar().SelectedButtonColor(), Bar().palette().color(QPalette::ToolTipBase));
  // Were the two colours equal, the samples above could not tell a selected button from a regular
  // one.
  EXPECT_NE(Bar().SelectedButtonColor(), Bar().RegularButtonColor());
}

}  // namespace
