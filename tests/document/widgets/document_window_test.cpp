// Loading, saving, closing and refreshing a document window.
#include <QBuffer>
#include <QCloseEvent>
#include <QFileInfo>
#include <QImage>
#include <cstdio>

#include "document/PeImageBuilder.h"
#include "document/widgets/DocumentWindowFixture.h"

using namespace quillontest;

namespace {

using TWindow = TDocumentWindowTest;

// The name holds a space, so the title check shows that the whole file name is taken. The title
// has the name alone, while PathPanel has the full path.
TEST_F(TWindow, OpenShowsTheFileItsNameAndItsType) {
  const QString path = MakeFile(QStringLiteral("two words.txt"), "hello\n");
  Window->OpenFromFile(path);
  EXPECT_EQ(Window->DocumentPath(), path);
  EXPECT_EQ(Window->SourceKind(), skFile);
  EXPECT_TRUE(Window->HasFile());
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("two words.txt"));
  EXPECT_EQ(Panel("PathPanel"), path);
  EXPECT_EQ(Panel("ModifiedPanel"), QString());
  EXPECT_FALSE(Panel("FileLabel").isEmpty());
  EXPECT_EQ(Bytes(Doc()), QByteArray("hello\n"));
  EXPECT_FALSE(Window->IsModified());

  // The same panel was empty after loading, so this one typed byte is what turns the mark on.
  Type(0, 'J');
  EXPECT_EQ(Panel("ModifiedPanel"), QStringLiteral("Modified"));
}

TEST_F(TWindow, AProgramShowsItsOwnIconDescriptionVersionAndCopyright) {
  using namespace pefixture;
  QImage red(32, 32, QImage::Format_ARGB32);
  red.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // The buffer writes straight into png, so the encoded icon is ready there for the resource
  // below.
  red.save(&buffer, "PNG");
  // An icon group starts with three 16-bit words: reserved 0, type 1 for icons, and the number of
  // entries, here 1.
  TBytes group(6, 0);
  Put16(group, 2, 1), Put16(group, 4, 1);
  // The entry gives width 32, height 32, no palette, a reserved byte, 1 plane and 32 bits per
  // pixel. The image size (4 bytes) and the icon's id (2 bytes) follow, which makes 14 bytes after
  // the 6 of the header.
  const TBytes entry = {32, 32, 0, 0, 1, 0, 32, 0};
  group.insert(group.end(), entry.begin(), entry.end());
  Put32(group, group.size(), static_cast<uint32_t>(png.size()));
  // This id has to equal that of the icon resource below, {3, 5, ...}: the group names its image
  // only by it.
  Put16(group, group.size(), 5);
  TVersionSpec version;
  // Value 2 is the prerelease flag of a Windows version resource, and the label is expected to end
  // its version line with BETA.
  version.Flags = 2;
  version.Strings = {{"FileDescription", "Quillon Sample"}, {"LegalCopyright", "(c) Tarvik"}};
  // Resource types 3, 14 and 16 are icon, icon group and version information.
  const TBytes image = Image(std::vector<TResource>{
      {3, 5, TBytes(png.begin(), png.end())}, {14, 1, group}, {16, 1, VersionBlock(version)}});
  const QString path =
      MakeFile(QStringLiteral("tool.exe"),
               QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<int>(image.size())));
  Window->OpenFromFile(path);
  EXPECT_EQ(Panel("FileLabel"), QStringLiteral("Quillon Sample\n4.1.2.0 BETA\n(c) Tarvik"));
  const QPixmap icon = Window->findChild<QLabel*>(QStringLiteral("FileIcon"))->pixmap();
  // A null pixmap gives a null image with no pixel to read, so the test stops here rather than go
  // on.
  ASSERT_FALSE(icon.isNull());
  // The centre of a 32 by 32 image is well away from its edges. The check needs an icon at least
  // 17 pixels wide and high.
  EXPECT_EQ(icon.toImage().pixelColor(16, 16), QColor(Qt::red));
}

// The window takes a path only once its file is loaded: a Save can never reach a file the
// window did not read.
TEST_F(TWindow, AFileThatCannotBeReadRaisesAndTheWindowTakesNoPath) {
  EXPECT_THROW(Window->OpenFromFile(PathOf(QStringLiteral("missing"))), std::exception);
  EXPECT_EQ(Window->DocumentPath(), QStringLiteral("<new>"));
  EXPECT_FALSE(Window->HasFile());
  EXPECT_EQ(Doc().DataSize(), 0);
}

TEST_F(TWindow, NewDocumentsAreNamedNewAndHaveNoFile) {
  // A document without a file still reports skFile as its source, so HasFile is what tells the two
  // cases apart.
  Window->NewEmptyDocument();
  EXPECT_EQ(Window->DocumentPath(), QStringLiteral("<new>"));
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("<new>"));
  EXPECT_EQ(Panel("PathPanel"), QStringLiteral("<new>"));
  EXPECT_EQ(Window->SourceKind(), skFile);
  EXPECT_FALSE(Window->HasFile());
  // With no file there is nothing to reload: the call returns false and shows neither a question
  // nor an error.
  EXPECT_FALSE(Window->RefreshDocument());
  EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(TWindow, SaveWritesTheFileAndKeepsABackup) {
  const QString path = MakeFile(QStringLiteral("a.bin"), "ABCD");
  Window->OpenFromFile(path);
  // Type overwrites and does not insert: "ABCD" becomes "AxCD" and keeps its four bytes.
  Type(1, 'x');
  ASSERT_TRUE(Window->SaveToPath(path));
  EXPECT_EQ(ReadAll(path), QByteArray("AxCD"));
  // The backup holds what was on disk before the save, not the bytes just written.
  EXPECT_EQ(ReadAll(path + QStringLiteral(".bak")), QByteArray("ABCD"));
  EXPECT_FALSE(Window->IsModified());
  EXPECT_EQ(Panel("ModifiedPanel"), QString());
  // A successful save also empties the undo list, so the edit can no longer be taken back.
  EXPECT_FALSE(Doc().CanUndo());
}

TEST_F(TWindow, SaveAsWritesACopyAndTheDocumentStaysWithItsFile) {
  const QString path = MakeFile(QStringLiteral("a.bin"), "ABCD");
  const QString copy = PathOf(QStringLiteral("copy.bin"));
  Window->OpenFromFile(path);
  Type(0, 'Z');
  ASSERT_TRUE(Window->SaveToPath(copy));
  EXPECT_EQ(ReadAll(copy), QByteArray("ZBCD"));
  EXPECT_EQ(ReadAll(path), QByteArray("ABCD"));
  EXPECT_EQ(Window->DocumentPath(), path);
  EXPECT_EQ(QString::fromStdString(Doc().FileName()), path);
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("a.bin"));
  // After saving elsewhere the panel shows the document's own path first and the copy's path
  // behind it. The next edit brings back the path alone.
  EXPECT_TRUE(Panel("PathPanel").contains(copy)) << Panel("PathPanel").toStdString();
  EXPECT_TRUE(Panel("PathPanel").startsWith(path));

  // A later save goes to the document's own file, with its backup.
  Type(1, 'Y');
  EXPECT_EQ(Panel("PathPanel"), path);
  ASSERT_TRUE(Window->SaveToPath(Window->DocumentPath()));
  // The Z typed before the copy was written is still in the document, so both edits arrive here.
  // The backup is the untouched "ABCD" because the copy never wrote to this file.
  EXPECT_EQ(ReadAll(path), QByteArray("ZYCD"));
  EXPECT_EQ(ReadAll(path + QStringLiteral(".bak")), QByteArray("ABCD"));
}

TEST_F(TWindow, SaveAsksBeforeWritingOverAFileThatReplacedTheOpenedOne) {
  const QString path = MakeFile(QStringLiteral("a.bin"), "ABCD");
  Window->OpenFromFile(path);
  Type(0, 'Q');
  // Another program puts a new file at the name, as an editor saving by renaming does.
  const QString other = MakeFile(QStringLiteral("other.bin"), "NEWER");
  // The rename puts a different file under the same name, which is more than new content in the
  // opened one. A result of 0 means it worked; without it the rest would test nothing.
  ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);

  Messages.Answers = {QMessageBox::No};
  EXPECT_FALSE(Window->SaveToPath(path));
  // The assertion guards the back() calls below, which must not run on an empty list.
  ASSERT_EQ(Messages.Shown.size(), 1u);
  EXPECT_EQ(Messages.Shown.back().Kind, TMessageKind::mkQuestion);
  EXPECT_TRUE(Messages.Shown.back().Text.startsWith(path)) << Messages.Shown.back().Text.toStdString();
  EXPECT_EQ(ReadAll(path), QByteArray("NEWER"));
  // The question comes before anything is written: after No there is no backup, and the other
  // program's bytes are intact.
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak")));
  EXPECT_TRUE(Window->IsModified());

  Messages.Answers = {QMessageBox::Yes};
  EXPECT_TRUE(Window->SaveToPath(path));
  EXPECT_EQ(ReadAll(path), QByteArray("QBCD"));
  // The backup is taken from the file now on disk, "NEWER", and not from the "ABCD" that was
  // loaded.
  EXPECT_EQ(ReadAll(path + QStringLiteral(".bak")), QByteArray("NEWER"));
  // From now on the saved file is the one the window knows: no more questions.
  Type(1, 'R');
  EXPECT_TRUE(Window->SaveToPath(path));
  // Two is the total for the whole test, one No and one Yes, so the last save added no question.
  EXPECT_EQ(Messages.Shown.size(), 2u);
  EXPECT_EQ(ReadAll(path), QByteArray("QRCD"));
}

TEST_F(TWindow, ASaveAsCopyKeepsTheWindowBoundToItsOwnFile) {
  const QString path = MakeFile(QStringLiteral("a.bin"), "ABCD");
  Window->OpenFromFile(path);
  Type(0, 'Z');
  ASSERT_TRUE(Window->SaveToPath(PathOf(QStringLiteral("copy.bin"))));
  Type(1, 'Y');
  // The copy is not the opened file, so saving to the file itself asks nothing.
  EXPECT_TRUE(Window->SaveToPath(path));
  EXPECT_TRUE(Messages.Shown.empty());
  EXPECT_EQ(ReadAll(path), QByteArray("ZYCD"));
}

TEST_F(TWindow, AFailedSaveShowsWhyAndKeepsTheChanges) {
  const QString path = MakeFile(QStringLiteral("a.bin"), "ABCD");
  Window->OpenFromFile(path);
  Type(0, 'Q');
  // The folder does not exist, so the file cannot be created and the save fails.
  EXPECT_FALSE(Window->SaveToPath(PathOf(QStringLiteral("no/such/folder/x.bin"))));
  ASSERT_EQ(Messages.Count(TMessageKind::mkError), 1);
  EXPECT_TRUE(Window->IsModified());
  // Unlike a successful save, a failed one leaves the undo list in place along with the modified
  // mark.
  EXPECT_TRUE(Doc().CanUndo());
  EXPECT_EQ(Bytes(Doc()), QByteArray("QBCD"));
  EXPECT_EQ(ReadAll(path), QByteArray("ABCD"));
}

TEST_F(TWindow, ConfirmSaveAnswers) {
  const QString path = MakeFile(QStringLiteral("a.bin"), "ABCD");
  Window->OpenFromFile(path);
  // True tells the caller to go on: there was nothing to save, the user chose No, or the save
  // worked. Cancel or a failed save gives false.
  EXPECT_TRUE(Window->ConfirmSave());  // nothing to save: no question
  EXPECT_TRUE(Messages.Shown.empty());

  Type(0, '1');
  Messages.Answers = {QMessageBox::Cancel};
  EXPECT_FALSE(Window->ConfirmSave());
  ASSERT_EQ(Messages.Shown.size(), 1u);
  EXPECT_EQ(Messages.Shown[0].Text, QStringLiteral("将更改保存到文件 %1？").arg(path));
  EXPECT_EQ(Messages.Shown[0].Caption, QStringLiteral("Confirmation"));
  EXPECT_TRUE(Window->IsModified());

  Messages.Answers = {QMessageBox::No};
  EXPECT_TRUE(Window->ConfirmSave());
  EXPECT_EQ(ReadAll(path), QByteArray("ABCD"));
  // No only lets the caller proceed. The document stays modified, which is why the next call asks
  // again.
  EXPECT_TRUE(Window->IsModified());

  Messages.Answers = {QMessageBox::Yes};
  EXPECT_TRUE(Window->ConfirmSave());
  EXPECT_EQ(ReadAll(path), QByteArray("1BCD"));
  // A document that has a file is saved to it directly, without the save dialog.
  EXPECT_EQ(Dialogs.SaveCount, 0);
}

TEST_F(TWindow, ConfirmSaveOfANewDocumentAsksWhereAndCancelThereAborts) {
  Window->NewEmptyDocument();
  const uint8_t bytes[] = {7, 8, 9};
  // Appending bytes marks the new document as modified; without that ConfirmSave would return true
  // unasked.
  Doc().AppendBuffer(bytes, 3);
  Messages.Answers = {QMessageBox::Yes};
  EXPECT_FALSE(Window->ConfirmSave());  // the save dialog was cancelled
  EXPECT_EQ(Dialogs.SaveCount, 1);
  EXPECT_TRUE(Window->IsModified());

  const QString target = PathOf(QStringLiteral("new.bin"));
  Messages.Answers = {QMessageBox::Yes};
  Dialogs.SaveAnswers = {target};
  EXPECT_TRUE(Window->ConfirmSave());
  EXPECT_EQ(ReadAll(target), QByteArray("\x07\x08\x09"));
  // Writing to the chosen file does not bind the document to it, just as with a copy of an opened
  // file.
  EXPECT_EQ(Window->DocumentPath(), QStringLiteral("<new>"));
  EXPECT_EQ(Messages.Shown.back().Text, QStringLiteral("将更改保存到文件 <new>？"));
}

TEST_F(TWindow, CloseAsksAndCancelKeepsTheWindowOpen) {
  // The file gets a folder of its own, so that the folder can be removed later to make the save
  // fail.
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("sub")));
  const QString path = MakeFile(QStringLiteral("sub/a.bin"), "ABCD");
  Window->OpenFromFile(path);
  Window->show();
  Type(2, '!');
  Messages.Answers = {QMessageBox::Cancel};
  // close() returns false when the window refuses its close event, and the window then stays
  // visible.
  EXPECT_FALSE(Window->close());
  EXPECT_TRUE(Window->isVisible());
  EXPECT_TRUE(Window->IsModified());

  // A save that fails (its folder is gone) keeps the window and its data too.
  ASSERT_TRUE(QDir(PathOf(QStringLiteral("sub"))).removeRecursively());
  Messages.Answers = {QMessageBox::Yes};
  // Yes leads to a save that fails, and that stops the close just as Cancel did.
  EXPECT_FALSE(Window->close());
  EXPECT_EQ(Messages.Count(TMessageKind::mkError), 1);
  EXPECT_TRUE(Window->isVisible());
  EXPECT_TRUE(Window->IsModified());
  EXPECT_EQ(Bytes(Doc()), QByteArray("AB!D"));

  Messages.Answers = {QMessageBox::No};
  // No closes the window although its changes were never written.
  EXPECT_TRUE(Window->close());
  EXPECT_FALSE(Window->isVisible());
}

TEST_F(TWindow, RefreshReloadsTheFileAfterAskingAboutChanges) {
  const QString path = MakeFile(QStringLiteral("a.bin"), "ABCD");
  Window->OpenFromFile(path);
  Type(0, 'X');
  // The file now differs from both the loaded bytes and the edited ones, so each outcome below can
  // be told apart: "XBCD" was kept, "fresh" was reloaded.
  WriteAll(path, "fresh");

  Messages.Answers = {QMessageBox::Cancel};
  EXPECT_FALSE(Window->RefreshDocument());
  EXPECT_EQ(Bytes(Doc()), QByteArray("XBCD"));

  Messages.Answers = {QMessageBox::No};
  EXPECT_TRUE(Window->RefreshDocument());
  EXPECT_EQ(Bytes(Doc()), QByteArray("fresh"));
  EXPECT_FALSE(Window->IsModified());

  // A file that went away: the error is shown and nothing is lost.
  Type(0, 'F');
  QFile::remove(path);
  Messages.Answers = {QMessageBox::No};
  // No agrees to drop the changes, but the reload fails, so the edited bytes "Fresh" stay in the
  // document.
  EXPECT_FALSE(Window->RefreshDocument());
  EXPECT_EQ(Messages.Count(TMessageKind::mkError), 1);
  EXPECT_EQ(Bytes(Doc()), QByteArray("Fresh"));
  // The window no longer shows that file: a later Save asks where to write.
  EXPECT_EQ(Window->DocumentPath(), QStringLiteral("<new>"));
  // The document's own name is reset together with the window's path, so the two agree.
  EXPECT_EQ(Doc().FileName(), "<new>");
}

}  // namespace
