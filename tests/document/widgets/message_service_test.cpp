#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTimer>

#include "document/widgets/ScriptedServices.h"
#include "document/widgets/WidgetTestSupport.h"

TEST(MessageService, CaptionsAndKindsFollowTheBoxAsked) {
  quillontest::App();
  TScriptedMessages messages;
  messages.Answers = {QMessageBox::No};
  EXPECT_EQ(messages.AskYesNoCancel(QStringLiteral("Save?")), QMessageBox::No);
  EXPECT_EQ(messages.AskYesNoCancel(QStringLiteral("Again?"), QStringLiteral("Own")), QMessageBox::Cancel);
  messages.ShowWarning(QStringLiteral("w"));
  messages.ShowError(QStringLiteral("e"));
  ASSERT_EQ(messages.Shown.size(), 4u);
  EXPECT_EQ(messages.Shown[0].Caption, QStringLiteral("Confirmation"));
  EXPECT_EQ(messages.Shown[0].Text, QStringLiteral("Save?"));
  EXPECT_EQ(messages.Shown[1].Caption, QStringLiteral("Own"));
  EXPECT_EQ(messages.Shown[2].Kind, TMessageKind::mkWarning);
  EXPECT_EQ(messages.Shown[2].Caption, QStringLiteral("Warning"));
  EXPECT_EQ(messages.Shown[3].Kind, TMessageKind::mkError);
  EXPECT_EQ(messages.Shown[3].Caption, QStringLiteral("Error"));
}

// The real box: closing it without a button counts as Cancel, and Yes comes back as Yes.
TEST(MessageService, RealQuestionBoxAnswersTheButtonPressed) {
  quillontest::App();
  TMessageService messages;
  // The zero timer can't fire until the box runs its own event loop, and by then the box is
  // visible and can be found among the top-level widgets.
  auto press = [](QMessageBox::StandardButton Button) {
    QTimer::singleShot(0, [Button] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          // NoButton stands for closing the box without an answer.
          if (Button == QMessageBox::NoButton)
            box->reject();
          else
            box->button(Button)->click();
        }
    });
  };
  press(QMessageBox::Yes);
  EXPECT_EQ(messages.AskYesNoCancel(QStringLiteral("q")), QMessageBox::Yes);
  press(QMessageBox::NoButton);
  EXPECT_EQ(messages.AskYesNoCancel(QStringLiteral("q")), QMessageBox::Cancel);
}
