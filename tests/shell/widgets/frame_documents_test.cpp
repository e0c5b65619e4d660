// The frame's document commands through its real menus, with real document windows,
// scripted message boxes, file dialogs and pickers, and files made by each test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>
#include <memory>

#include "document/widgets/DocumentWindowFixture.h"
#include "shell/widgets/TFrameActions.h"
#include "shell/widgets/TInterpreterHost.h"
#include "shell/widgets/TMDIButtonGroup.h"
#include "shell/widgets/TRecentFilesMenu.h"
#include "shell/widgets/Twnd_hex_Main.h"
#include "sources/engine/EConvertError.h"
#include "tools/widgets/Twnd_hex_Interpret.h"

// GoogleTest looks PrintTo up in the namespace of the printed type. QString lives in the global
// one, so this must stay outside the unnamed namespace below, or failures would print a QString,
// and the entries of a QStringList, as raw characters instead of quoted text.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace quillontest;

// Each test queues answers in FDialogs and FMessages, triggers a real menu action of the frame and
// then compares captions, file contents and the messages recorded. An answer has to be queued
// before the command that asks for it, because the scripted dialogs answer within the trigger
// call.
class FrameDocumentsTest : public testing::Test {
 protected:
  // The frame takes the scripted boxes and dialogs by its constructor, so no command of a test
  // stops at a real modal window. It is shown because tests look at visibility, maximised windows
  // and child positions.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FFrame = std::make_unique<Twnd_hex_Main>(FMessages, FDialogs);
    FFrame->resize(1000, 700);
    FFrame->show();
  }
  void TearDown() override {
    // Whatever a test left unsaved is dropped without questions.
    for (Tmdi_hex_Editor* document : FFrame->Documents()) document->Document().SetModified(false);
  }

  QString PathOf(const QString& name) const { return FDir.filePath(name); }
  QString MakeFile(const QString& name, const QByteArray& content) const {
    WriteAll(PathOf(name), content);
    return PathOf(name);
  }
  // The frame's commands as the user sees them, once the windows have shown their state.
  TFrameActions& Actions() const {
    // Menu states may lag behind a change until the pending updates have run. Fetching the actions
    // through here, rather than from FFrame directly, keeps a check of isEnabled from reading the
    // state before the last edit.
    ShowPendingUpdates();
    return FFrame->Actions();
  }
  Tmdi_hex_Editor* Active() const { return FFrame->ActiveDocument(); }
  QStringList Captions() const {
    QStringList captions;
    for (const Tmdi_hex_Editor* document : FFrame->Documents()) captions << document->windowTitle();
    return captions;
  }
  QStringList MenuBarTitles() const {
    QStringList titles;
    for (QAction* action : FFrame->menuBar()->actions()) {
      // The document menus stay in the menu bar and are only hidden when no document is active, so
      // counting every action would give the same titles in both states.
      if (action->isVisible()) titles << action->text();
    }
    return titles;
  }
  QStringList Warnings() const {
    QStringList texts;
    for (const TMessage& message : FMessages.Shown) {
      // Only warnings are collected; questions and errors are recorded in the same list and are
      // checked with FMessages.Count.
      if (message.Kind == TMessageKind::mkWarning) texts << message.Text;
    }
    return texts;
  }
  // The byte is written straight into the document underneath the window, past its keyboard
  // handling, so HexedChange has to be called by hand afterwards for the window to take up the new
  // state.
  void Change(Tmdi_hex_Editor* document, int position, uint8_t value) {
    document->Document().ChangeBytes(position, &value, 1);
    document->HexedChange();
  }

  // Members are destroyed in reverse order, so FFrame must stay last: it goes first, while the
  // settings, folder, messages and dialogs it works with still exist.
  TPrivateSettings FSettings;
  QTemporaryDir FDir;
  TScriptedMessages FMessages;
  TScriptedFileDialogs FDialogs;
  std::unique_ptr<Twnd_hex_Main> FFrame;
};

TEST_F(FrameDocumentsTest, OpenGivesEachFileAWindowNamedAfterItAndRemembersIt) {
  const QString a = MakeFile(QStringLiteral("a.bin"), "AAAA");
  const QString b = MakeFile(QStringLiteral("with space.bin"), "BB");
  // One answer is one run of the dialog, here with three chosen paths. The repeated a.bin gets a
  // second window of its own, but the recent list holds a path once and newest first: a, then b,
  // then a again leaves a, b.
  FDialogs.OpenAnswers.push_back({a, b, a});
  Actions().mmConnect->trigger();
  EXPECT_EQ(Captions(), (QStringList{"a.bin", "with space.bin", "a.bin"}));
  ASSERT_EQ(FFrame->Documents().size(), 3);
  EXPECT_EQ(Bytes(FFrame->Documents()[1]->Document()), QByteArray("BB"));
  EXPECT_EQ(Active(), FFrame->Documents().back());
  EXPECT_TRUE(FFrame->MdiArea()->currentSubWindow()->isMaximized());
  EXPECT_EQ(FFrame->RecentFiles().Items(), (QStringList{a, b}));
  EXPECT_EQ(FDialogs.OpenFolder(), FDir.path());
  EXPECT_TRUE(FMessages.Shown.empty());

  // Looking documents up by path ignores case; the order wraps round.
  EXPECT_EQ(FFrame->FindDocumentByPath(b.toUpper()), FFrame->Documents()[1]);
  EXPECT_EQ(FFrame->FindDocumentByPath(PathOf(QStringLiteral("none"))), nullptr);
  // With three windows, the one after index 0 is index 1 and the one after index 2 is index 0
  // again; a null document has no successor.
  EXPECT_EQ(FFrame->NextDocumentAfter(FFrame->Documents()[0]), FFrame->Documents()[1]);
  EXPECT_EQ(FFrame->NextDocumentAfter(FFrame->Documents()[2]), FFrame->Documents()[0]);
  EXPECT_EQ(FFrame->NextDocumentAfter(nullptr), nullptr);

  // The open dialog starts in the active document's folder.
  FDialogs.SetOpenFolder(QStringLiteral("/"));
  Actions().mmConnect->trigger();
  EXPECT_EQ(FDialogs.OpenFolders.back(), FDir.path());
  EXPECT_EQ(FFrame->Documents().size(), 3);
}

TEST_F(FrameDocumentsTest, PathsThatAreNoFilesWarnAndTheListGoesOn) {
  const QString a = MakeFile(QStringLiteral("a.bin"), "A");
  const QString missing = PathOf(QStringLiteral("missing.bin"));
  const QString fifo = PathOf(QStringLiteral("pipe"));
  // Opening a FIFO that has no writer blocks, and reading /dev/zero never reaches an end. Both
  // have to be recognised by their file type before any read, or this test would hang instead of
  // failing.
  ASSERT_EQ(mkfifo(fifo.toUtf8().constData(), 0600), 0);
  // The one good file comes last, so its window proves that four refusals in a row did not end the
  // loop. The refused paths must not enter the recent list either.
  FFrame->OpenFiles({missing, FDir.path(), fifo, QStringLiteral("/dev/zero"), a});
  // Each says what the path is, so the user is not sent looking for a missing file.
  EXPECT_EQ(Warnings(),
            (QStringList{QStringLiteral("File %1 does not exist.").arg(missing),
                         QStringLiteral("%1 是文件夹，不是文件。").arg(FDir.path()),
                         QStringLiteral("%1 是命名管道 (FIFO)，不是普通文件，无法打开。").arg(fifo),
                         QStringLiteral("/dev/zero 是字符设备，不是普通文件，无法打开。")}));
  EXPECT_EQ(Captions(), QStringList{"a.bin"});
  EXPECT_EQ(FFrame->RecentFiles().Items(), QStringList{a});
}

TEST_F(FrameDocumentsTest, AFileBeyondTwoGibibytesOpensLikeAnyOther) {
  // Sparse: nothing of it is read until it is shown.
  const QString huge = PathOf(QStringLiteral("huge.bin"));
  WriteAll(huge, "");
  // The size is 4294967299. Cut to 32 bits it would become 3, so a narrow integer anywhere on the
  // way to DataSize shows up as a wrong number and not as a near miss.
  const int64_t size = (int64_t(1) << 32) + 3;
  ASSERT_EQ(truncate(huge.toUtf8().constData(), size), 0);
  const QString after = MakeFile(QStringLiteral("after.bin"), "x");
  FFrame->OpenFiles({huge, after});
  EXPECT_TRUE(FMessages.Shown.empty());
  EXPECT_EQ(Captions(), (QStringList{"huge.bin", "after.bin"}));
  ASSERT_EQ(FFrame->Documents().size(), 2);
  EXPECT_EQ(FFrame->Documents().front()->Document().DataSize(), size);
}

TEST_F(FrameDocumentsTest, TheCommandLineJoinsSplitParametersIntoExistingFiles) {
  const QString spaced = MakeFile(QStringLiteral("two words.bin"), "2");
  const QString plain = MakeFile(QStringLiteral("plain.bin"), "1");
  // "two" alone is no file, but joined to the next piece with a space it names the existing "two
  // words.bin". "left" and "over" give no file alone or joined, and are dropped without a message.
  FFrame->OpenCommandLine({plain, PathOf(QStringLiteral("two")), QStringLiteral("words.bin"),
                           QStringLiteral("left"), QStringLiteral("over")});
  EXPECT_EQ(Captions(), (QStringList{"plain.bin", "two words.bin"}));
  EXPECT_EQ(FFrame->Documents().back()->DocumentPath(), spaced);
  EXPECT_TRUE(FMessages.Shown.empty());
}

TEST_F(FrameDocumentsTest, MenuStatesFollowTheActiveDocument) {
  Actions().mmNew->trigger();
  Tmdi_hex_Editor* document = Active();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->windowTitle(), QStringLiteral("<new>"));
  EXPECT_EQ(document->DocumentPath(), QStringLiteral("<new>"));
  FFrame->UpdateFrameMenus();
  for (QAction* action : Actions().DocumentActions())
    EXPECT_TRUE(action->isVisible()) << action->text().toStdString();
  // An empty new document has no change to save, no selection to write and no file on disk to read
  // again, so these three are off although they are visible.
  EXPECT_FALSE(Actions().mmSave->isEnabled());
  EXPECT_FALSE(Actions().mmSaveSelectionAs->isEnabled());
  EXPECT_FALSE(Actions().mmRefresh->isEnabled());
  EXPECT_TRUE(Actions().mmCascade->isEnabled());
  // The document's own menus sit between File and Window while it is active.
  EXPECT_EQ(MenuBarTitles(), (QStringList{"文件", "编辑", "格式", "工具", "窗口", "帮助"}));

  const uint8_t bytes[] = {1, 2, 3};
  document->Document().InsertBuffer(bytes, 3, 0);
  // Both arguments are offsets and the end is included, so this selects two bytes. The insertion
  // enables Save, the selection enables Save Selection As.
  document->Document().SelectRange(0, 1);
  document->HexedChange();
  EXPECT_TRUE(Actions().mmSave->isEnabled());
  EXPECT_TRUE(Actions().mmSaveSelectionAs->isEnabled());

  // The opened file becomes the active document. Save goes off again although the first document
  // still has unsaved bytes, because the states describe the active window alone.
  FFrame->OpenFile(MakeFile(QStringLiteral("f.bin"), "F"));
  EXPECT_TRUE(Actions().mmRefresh->isEnabled());
  EXPECT_FALSE(Actions().mmSave->isEnabled());

  // Clearing the flag keeps CloseAllDocuments from asking about the inserted bytes.
  document->Document().SetModified(false);
  FFrame->CloseAllDocuments();
  QApplication::processEvents();
  EXPECT_EQ(MenuBarTitles(), (QStringList{"文件", "窗口", "帮助"}));
  for (QAction* action : Actions().DocumentActions()) EXPECT_FALSE(action->isVisible());
  EXPECT_FALSE(Actions().mmCascade->isEnabled());
}

TEST_F(FrameDocumentsTest, SaveOfANewDocumentGoesThroughTheSaveDialog) {
  Actions().mmNew->trigger();
  Tmdi_hex_Editor* document = Active();
  const uint8_t bytes[] = {'h', 'i'};
  document->Document().InsertBuffer(bytes, 2, 0);
  document->HexedChange();

  FDialogs.SaveAnswers.push_back(QString());  // cancelled: nothing changes
  Actions().mmSave->trigger();
  EXPECT_EQ(document->DocumentPath(), QStringLiteral("<new>"));
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(Bytes(document->Document()), QByteArray("hi"));

  const QString path = PathOf(QStringLiteral("saved.bin"));
  // A new document adopts the path it is saved to, which then gives it a title and something to
  // refresh from. Save As on a document that already has a file, in the next test, does not do
  // this.
  FDialogs.SaveAnswers.push_back(path);
  Actions().mmSave->trigger();
  EXPECT_EQ(ReadAll(path), QByteArray("hi"));
  // The window now shows the file it was saved to.
  EXPECT_EQ(document->DocumentPath(), path);
  EXPECT_EQ(document->windowTitle(), QStringLiteral("saved.bin"));
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(Actions().mmRefresh->isEnabled());
}

TEST_F(FrameDocumentsTest, SaveAsWritesACopyAndSaveStillWritesTheOriginal) {
  const QString original = MakeFile(QStringLiteral("orig.bin"), "ABC");
  const QString copy = PathOf(QStringLiteral("copy.bin"));
  FFrame->OpenFile(original);
  Change(Active(), 0, 'Z');
  FDialogs.SaveAnswers.push_back(copy);
  Actions().mmSaveAs->trigger();
  EXPECT_EQ(ReadAll(copy), QByteArray("ZBC"));
  EXPECT_EQ(ReadAll(original), QByteArray("ABC"));
  EXPECT_EQ(Active()->DocumentPath(), original);
  EXPECT_EQ(Active()->windowTitle(), QStringLiteral("orig.bin"));

  // The window still holds ZBC from the first change, so this makes it ZYC. Save writes that to
  // orig.bin with no dialog, and copy.bin keeps the ZBC it had when it was written.
  Change(Active(), 1, 'Y');
  Actions().mmSave->trigger();
  EXPECT_EQ(ReadAll(original), QByteArray("ZYC"));
  EXPECT_EQ(ReadAll(copy), QByteArray("ZBC"));
}

TEST_F(FrameDocumentsTest, ClosingTheFrameAsksForEachUnsavedDocumentAndCancelKeepsEverything) {
  const QString a = MakeFile(QStringLiteral("a.bin"), "a");
  const QString b = MakeFile(QStringLiteral("b.bin"), "b");
  const QString c = MakeFile(QStringLiteral("c.bin"), "c");
  FFrame->OpenFiles({a, b, c});
  Change(FFrame->Documents()[0], 0, '1');
  Change(FFrame->Documents()[2], 0, '3');

  // No for the first, Cancel for the active one: nothing closes, nothing is written.
  FMessages.Answers = {QMessageBox::No, QMessageBox::Cancel};
  EXPECT_FALSE(FFrame->close());
  EXPECT_EQ(FMessages.Count(TMessageKind::mkQuestion), 2);
  EXPECT_TRUE(FMessages.Shown.back().Text.contains(QStringLiteral("c.bin")));
  EXPECT_EQ(Captions(), (QStringList{"a.bin", "b.bin", "c.bin"}));
  EXPECT_TRUE(FFrame->isVisible());
  EXPECT_EQ(ReadAll(a), QByteArray("a"));

  // No and Yes: each asked once, the active one saved, every window closed.
  FMessages.Shown.clear();
  FMessages.Answers = {QMessageBox::No, QMessageBox::Yes};
  EXPECT_TRUE(FFrame->close());
  EXPECT_EQ(FMessages.Count(TMessageKind::mkQuestion), 2);
  EXPECT_TRUE(FFrame->Documents().isEmpty());
  EXPECT_EQ(ReadAll(a), QByteArray("a"));
  EXPECT_EQ(ReadAll(c), QByteArray("3"));
}

TEST_F(FrameDocumentsTest, CloseFileClosesTheActiveWindowAfterAsking) {
  FFrame->OpenFiles({MakeFile(QStringLiteral("a.bin"), "a"), MakeFile(QStringLiteral("b.bin"), "b")});
  // The file opened last is the active one, so the first window is activated explicitly; otherwise
  // Close would act on b.bin.
  FFrame->MdiArea()->setActiveSubWindow(FFrame->MdiArea()->subWindowList().front());
  Change(Active(), 0, 'x');
  FMessages.Answers = {QMessageBox::Cancel};
  Actions().mmClose->trigger();
  EXPECT_EQ(Captions(), (QStringList{"a.bin", "b.bin"}));
  FMessages.Answers = {QMessageBox::No};
  Actions().mmClose->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Captions(), QStringList{"b.bin"});
}

TEST_F(FrameDocumentsTest, DroppedFilesAndRecentEntriesOpen) {
  const QString a = MakeFile(QStringLiteral("a.bin"), "a");
  const QString b = MakeFile(QStringLiteral("b.bin"), "b");
  QMimeData data;
  // The folder among the URLs is refused with one warning per drop, while the two files beside it
  // still open.
  data.setUrls({QUrl::fromLocalFile(FDir.path()), QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
  // Files dropped on the empty client area, and then on a document window's source
  // panel, reach the frame: the drop goes to the innermost widget that accepts drops.
  const auto dropAt = [&](QWidget* over) {
    // The events are built and sent by hand, so Qt does not choose the receiver here. The lambda
    // repeats that choice: it takes the deepest child at the point, climbs to the first widget
    // accepting drops, and requires that to be the frame before sending anything.
    const QPoint at = over->mapTo(FFrame.get(), over->rect().center());
    QWidget* target = FFrame->childAt(at);
    while (target != nullptr && !target->acceptDrops()) target = target->parentWidget();
    ASSERT_EQ(target, FFrame.get());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(FFrame.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(FFrame.get(), &drop);
    QApplication::processEvents();
  };
  dropAt(FFrame->MdiArea()->viewport());
  EXPECT_EQ(Captions(), (QStringList{"a.bin", "b.bin"}));
  EXPECT_EQ(Warnings().size(), 1);
  dropAt(Active()->findChild<QLabel*>(QStringLiteral("FileLabel")));
  // The second drop opens both files again, 2 + 2 windows, and adds a second warning for the
  // folder.
  EXPECT_EQ(Captions().size(), 4);
  EXPECT_EQ(Warnings().size(), 2);

  // The recent list is newest first, here b.bin then a.bin. Opening its last entry adds a fifth
  // window and moves a.bin to the front.
  FFrame->RecentFiles().Entries().back()->trigger();  // the oldest: a.bin
  EXPECT_EQ(Captions().size(), 5);
  EXPECT_EQ(Captions().back(), QStringLiteral("a.bin"));
  EXPECT_EQ(FFrame->RecentFiles().Items().front(), a);
}

TEST_F(FrameDocumentsTest, DumpsOpenWhatThePickerChose) {
  // Physical memory stands in as a file whose offsets are the addresses.
  const QString memory = MakeFile(QStringLiteral("mem"), QByteArray(0x100, 'M') + "ROMDATA!");
  qputenv("QUILLON_MEMORY_DEVICE", memory.toUtf8());
  Twnd_hex_Main::TPickers pickers;
  int asked = 0;
  // The counter scripts four runs: the first is cancelled, the second reads 8 bytes at 0x100, the
  // third throws before returning a result, and the fourth is accepted with a start of 0x1000,
  // beyond the end at 0x108.
  pickers.Memory = [&](QWidget*) {
    ++asked;
    TMemoryPickerResult result;
    result.Accepted = asked == 2 || asked == 4;
    if (asked == 3) throw EConvertError("'x' is not a valid integer value");
    // The fourth choice lies past the end of the memory file: it cannot be read.
    result.Start = asked == 4 ? 0x1000 : 0x100;
    result.Size = 8;
    result.Title = "Video BIOS";
    return result;
  };
  int disksAsked = 0;
  pickers.Disk = [&](QWidget*) {
    TDiskPickerResult result;
    // The second choice names a drive the system does not have.
    result.Accepted = ++disksAsked == 2;
    result.Code = DiskCode(0x7F, 0);
    result.Count = 1;
    result.Title = "Disk";
    return result;
  };
  // The pickers hold references to the two counters, which are locals of this test, while the
  // frame lives on until the fixture is destroyed. No dump command may run after the test body
  // ends.
  FFrame->SetPickers(pickers);

  Actions().mmMemoryDump->trigger();  // cancelled
  Actions().mmDiskDump->trigger();    // cancelled
  EXPECT_TRUE(FFrame->Documents().isEmpty());
  Actions().mmMemoryDump->trigger();
  ASSERT_EQ(FFrame->Documents().size(), 1);
  EXPECT_EQ(Active()->windowTitle(), QStringLiteral("Video BIOS"));
  EXPECT_EQ(Active()->DocumentPath(), QStringLiteral("<new>"));
  EXPECT_EQ(Active()->SourceKind(), skMemory);
  EXPECT_EQ(Bytes(Active()->Document()), QByteArray("ROMDATA!"));
  Actions().mmMemoryDump->trigger();  // the picker's field error
  EXPECT_EQ(FMessages.Count(TMessageKind::mkError), 1);
  EXPECT_EQ(FFrame->Documents().size(), 1);
  // Sources that fail to read leave no empty window behind.
  Actions().mmMemoryDump->trigger();
  EXPECT_EQ(FMessages.Count(TMessageKind::mkError), 2);
  // The device folder is redirected to the test's own directory, so the result does not depend on
  // the disks of the machine. It is unset right after the command because the environment is
  // shared by every later test in this process.
  qputenv("QUILLON_DEV_DIR", FDir.path().toUtf8());
  Actions().mmDiskDump->trigger();
  qunsetenv("QUILLON_DEV_DIR");
  EXPECT_EQ(FMessages.Count(TMessageKind::mkError), 3);
  EXPECT_EQ(Captions(), QStringList{"Video BIOS"});
  EXPECT_EQ(FFrame->WindowBar().Count(), 1);
  // The window that was there before is active and maximised again.
  ASSERT_NE(FFrame->MdiArea()->currentSubWindow(), nullptr);
  EXPECT_TRUE(FFrame->MdiArea()->currentSubWindow()->isMaximized());
  qunsetenv("QUILLON_MEMORY_DEVICE");
}

// Ctrl+I in a document shows its selection in the one interpreter viewer, which the
// frame keeps and places from the settings.
TEST_F(FrameDocumentsTest, TheInterpreterShowsTheActiveSelectionInOneReusedWindow) {
  // The length is given explicitly because the image contains zero bytes, at which the constructor
  // taking only a C string would stop.
  QByteArray gif(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00"
      "\x02\x02\x44\x01\x00\x3b",
      35);
  FDialogs.OpenAnswers.push_back({MakeFile(QStringLiteral("pic.bin"), "xyz" + gif)});
  Actions().mmConnect->trigger();
  ASSERT_NE(Active(), nullptr);
  auto* interpret = Active()->findChild<QAction*>(QStringLiteral("mmInterpreter"));
  ASSERT_NE(interpret, nullptr);
  EXPECT_EQ(interpret->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
  EXPECT_FALSE(interpret->isEnabled());
  // The offsets may run backwards and both ends count: 37 down to 3 is 35 bytes, exactly the GIF
  // behind the "xyz" prefix. Interpreting the whole file instead would start at "xyz" and find no
  // GIF signature.
  Active()->Document().SelectRange(3 + 34, 3);
  Active()->HexedChange();
  ShowPendingUpdates();
  ASSERT_TRUE(interpret->isEnabled());
  interpret->trigger();
  Twnd_hex_Interpret* viewer = FFrame->Interpreter().Window();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->StatusText(), QStringLiteral("GIF 1 x 1"));
  // Hiding the viewer first makes the second trigger prove two things: the same window object is
  // used again, and it is brought back on screen. The selection 0 to 2 is just "xyz", so the old
  // image must give way to "No data".
  viewer->hide();
  Active()->Document().SelectRange(0, 2);
  interpret->trigger();
  EXPECT_EQ(FFrame->Interpreter().Window(), viewer);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->StatusText(), QStringLiteral("No data"));
  FFrame->SaveSettings();
  // The stored file is read back through a separate QSettings object, so the check covers what
  // SaveSettings wrote and not what the frame holds in memory. The test itself never sets the
  // limit of 256.
  QSettings store(FSettings.File(), QSettings::IniFormat);
  EXPECT_TRUE(store.contains(QStringLiteral("4.x/mdi_hex_Interpret/Geometry")));
  EXPECT_EQ(store.value(QStringLiteral("4.x/mdi_hex_Interpret/InflateLimitMB")).toString(),
            QStringLiteral("256"));
}

}  // namespace
