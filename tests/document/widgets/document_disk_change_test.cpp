// Another program changes the file of an open document: an unmodified document is read
// again in place, a modified one asks once (reload / keep / save elsewhere), a save over a
// changed file the user was not asked about asks first, and our own saves are no change.
// The window's own watch notices; the tests only wait for it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStatusBar>
#include <cstdio>

#include "document/widgets/DocumentWindowFixture.h"
#include "hexview/engine/THexBookmark.h"
#include "hexview/widgets/THexEditorEx.h"

namespace {

using namespace quillontest;

class TDiskChange : public TDocumentWindowTest {
 protected:
  // What other programs do to a file.
  enum TWay { wRewriteInPlace, wRenameOver };
  // SetTime: a time of its own, so that a write in the same clock tick as the load still
  // shows; without it only the write itself tells (and the size, which tests then change).
  void OtherProgramWrites(const QString& Path, const QByteArray& Bytes, TWay Way, bool SetTime = true) {
    if (Way == wRenameOver) {
      const QString temp = Path + QStringLiteral(".new");
      WriteAll(temp, Bytes);
      ASSERT_EQ(0, std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(Path).constData()));
    } else {
      WriteAll(Path, Bytes);
    }
    if (!SetTime) return;
    const timespec times[2] = {{++FClock, 0}, {FClock, 0}};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, QFile::encodeName(Path).constData(), times, 0));
  }
  int Questions() const { return Messages.Count(TMessageKind::mkQuestion); }
  bool WaitFor(const std::function<bool()>& Done) { return QTest::qWaitFor(Done, 5000); }
  time_t FClock = 1000000;
};

TEST_F(TDiskChange, AnUnmodifiedDocumentIsReadAgainKeepingCaretAndTheBookmarksThatFit) {
  for (const TWay way : {wRewriteInPlace, wRenameOver}) {
    const QString path = MakeFile(QStringLiteral("a.bin"), QByteArray(64, 'a'));
    Window->OpenFromFile(path);
    Doc().SetCaret(40, false);
    Doc().ToggleBookmark(1, 50, false);
    Doc().ToggleBookmark(2, 20, true);
    OtherProgramWrites(path, QByteArray(45, 'b'), way);
    ASSERT_TRUE(WaitFor([&] { return Bytes(Doc()) == QByteArray(45, 'b'); })) << "way " << way;
    EXPECT_FALSE(Doc().Modified());
    EXPECT_EQ(40, Doc().CaretPos());
    EXPECT_EQ(-1, Doc().Bookmark(1).Position) << "past the new end";
    EXPECT_EQ((THexBookmark{20, true}), Doc().Bookmark(2));
    EXPECT_TRUE(Window->Notice().contains(QStringLiteral("已重新载入"))) << Window->Notice().toStdString();
    EXPECT_EQ(0, Questions());
    // The watch follows the file that stands at the name now.
    OtherProgramWrites(path, QByteArray(3, 'c'), wRewriteInPlace);
    ASSERT_TRUE(WaitFor([&] { return Bytes(Doc()) == QByteArray(3, 'c'); })) << "way " << way;
    EXPECT_EQ(2, Doc().CaretPos());
  }
}

TEST_F(TDiskChange, AModifiedDocumentAsksOnceAndEachAnswerKeepsSomebodysBytes) {
  struct TCase {
    QMessageBox::StandardButton Answer;
    TWay Way;
    QByteArray WantShown, WantOnDisk, WantCopy;
  } cases[] = {
      // Keep mine: Save then writes over the other program's bytes without asking again.
      {QMessageBox::No, wRenameOver, "Xheirs", "Xheirs", ""},
      {QMessageBox::No, wRewriteInPlace, "Xheirs", "Xheirs", ""},
      // Reload: the other program's bytes, the edit is dropped.
      {QMessageBox::Yes, wRenameOver, "other", "other", ""},
      // Save mine elsewhere: the changed file stays theirs, the window moves to the copy.
      {QMessageBox::Save, wRewriteInPlace, "Xheirs", "other", "Xheirs"},
  };
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(n);
    const QString path = MakeFile(QStringLiteral("m%1.bin").arg(n), "theirs");
    const QString copy = PathOf(QStringLiteral("copy%1.bin").arg(n++));
    Window->OpenFromFile(path);
    Type(0, 'X');
    const int asked = Questions();
    Messages.Answers = {c.Answer};
    Dialogs.SaveAnswers = {copy};
    OtherProgramWrites(path, "other", c.Way);
    ASSERT_TRUE(WaitFor([&] { return Questions() == asked + 1; }));
    EXPECT_TRUE(Messages.Shown.back().Text.contains(path));
    EXPECT_EQ(3, Messages.Shown.back().Choices.size());
    QTest::qWait(400);
    EXPECT_EQ(asked + 1, Questions()) << "asked once";
    EXPECT_EQ(c.WantShown, Bytes(Doc()));
    if (c.Answer == QMessageBox::No) {
      ASSERT_TRUE(Window->SaveToPath(Window->DocumentPath()));
      EXPECT_EQ(asked + 1, Questions()) << "the user was asked already";
      EXPECT_EQ(c.WantOnDisk, ReadAll(path));
    } else {
      EXPECT_EQ(c.WantOnDisk, ReadAll(path));
    }
    if (!c.WantCopy.isEmpty()) {
      EXPECT_EQ(c.WantCopy, ReadAll(copy));
      EXPECT_EQ(copy, Window->DocumentPath());
      EXPECT_FALSE(Doc().Modified());
    }
  }
}

TEST_F(TDiskChange, KeptEditsOverAFileReadOnDemandStillHearOfTheFileThatReplacedIt) {
  // Large enough to be read on demand, so the document holds the replaced file open.
  const QString path = PathOf(QStringLiteral("big.bin"));
  {
    QFile big(path);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(THexDocument::WholeLoadLimit + 10));
  }
  Window->OpenFromFile(path);
  ASSERT_TRUE(Doc().ReadsFileOnDemand());
  Type(0, 'K');
  Messages.Answers = {QMessageBox::No, QMessageBox::No};
  OtherProgramWrites(path, "first", wRenameOver);
  ASSERT_TRUE(WaitFor([&] { return Questions() == 1; }));
  EXPECT_EQ(THexDocument::WholeLoadLimit + 10, Doc().Size()) << "kept, reading the old file";
  QTest::qWait(600);
  ASSERT_EQ(1, Questions());
  // Only the write itself: the folder's watch hears of names and times, not of contents.
  OtherProgramWrites(path, "second", wRewriteInPlace, false);
  EXPECT_TRUE(WaitFor([&] { return Questions() == 2; })) << "the new file is watched too";
}

TEST_F(TDiskChange, EditsOverAnOnDemandFileWrittenIntoAreNeverMixedWithTheOtherProgramsBytes) {
  const QString path = PathOf(QStringLiteral("rewritten.bin"));
  const qint64 far = THexDocument::WholeLoadLimit + 5;
  {
    QFile big(path);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(far + 10));
    ASSERT_TRUE(big.seek(far));
    big.write("a", 1);
  }
  Window->resize(800, 600);
  Window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  Window->OpenFromFile(path);
  Type(0, 'K');
  Messages.Answers = {QMessageBox::No};
  {
    QFile other(path);
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    ASSERT_TRUE(other.seek(far));
    other.write("Z", 1);
  }
  const timespec times[2] = {{++FClock, 0}, {FClock, 0}};
  ASSERT_EQ(0, ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0));
  ASSERT_TRUE(WaitFor([&] { return Questions() == 1; }));
  EXPECT_TRUE(Messages.Shown.back().Text.contains(QStringLiteral("无法保留")));
  // Not now: the bytes the file no longer holds are refused, not shown as the document's,
  // and the inspector and the view live with that.
  Doc().SetCaret(far, false);
  Window->HexedChange();
  QTest::qWait(100);
  Window->Hexed()->viewport()->repaint();
  QTest::qWait(200);
  uint8_t byte = 0;
  EXPECT_THROW(Doc().Read(far, &byte, 1), EFileChanged);
  // Writing over the file anyway cannot take the other program's byte for ours.
  Messages.Answers = {QMessageBox::Yes};
  EXPECT_FALSE(Window->SaveToPath(path));
  EXPECT_EQ(QByteArray("Z"), ReadAll(path).mid(far, 1));
  EXPECT_TRUE(Doc().Modified());
}

TEST_F(TDiskChange, SaveAsksBeforeWritingOverAChangeTheUserWasNotAskedAbout) {
  const QString path = MakeFile(QStringLiteral("s.bin"), "theirs");
  Window->OpenFromFile(path);
  Type(0, 'X');
  // Saved before the watch had its say: the save itself notices.
  OtherProgramWrites(path, "other", wRewriteInPlace);
  Messages.Answers = {QMessageBox::No};
  EXPECT_FALSE(Window->SaveToPath(path));
  ASSERT_EQ(1, Questions());
  EXPECT_TRUE(Messages.Shown.back().Text.contains(QStringLiteral("已被另一个程序更改")));
  EXPECT_EQ("other", ReadAll(path));
  EXPECT_TRUE(Doc().Modified());
  Messages.Answers = {QMessageBox::Yes};
  EXPECT_TRUE(Window->SaveToPath(path));
  EXPECT_EQ("Xheirs", ReadAll(path));
}

TEST_F(TDiskChange, OurOwnSavesAndACopyElsewhereAreNoChange) {
  const QString path = MakeFile(QStringLiteral("o.bin"), "mine");
  Window->OpenFromFile(path);
  Type(0, 'M');
  ASSERT_TRUE(Window->SaveToPath(PathOf(QStringLiteral("elsewhere.bin"))));
  // The copy lands in the watched folder; the document still stands for its own file.
  QTest::qWait(600);
  EXPECT_EQ(0, Questions());
  ASSERT_TRUE(Window->SaveToPath(path));
  Type(1, 'I');
  ASSERT_TRUE(Window->SaveToPath(path));
  QTest::qWait(600);
  Window->CheckDiskFile();
  EXPECT_EQ(0, Questions());
  EXPECT_FALSE(Window->Notice().contains(QStringLiteral("已重新载入")));
  EXPECT_EQ("MIne", Bytes(Doc()));
}

TEST_F(TDiskChange, AFileDeletedUnderADocumentIsToldAndSaveWritesItAnew) {
  const QString path = MakeFile(QStringLiteral("d.bin"), "gone");
  Window->OpenFromFile(path);
  Type(0, 'G');
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(WaitFor([&] { return Window->Notice().contains(QStringLiteral("删除")); }));
  EXPECT_EQ(0, Questions());
  EXPECT_EQ("Gone", Bytes(Doc()));
  ASSERT_TRUE(Window->SaveToPath(path));
  EXPECT_EQ("Gone", ReadAll(path));
}

}  // namespace
