// The notepad: caret status in its tab, the yellow caret line, line numbers, dropped
// files, and loading and saving through its popup menu.
#include <QDropEvent>
#include <QMimeData>
#include <QTabBar>
#include <QUrl>

#include "document/widgets/DocumentWindowFixture.h"
#include "document/widgets/TNotepadMemo.h"

using namespace quillontest;

namespace {

// Finds the memo and its tab bar by object name, so renaming either widget makes these lookups
// return null.
class TNotepad : public TDocumentWindowTest {
 protected:
  TNotepadMemo* Memo() { return Window->findChild<TNotepadMemo*>(QStringLiteral("SynMemo")); }
  QString Tab() { return Window->findChild<QTabBar*>(QStringLiteral("tsText"))->tabText(0); }
};

TEST_F(TNotepad, TheTabShowsTheCaretStatus) {
  EXPECT_EQ(Tab(), QStringLiteral("<无文本>"));
  // An empty memo has no current line, hence -1 and no yellow bar.
  EXPECT_EQ(Memo()->NotepadLine(), -1);
  EXPECT_TRUE(Memo()->extraSelections().isEmpty());
  Memo()->setPlainText(QStringLiteral("first\nsecond line\n中文"));
  QTextCursor c = Memo()->textCursor();
  c.setPosition(8);  // "co" of "second"
  Memo()->setTextCursor(c);
  EXPECT_EQ(Tab(), QStringLiteral(" Line: 2   Col: 3   Lines: 3   Char: 63   Sel: 0 "));
  EXPECT_EQ(Memo()->NotepadLine(), 1);
  ASSERT_EQ(Memo()->extraSelections().size(), 1);
  EXPECT_EQ(Memo()->extraSelections()[0].format.background().color(), QColor(Qt::yellow));

  c.setPosition(18);  // before 中
  c.setPosition(20, QTextCursor::KeepAnchor);
  Memo()->setTextCursor(c);
  EXPECT_EQ(Tab(), QStringLiteral(" Line: 3   Col: 3   Lines: 3   Char: 00   Sel: 2 "));
  c.setPosition(18);
  Memo()->setTextCursor(c);
  EXPECT_EQ(Tab(), QStringLiteral(" Line: 3   Col: 1   Lines: 3   Char: 4E2D   Sel: 0 "));
  // The line break at position 5 isn't reported as a character: the code is 00, as at the end of
  // the text.
  c.setPosition(5);  // end of the first line
  Memo()->setTextCursor(c);
  EXPECT_EQ(Tab(), QStringLiteral(" Line: 1   Col: 6   Lines: 3   Char: 00   Sel: 0 "));
}

TEST_F(TNotepad, DroppedFilesAreAppendedInOrder) {
  const QString a = MakeFile(QStringLiteral("a.txt"), "alpha\r\nbeta\n");
  const QString b = MakeFile(QStringLiteral("b.txt"), "gamma");
  Memo()->setPlainText(QStringLiteral("start"));
  Window->resize(800, 600);
  Window->show();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
  // Sends the enter and drop events by hand. They go to the viewport, since that is the widget of
  // a scroll area that receives drags.
  auto dropOn = [&](QWidget* Target) {
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &drop);
  };
  // A break is added after "start", which has none, but not after a.txt, which ends with its own.
  // The CR LF pair becomes a single break.
  dropOn(Memo()->viewport());
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("start\nalpha\nbeta\ngamma"));

  // A file that can't be read gives one error and leaves the text as it was.
  data.setUrls({QUrl::fromLocalFile(PathOf(QStringLiteral("gone.txt")))});
  dropOn(Memo()->viewport());
  EXPECT_EQ(Messages.Count(TMessageKind::mkError), 1);
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("start\nalpha\nbeta\ngamma"));
}

TEST_F(TNotepad, LoadAndSaveThroughThePopup) {
  const QString source = MakeFile(QStringLiteral("in.txt"), "one\r\ntwo\n");
  const QString target = PathOf(QStringLiteral("out.txt"));
  Memo()->setPlainText(QStringLiteral("old"));
  Dialogs.OpenAnswers = {{source}};
  Item("mmOpenFile")->trigger();
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("one\ntwo\n"));
  // One undo brings back the whole old text, so the load has to be a single edit that keeps the
  // undo history.
  Memo()->undo();  // loading can be taken back
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("old"));
  Memo()->setPlainText(QStringLiteral("x\n  "));
  // setPlainText clears the undo history. Inserting "y" through the cursor creates the step that
  // enables tmUndo further down.
  Memo()->moveCursor(QTextCursor::End);
  Memo()->insertPlainText(QStringLiteral("y"));
  Dialogs.SaveAnswers = {target};
  Item("mmSavetoFile")->trigger();
  // The indent is kept, and the file ends with a line break that the memo doesn't have.
  EXPECT_EQ(ReadAll(target), QByteArray("x\n  y\n"));

  // The popup's states follow the memo.
  Window->TextMenu()->popup(QPoint(0, 0));
  EXPECT_TRUE(Item("tmUndo")->isEnabled());
  EXPECT_FALSE(Item("tmCopy")->isEnabled());
  Window->TextMenu()->hide();
  Memo()->selectAll();
  // The menu is opened again because its states are checked only after a popup, here with
  // everything selected.
  Window->TextMenu()->popup(QPoint(0, 0));
  EXPECT_TRUE(Item("tmCopy")->isEnabled());
  EXPECT_TRUE(Item("tmCut")->isEnabled());
  Window->TextMenu()->hide();
}

TEST_F(TNotepad, EnterKeepsTheIndentAndTabTypesSpaces) {
  Window->show();
  Memo()->setFocus();
  Memo()->setPlainText(QStringLiteral("    code   "));
  Memo()->moveCursor(QTextCursor::End);
  // Enter drops the three blanks after "code" and repeats the indent of four. After "x" the caret
  // is at column 5, and Tab fills with three spaces up to 8.
  QTest::keyClick(Memo(), Qt::Key_Return);
  QTest::keyClicks(Memo(), QStringLiteral("x"));
  QTest::keyClick(Memo(), Qt::Key_Tab);
  QTest::keyClicks(Memo(), QStringLiteral("y"));
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("    code\n    x   y"));
  // Enter, "x", Tab and "y" take at most four undo steps. The trailing blanks come back too, so
  // their removal can be undone along with the break.
  for (int i = 0; i < 4; ++i) Memo()->undo();
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("    code   "));
  EXPECT_GT(Memo()->GutterWidth(), 0);
}

}  // namespace
