// A document window keeps a recovery file of its unsaved edits: written after a pause,
// gone once saved or closed on purpose, and when it cannot be written editing goes on
// with a word in the status bar. What it wrote puts the exact bytes back in a new window.
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>

#include "document/engine/RecoveryRecord.h"
#include "document/engine/TRecoveryFolder.h"
#include "document/widgets/DocumentWindowFixture.h"
#include "document/widgets/TRecoveryWriter.h"

namespace {

using namespace quillontest;

class TRecovery : public TDocumentWindowTest {
 protected:
  QString Folder() const { return QString::fromStdString(TRecoveryFolder::FromEnvironment().Path()); }
  bool WaitFor(const std::function<bool()>& Done) { return QTest::qWaitFor(Done, 8000); }
  TRecoveryRecord Written() const {
    const QFileInfo file(Window->RecoveryFile());
    return DecodeRecovery(ReadAll(file.filePath()).toStdString());
  }
};

TEST_F(TRecovery, EditsAreWrittenAfterAPauseAndTheFileGoesWithACleanSave) {
  const QString path = MakeFile(QStringLiteral("r.bin"), "recover me");
  Window->OpenFromFile(path);
  EXPECT_FALSE(QFile::exists(Window->RecoveryFile()));
  Type(0, 'R');
  Type(1, 'E');
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(Window->RecoveryFile()); }));
  EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser,
            QFileInfo(Window->RecoveryFile()).permissions());
  EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                QFile::ExeUser,
            QFileInfo(Folder()).permissions());
  const TRecoveryRecord record = Written();
  EXPECT_EQ(path.toStdString(), record.Path);
  EXPECT_EQ(Doc().FileStamp(), record.Stamp);
  EXPECT_EQ(getpid(), record.OwnerPid);

  // Put back in another window, the bytes are exactly the edited ones.
  auto other = NewWindow();
  ASSERT_TRUE(other->OpenRecovered(record, true));
  EXPECT_EQ("REcover me", Bytes(other->Document()));
  EXPECT_TRUE(other->IsModified());
  EXPECT_EQ(other->DocumentPath(), path);

  ASSERT_TRUE(Window->SaveToPath(path));
  EXPECT_FALSE(QFile::exists(Window->RecoveryFile())) << "nothing is unsaved";
  Type(2, 'X');
  Doc().Undo();
  Window->HexedChange();
  QTest::qWait(2000);
  EXPECT_FALSE(QFile::exists(Window->RecoveryFile())) << "undone back to the saved bytes";
}

TEST_F(TRecovery, ClosingOnPurposeRemovesTheFile) {
  const QString path = MakeFile(QStringLiteral("c.bin"), "close");
  Window->OpenFromFile(path);
  Type(0, 'C');
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(Window->RecoveryFile()); }));
  const QString file = Window->RecoveryFile();
  Messages.Answers = {QMessageBox::No};
  EXPECT_TRUE(Window->close());
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ("close", ReadAll(path));
}

TEST_F(TRecovery, ANewDocumentComesBackAsANewDocument) {
  Window->NewEmptyDocument();
  const uint8_t bytes[] = {0, 1, 2, 0xFF};
  Doc().InsertBuffer(bytes, 4, 0);
  Window->HexedChange();
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(Window->RecoveryFile()); }));
  const TRecoveryRecord record = Written();
  EXPECT_TRUE(record.Path.empty());
  EXPECT_EQ("<new>", record.Title);
  auto other = NewWindow();
  ASSERT_TRUE(other->OpenRecovered(record, false));
  EXPECT_EQ(QByteArray("\x00\x01\x02\xFF", 4), Bytes(other->Document()));
  EXPECT_EQ(Tmdi_hex_Editor::NewDocumentPath(), other->DocumentPath());
}

TEST_F(TRecovery, ARecoveryFileThatCannotBeWrittenLeavesEditingGoingWithAWord) {
  // Where the folder should be there is a file: nothing can be made below it.
  const QString state = QString::fromLocal8Bit(qgetenv("XDG_STATE_HOME"));
  ASSERT_TRUE(QDir().mkpath(state));
  WriteAll(state + QStringLiteral("/Quillon"), "in the way");
  const QString path = MakeFile(QStringLiteral("f.bin"), "full disk");
  Window->OpenFromFile(path);
  Type(0, 'F');
  ASSERT_TRUE(WaitFor([&] { return Window->Notice().contains(QStringLiteral("恢复文件")); }))
      << Window->Notice().toStdString();
  EXPECT_EQ(0, Messages.Count(TMessageKind::mkError)) << "no box in the way of typing";
  Type(1, 'U');
  EXPECT_EQ("FUll disk", Bytes(Doc()));
  ASSERT_TRUE(Window->SaveToPath(path));
  EXPECT_EQ("FUll disk", ReadAll(path));
}

}  // namespace

namespace {

using namespace quillontest;

// Typing that never pauses is still written, but never more often than the interval.
TEST(RecoveryWriter, EditsThatNeverPauseAreWrittenAtMostOncePerInterval) {
  TPrivateSettings settings;
  QTemporaryDir dir;
  THexViewedDocument doc;
  doc.NewDocument("<new>");
  TRecoveryWriter writer(doc, TRecoveryFolder((dir.path() + QStringLiteral("/recovery")).toStdString()),
                         nullptr, 300, 700);
  QSet<quint64> versions;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 2000) {
    const uint8_t byte = static_cast<uint8_t>(clock.elapsed());
    doc.InsertBuffer(&byte, 1, 0);
    writer.Changed();
    QTest::qWait(50);
    // Each write replaces the file by a new one.
    struct stat st {};
    if (::stat(QFile::encodeName(writer.FilePath()).constData(), &st) == 0) versions.insert(st.st_ino);
  }
  EXPECT_GE(versions.size(), 1) << "never written while the edits went on";
  EXPECT_LE(versions.size(), 2000 / 700 + 1);
  const TRecoveryRecord record = DecodeRecovery(ReadAll(writer.FilePath()).toStdString());
  EXPECT_LE(record.Size(), doc.Size());
  EXPECT_GT(record.Size(), 0);
}

// A pause writes, but a second pause soon after waits for the rest of the interval.
TEST(RecoveryWriter, PausesCloseTogetherStillWriteAtMostOncePerInterval) {
  TPrivateSettings settings;
  QTemporaryDir dir;
  THexViewedDocument doc;
  doc.NewDocument("<new>");
  TRecoveryWriter writer(doc, TRecoveryFolder((dir.path() + QStringLiteral("/recovery")).toStdString()),
                         nullptr, 100, 1500);
  const auto version = [&] {
    struct stat st {};
    return ::stat(QFile::encodeName(writer.FilePath()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  const uint8_t byte = 1;
  doc.InsertBuffer(&byte, 1, 0);
  writer.Changed();
  ASSERT_TRUE(QTest::qWaitFor([&] { return version() != 0; }, 5000));
  const ino_t first = version();
  doc.InsertBuffer(&byte, 1, 0);
  writer.Changed();
  QTest::qWait(400);
  EXPECT_EQ(first, version()) << "written again before the interval was over";
  EXPECT_TRUE(QTest::qWaitFor([&] { return version() != first; }, 5000))
      << "the second edit was never written";
  EXPECT_EQ(2, DecodeRecovery(ReadAll(writer.FilePath()).toStdString()).Size());
}

}  // namespace
