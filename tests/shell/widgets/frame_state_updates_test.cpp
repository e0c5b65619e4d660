// What the document window and the frame show follows the document's notifications once per
// turn of the event loop: one gesture or command, however many things it changes, gives one
// update of the window's status bar and menus and one of the frame's commands; an event that
// changes nothing (a key or a mouse button let go) gives none.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "document/widgets/DocumentWindowFixture.h"
#include "document/widgets/TCoalescedUpdate.h"
#include "hexview/widgets/THexEditorEx.h"
#include "shell/widgets/TFrameActions.h"
#include "shell/widgets/Twnd_hex_Main.h"

namespace {

using namespace quillontest;

class FrameStateUpdatesTest : public testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FFrame = std::make_unique<Twnd_hex_Main>(FMessages, FDialogs);
    FFrame->resize(1000, 700);
    FFrame->show();
    QApplication::setActiveWindow(FFrame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(FFrame.get()));
    const QString path = FDir.filePath(QStringLiteral("a.bin"));
    WriteAll(path, QByteArray("0123456789ABCDEFGHIJKLMNOPQRSTUV"));
    ASSERT_TRUE(FFrame->OpenFile(path));
    FDocument = FFrame->ActiveDocument();
    ASSERT_NE(FDocument, nullptr);
    FDocument->Document().SetInsertMode(false);
    Hexed()->setFocus();
    RunTurns();
  }
  void TearDown() override { FDocument->Document().SetModified(false); }

  static void RunTurns() {
    for (int turn = 0; turn < 4; ++turn) QApplication::processEvents();
  }
  THexEditorEx* Hexed() const { return FDocument->Hexed(); }
  QWidget* View() const { return Hexed()->viewport(); }
  QAction* Item(const char* Name) const { return FFrame->findChild<QAction*>(QString::fromLatin1(Name)); }
  TCoalescedUpdate* WindowUpdate() const {
    return FDocument->findChild<TCoalescedUpdate*>(QStringLiteral("StateUpdate"));
  }
  TCoalescedUpdate* FrameUpdate() const {
    return FFrame->findChild<TCoalescedUpdate*>(QStringLiteral("FrameMenusUpdate"),
                                                Qt::FindDirectChildrenOnly);
  }

  TPrivateSettings FSettings;
  QTemporaryDir FDir;
  TScriptedMessages FMessages;
  TScriptedFileDialogs FDialogs;
  std::unique_ptr<Twnd_hex_Main> FFrame;
  Tmdi_hex_Editor* FDocument = nullptr;
};

struct TGestureCase {
  const char* Name;
  // What comes before, in turns of its own.
  std::function<void(FrameStateUpdatesTest&)> Before;
  std::function<void(FrameStateUpdatesTest&)> Gesture;
  int Updates;
  bool Edits;
};

TEST_F(FrameStateUpdatesTest, EachGestureUpdatesTheWindowAndTheFrameOnce) {
  using T = FrameStateUpdatesTest;
  const auto nothing = [](T&) {};
  const TGestureCase cases[] = {
      {"four hex digits typed in one turn", nothing, [](T& t) { QTest::keyClicks(t.Hexed(), "a1b2"); }, 1,
       true},
      {"a caret move", nothing, [](T& t) { QTest::keyClick(t.Hexed(), Qt::Key_Right); }, 1, false},
      {"a selection by keys", nothing,
       [](T& t) { QTest::keyClick(t.Hexed(), Qt::Key_Right, Qt::ShiftModifier); }, 1, false},
      {"undo by key: bytes, undo, redo and the modified state at once",
       [](T& t) { QTest::keyClicks(t.Hexed(), "7"); },
       [](T& t) { QTest::keyClick(t.Hexed(), Qt::Key_Z, Qt::ControlModifier); }, 1, true},
      {"the paste command over a selection: bytes, selection, undo, modified",
       [](T& t) {
         QApplication::clipboard()->setText(QStringLiteral("XY"));
         t.FDocument->Document().SelectRange(2, 5);
       },
       [](T& t) { t.Item("mmPaste")->trigger(); }, 1, true},
      {"the modified state told alone", [](T& t) { QTest::keyClicks(t.Hexed(), "7"); },
       [](T& t) { t.FDocument->Document().SetModified(false); }, 1, false},
      {"a key let go", nothing, [](T& t) { QTest::keyRelease(t.Hexed(), Qt::Key_A); }, 0, false},
      {"a mouse button let go", nothing,
       [](T& t) { QTest::mouseRelease(t.View(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }, 0, false},
  };
  for (const TGestureCase& c : cases) {
    c.Before(*this);
    RunTurns();
    QSignalSpy window(WindowUpdate(), &TCoalescedUpdate::Due);
    QSignalSpy told(FDocument, &Tmdi_hex_Editor::StateChanged);
    QSignalSpy frame(FrameUpdate(), &TCoalescedUpdate::Due);
    const QByteArray before = Bytes(FDocument->Document());
    c.Gesture(*this);
    EXPECT_EQ(window.count() + frame.count(), 0) << c.Name << ": not before the turn is over";
    RunTurns();
    EXPECT_EQ(window.count(), c.Updates) << c.Name;
    EXPECT_EQ(told.count(), c.Updates) << c.Name;
    EXPECT_EQ(frame.count(), c.Updates) << c.Name;
    // What they show is the state after the gesture.
    EXPECT_EQ(Item("mmSave")->isEnabled(), FDocument->IsModified()) << c.Name;
    EXPECT_EQ(Item("mmSaveSelectionAs")->isEnabled(), FDocument->SelCount() > 0) << c.Name;
    EXPECT_EQ(Item("mmUndo")->isEnabled(), FDocument->Document().CanUndo()) << c.Name;
    EXPECT_EQ(Bytes(FDocument->Document()) != before, c.Edits) << c.Name;
  }
}

// A shortcut pressed in the same turn as the edit before it acts on the state that edit left:
// Ctrl+S right after the first typed digit saves it.
TEST_F(FrameStateUpdatesTest, AShortcutInTheSameTurnSeesTheEditBeforeIt) {
  FDialogs.SaveAnswers.push_back(FDir.filePath(QStringLiteral("unused.bin")));
  QTest::keyClicks(Hexed(), "f");
  QTest::keyClick(Hexed(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(FDocument->IsModified()) << "Ctrl+S did not save";
  EXPECT_EQ(ReadAll(FDocument->DocumentPath()), QByteArray("\xF0"
                                                           "123456789ABCDEFGHIJKLMNOPQRSTUV"));
}

}  // namespace
