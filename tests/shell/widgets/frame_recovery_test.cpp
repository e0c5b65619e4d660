// The frame's offer at start of what earlier sessions left unsaved: each recovery file of
// a program that is gone is asked about; Recover opens its edits, Discard removes the file,
// Ask next time keeps it; a file changed since is offered only as far as it can be.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <memory>

#include "document/engine/RecoveryRecord.h"
#include "document/engine/TRecoveryFolder.h"
#include "document/widgets/DocumentWindowFixture.h"
#include "shell/widgets/Twnd_hex_Main.h"

namespace {

using namespace quillontest;

// A process id that no process has any more.
int64_t GonePid() {
  // The child exits at once and waitpid below reaps it; until then a zombie would still hold the
  // id. _exit keeps the child from running the test program's exit handlers or flushing its copy
  // of the output buffers.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

class FrameRecoveryTest : public testing::Test {
 protected:
  void SetUp() override {
    FFrame = std::make_unique<Twnd_hex_Main>(FMessages, FDialogs);
    FFrame->resize(1000, 700);
    FFrame->show();
  }
  void TearDown() override {
    // A recovered document stays modified, so the mark is cleared here, while the frame and its
    // documents still exist; the members are destroyed after TearDown.
    for (Tmdi_hex_Editor* document : FFrame->Documents()) document->Document().SetModified(false);
  }
  QString MakeFile(const QString& Name, const QByteArray& Content) const {
    WriteAll(FDir.filePath(Name), Content);
    return FDir.filePath(Name);
  }
  // The record of a session that opened Path, typed over its first byte and died.
  TRecoveryRecord EditedFile(const QString& Path, bool References) const {
    THexViewedDocument doc;
    doc.LoadFromFile(Path.toStdString());
    doc.WriteByte(0, '#');
    // A limit of 0 gives a record that refers to the file for its unchanged bytes; 1 MiB, far
    // above the three bytes used here, gives one that holds them all itself.
    TRecoveryRecord record = RecoveryOf(doc, References ? 0 : int64_t(1) << 20);
    // Only a record whose owner no longer runs is asked about, so the record is given the id of
    // the finished child.
    record.OwnerPid = FGone;
    record.Title = "t";
    return record;
  }
  std::string Leave(const TRecoveryRecord& Record, const std::string& Name) const {
    FFolder.Write(Name, EncodeRecovery(Record));
    return Name;
  }
  bool Kept(const std::string& Name) const {
    return QFile::exists(QString::fromStdString(FFolder.FileOf(Name)));
  }

  // Declared first, so it is built before FFolder looks at the environment and destroyed after the
  // frame.
  TPrivateSettings FSettings;
  QTemporaryDir FDir;
  TScriptedMessages FMessages;
  TScriptedFileDialogs FDialogs;
  std::unique_ptr<Twnd_hex_Main> FFrame;
  const TRecoveryFolder FFolder = TRecoveryFolder::FromEnvironment();
  const int64_t FGone = GonePid();
};

TEST_F(FrameRecoveryTest, RecoverOpensTheEditsOverTheirFileDiscardRemovesLaterKeeps) {
  const QString path = MakeFile(QStringLiteral("a.bin"), "abc");
  const std::string recovered = Leave(EditedFile(path, true), "1-1.qrec");
  const std::string discarded = Leave(EditedFile(path, false), "1-2.qrec");
  const std::string later = Leave(EditedFile(path, false), "1-3.qrec");
  // The answers are used up in the order of the questions, which follows the names: 1-1 is
  // recovered, 1-2 discarded, 1-3 kept for later.
  FMessages.Answers = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
  FFrame->OfferRecovery();
  ASSERT_EQ(3, FMessages.Count(TMessageKind::mkQuestion));
  EXPECT_EQ(QStringLiteral("恢复对 %1 的未保存更改？").arg(path), FMessages.Shown[0].Text);
  ASSERT_EQ(1, FFrame->Documents().size());
  Tmdi_hex_Editor* window = FFrame->Documents().front();
  EXPECT_EQ(path, window->DocumentPath());
  // This record only refers to the file: "#" comes from the record and "bc" from the unchanged
  // a.bin.
  EXPECT_EQ("#bc", Bytes(window->Document()));
  EXPECT_TRUE(window->IsModified());
  EXPECT_EQ("abc", ReadAll(path)) << "nothing is written before Save";
  EXPECT_FALSE(Kept(recovered)) << "the window keeps its own file now";
  EXPECT_TRUE(QFile::exists(window->RecoveryFile()));
  EXPECT_FALSE(Kept(discarded));
  EXPECT_TRUE(Kept(later));
}

TEST_F(FrameRecoveryTest, AFileChangedSinceIsOfferedAsANewDocumentOnlyWhenTheRecordHoldsEveryByte) {
  const QString path = MakeFile(QStringLiteral("b.bin"), "abc");
  const std::string whole = Leave(EditedFile(path, false), "2-1.qrec");
  const std::string pieces = Leave(EditedFile(path, true), "2-2.qrec");
  // Must come after both records are made, since EditedFile loads the path. The file grows from 3
  // to 18 bytes, so references into it no longer fit.
  WriteAll(path, "changed by someone");
  FMessages.Answers = {QMessageBox::Yes, QMessageBox::Yes};
  FFrame->OfferRecovery();
  ASSERT_EQ(2, FMessages.Count(TMessageKind::mkQuestion));
  EXPECT_EQ(3, FMessages.Shown[0].Choices.size());
  EXPECT_EQ(2, FMessages.Shown[1].Choices.size()) << "only discard or keep";
  ASSERT_EQ(1, FFrame->Documents().size());
  Tmdi_hex_Editor* window = FFrame->Documents().front();
  // The recovered bytes get the path of a new document instead of b.bin, so they are not tied to a
  // file whose content has moved on.
  EXPECT_EQ(Tmdi_hex_Editor::NewDocumentPath(), window->DocumentPath());
  EXPECT_EQ("#bc", Bytes(window->Document()));
  EXPECT_EQ("changed by someone", ReadAll(path));
  EXPECT_FALSE(Kept(whole));
  EXPECT_TRUE(Kept(pieces)) << "an answer it does not offer keeps the file";
}

TEST_F(FrameRecoveryTest, RunningOwnersAndDamagedFilesAreLeftAlone) {
  const QString path = MakeFile(QStringLiteral("c.bin"), "abc");
  TRecoveryRecord mine = EditedFile(path, false);
  // An id can be given to a later process, so the start time goes with it. Both match this test
  // program, which makes the owner count as running.
  mine.OwnerPid = getpid();
  mine.OwnerStart = ProcessStartTime(getpid());
  const std::string running = Leave(mine, "3-1.qrec");
  std::string bytes = EncodeRecovery(EditedFile(path, false));
  // Flipping one bit in the middle leaves the length as it was, so the damage has to be noticed
  // from the content.
  bytes[bytes.size() / 2] ^= 1;
  FFolder.Write("3-2.qrec", bytes);
  FFrame->OfferRecovery();
  EXPECT_EQ(0, FMessages.Count(TMessageKind::mkQuestion));
  EXPECT_EQ(1, FMessages.Count(TMessageKind::mkWarning)) << "the damaged one is named";
  EXPECT_TRUE(Kept(running));
  EXPECT_TRUE(Kept("3-2.qrec"));
  EXPECT_TRUE(FFrame->Documents().isEmpty());
}

}  // namespace
