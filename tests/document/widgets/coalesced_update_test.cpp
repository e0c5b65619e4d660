// One update per turn of the event loop: requests in one turn give one Due once the turn is
// over; a key that may be a shortcut or a mouse press runs it before it reaches its target,
// typing and releases do not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "document/widgets/TCoalescedUpdate.h"
#include "document/widgets/WidgetTestSupport.h"

namespace {

using namespace quillontest;

// One turn is not enough where a Due asks for another update, since that one runs in a later turn.
// The extra turns also expose a Due that repeats when it should not.
void RunTurns() {
  for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
}

TEST(CoalescedUpdate, RequestsOfOneTurnGiveOneDueAfterIt) {
  App();
  TCoalescedUpdate update;
  QSignalSpy due(&update, &TCoalescedUpdate::Due);
  // Turns run before the first request show that creating an update does not by itself cause a
  // Due.
  RunTurns();
  EXPECT_EQ(due.count(), 0) << "nothing asked";
  for (int i = 0; i < 5; ++i) update.Request();
  EXPECT_TRUE(update.Pending());
  EXPECT_EQ(due.count(), 0) << "not before the turn is over";
  RunTurns();
  EXPECT_EQ(due.count(), 1);
  EXPECT_FALSE(update.Pending());
  RunTurns();
  EXPECT_EQ(due.count(), 1);
}

TEST(CoalescedUpdate, ARequestWhileDueRunsAsksOnceMore) {
  App();
  TCoalescedUpdate update;
  int runs = 0;
  QObject::connect(&update, &TCoalescedUpdate::Due, [&] {
    // Only the first run asks again. Without the condition every Due would request the next one
    // and the count would grow with each turn.
    if (++runs == 1) update.Request();
  });
  update.Request();
  // A single turn is run here on purpose: RunTurns would let the second Due through as well, and
  // the check for 1 would fail.
  QApplication::processEvents();
  EXPECT_EQ(runs, 1) << "not within the same update";
  RunTurns();
  EXPECT_EQ(runs, 2);
}

TEST(CoalescedUpdate, AnUpdateThatGoesTakesItsRequestWithIt) {
  App();
  bool ran = false;
  {
    // The inner scope destroys the update while its request is still waiting. The flag lives
    // outside it, so it can be read afterwards.
    TCoalescedUpdate update;
    QObject::connect(&update, &TCoalescedUpdate::Due, [&] { ran = true; });
    update.Request();
  }
  RunTurns();
  EXPECT_FALSE(ran);
}

// RunsBefore tells whether Due must already have run when Send returns, rather than in a later
// turn.
struct TInputCase {
  const char* Name;
  std::function<void(QWidget*)> Send;
  bool RunsBefore;
};

TEST(CoalescedUpdate, APossibleCommandSeesWhatTheEventsBeforeItChanged) {
  App();
  QLineEdit target;
  target.show();
  QApplication::setActiveWindow(&target);
  // The test stops here if the window does not become active, because the line edit could not have
  // the keyboard focus the key cases rely on.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&target));
  target.setFocus();
  // Shift alone still types a character, so it does not count as a command. Ctrl and Alt do, and
  // so do keys that type no text, such as F5 and Right.
  const TInputCase cases[] = {
      {"a typed character", [](QWidget* W) { QTest::keyClick(W, Qt::Key_A); }, false},
      {"a typed capital", [](QWidget* W) { QTest::keyClick(W, Qt::Key_A, Qt::ShiftModifier); }, false},
      {"a hex digit", [](QWidget* W) { QTest::keyClick(W, Qt::Key_7); }, false},
      {"Ctrl+S", [](QWidget* W) { QTest::keyClick(W, Qt::Key_S, Qt::ControlModifier); }, true},
      {"Alt+Backspace", [](QWidget* W) { QTest::keyClick(W, Qt::Key_Backspace, Qt::AltModifier); }, true},
      {"F5", [](QWidget* W) { QTest::keyClick(W, Qt::Key_F5); }, true},
      {"Right", [](QWidget* W) { QTest::keyClick(W, Qt::Key_Right); }, true},
      {"a mouse press", [](QWidget* W) { QTest::mousePress(W, Qt::LeftButton); }, true},
      {"a key release alone", [](QWidget* W) { QTest::keyRelease(W, Qt::Key_S, Qt::ControlModifier); },
       false},
      {"a mouse release alone", [](QWidget* W) { QTest::mouseRelease(W, Qt::LeftButton); }, false},
  };
  for (const TInputCase& c : cases) {
    TCoalescedUpdate update;
    QSignalSpy due(&update, &TCoalescedUpdate::Due);
    update.Request();
    c.Send(&target);
    // No turns are run between Send and this check, so a Due counted here was brought on by the
    // input itself. The later check shows that the early run used up the request and no second Due
    // follows.
    EXPECT_EQ(due.count(), c.RunsBefore ? 1 : 0) << c.Name;
    RunTurns();
    EXPECT_EQ(due.count(), 1) << c.Name << ": once in all";
  }
}

}  // namespace
