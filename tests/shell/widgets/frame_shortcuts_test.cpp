// Every shortcut of the menus pressed while the hex view has the focus, which is where a
// user's hands are: each must reach its command (Ctrl+I used to do nothing there).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <set>

#include "document/widgets/ScriptedServices.h"
#include "document/widgets/Tmdi_hex_Editor.h"
#include "document/widgets/WidgetTestSupport.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/widgets/THexEditorEx.h"
#include "shell/widgets/Twnd_hex_Main.h"

namespace {

struct TShortcutCase {
  const char* Action;
  QKeySequence Keys;
};

const TShortcutCase Cases[] = {
    // the frame's File menu
    {"mmConnect", QKeySequence(Qt::CTRL | Qt::Key_O)},
    {"mmSave", QKeySequence(Qt::CTRL | Qt::Key_S)},
    {"mmprint", QKeySequence(Qt::CTRL | Qt::Key_P)},
    {"mmRefresh", QKeySequence(Qt::Key_F5)},
    // the document window's Edit menu
    {"mmUndo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
    {"mmUndo", QKeySequence(Qt::ALT | Qt::Key_Backspace)},
    {"mmRedo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
    {"mmRedo", QKeySequence(Qt::CTRL | Qt::Key_Y)},
    {"mmFind", QKeySequence(Qt::CTRL | Qt::Key_F)},
    {"mmFindnext", QKeySequence(Qt::Key_F3)},
    {"mmFindprevious", QKeySequence(Qt::SHIFT | Qt::Key_F3)},
    {"mmReplace", QKeySequence(Qt::CTRL | Qt::Key_R)},
    {"mmGoto", QKeySequence(Qt::CTRL | Qt::Key_G)},
    // the Tools menu
    {"mmInterpreter", QKeySequence(Qt::CTRL | Qt::Key_I)},
    {"mmNextDifference", QKeySequence(Qt::Key_F6)},
    {"mmPrevDifference", QKeySequence(Qt::SHIFT | Qt::Key_F6)},
};

class FrameShortcutsTest : public testing::Test {
 protected:
  void SetUp() override {
    FFrame = std::make_unique<Twnd_hex_Main>(FMessages, FDialogs);
    FFrame->resize(1000, 700);
    FFrame->show();
    const QString first = MakeFile(QStringLiteral("a.bin")), second = MakeFile(QStringLiteral("b.bin"));
    FFrame->OpenFiles({second, first});
    QList<Tmdi_hex_Editor*> documents = FFrame->Documents();
    ASSERT_EQ(documents.size(), 2);
    FDocument = FFrame->ActiveDocument();
    ASSERT_NE(FDocument, nullptr);
    for (Tmdi_hex_Editor* other : documents)
      if (other != FDocument) FDocument->StartCompare(*other);
    // Something to undo and to redo, something selected: every command has what it needs.
    const uint8_t byte = 0x42;
    FDocument->Document().ChangeBytes(0, &byte, 1);
    FDocument->Document().ChangeBytes(1, &byte, 1);
    FDocument->Document().Undo();
    FDocument->Document().SelectRange(0, 15);
    FDocument->HexedChange();
    QApplication::setActiveWindow(FFrame.get());
    FDocument->Hexed()->setFocus();
    QApplication::processEvents();
  }
  QString MakeFile(const QString& Name) {
    QFile file(FDir.filePath(Name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(256, Name.at(0).toLatin1()));
    return file.fileName();
  }
  // The document window's action of that name, else the frame's.
  QAction* Action(const char* Name) const {
    const QString name = QString::fromLatin1(Name);
    if (auto* action = FDocument->findChild<QAction*>(name)) return action;
    return FFrame->findChild<QAction*>(name);
  }

  quillontest::TPrivateSettings FSettings;
  QTemporaryDir FDir;
  TScriptedMessages FMessages;
  TScriptedFileDialogs FDialogs;
  std::unique_ptr<Twnd_hex_Main> FFrame;
  Tmdi_hex_Editor* FDocument = nullptr;
};

TEST_F(FrameShortcutsTest, EveryMenuShortcutWorksFromTheHexView) {
  for (const TShortcutCase& c : Cases) {
    QAction* action = Action(c.Action);
    ASSERT_NE(action, nullptr) << c.Action;
    ASSERT_TRUE(action->isEnabled()) << c.Action;
    // Only whether the key reaches the command: what the command does (a dialog, say) is
    // tested with the command.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QSignalSpy triggered(action, &QAction::triggered);
    FDocument->Hexed()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), FDocument->Hexed()) << c.Action;
    QTest::keySequence(FDocument->Hexed(), c.Keys);
    EXPECT_EQ(triggered.count(), 1) << c.Action << " " << c.Keys.toString().toStdString();
  }
}

// A shortcut added to a menu later is added to the table above too.
TEST_F(FrameShortcutsTest, TheTableHoldsEveryShortcutOfTheMenus) {
  std::set<std::pair<QString, QString>> listed;
  for (const TShortcutCase& c : Cases) listed.insert({QString::fromLatin1(c.Action), c.Keys.toString()});
  for (QAction* action : FFrame->findChildren<QAction*>()) {
    if (action->objectName().isEmpty()) continue;
    for (const QKeySequence& keys : action->shortcuts())
      EXPECT_TRUE(listed.count({action->objectName(), keys.toString()}))
          << action->objectName().toStdString() << " " << keys.toString().toStdString();
  }
}

}  // namespace
