// A file the user may not read, opened and reloaded through the frame's own Open and
// Refresh commands, then pasted into and saved with Ctrl+S: the file must come out
// exactly as it was. Root reads every file whatever its mode, so when the tests run as
// root the scenario runs in a child process that has become "nobody".
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "document/widgets/DocumentWindowFixture.h"
#include "shell/widgets/TFrameActions.h"
#include "shell/widgets/Twnd_hex_Main.h"

namespace {

using namespace quillontest;

// Runs BODY as a user without root's powers; returns false when that user cannot be had.
bool RunAsOrdinaryUser(const std::function<void()>& body) {
  if (geteuid() != 0) {
    body();
    return true;
  }
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) return false;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(3);
    unsetenv("XDG_RUNTIME_DIR");
    setenv("HOME", "/tmp", 1);
    body();
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  EXPECT_TRUE(WIFEXITED(status)) << "the unprivileged run ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged run failed (its failures are printed above)";
  return true;
}

void PasteAndSave(Twnd_hex_Main& frame) {
  Tmdi_hex_Editor* document = frame.ActiveDocument();
  ASSERT_NE(document, nullptr);
  QApplication::clipboard()->setText(QStringLiteral("XY"));
  QWidget* hexed = document->findChild<QWidget*>(QStringLiteral("Hexed"));
  ASSERT_NE(hexed, nullptr);
  hexed->setFocus();
  QTest::keyClick(hexed, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(document->IsModified()) << "the paste did not arrive";
  QTest::keyClick(hexed, Qt::Key_S, Qt::ControlModifier);
}

void UnreadableFileScenario() {
  TPrivateSettings settings;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TScriptedMessages messages;
  TScriptedFileDialogs dialogs;
  Twnd_hex_Main frame(messages, dialogs);
  frame.resize(1000, 700);
  frame.show();
  QApplication::setActiveWindow(&frame);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

  const QByteArray precious("precious bytes");
  const QString locked = dir.filePath(QStringLiteral("locked.bin"));
  WriteAll(locked, precious);
  ASSERT_EQ(chmod(locked.toUtf8().constData(), 0), 0);
  ASSERT_NE(access(locked.toUtf8().constData(), R_OK), 0) << "the file is still readable";

  // Open, as the toolbar's button does it, while a new document is active.
  frame.Actions().mmNew->trigger();
  dialogs.OpenAnswers.push_back({locked});
  frame.Actions().mmConnect->trigger();
  EXPECT_EQ(messages.Count(TMessageKind::mkError), 1);
  EXPECT_EQ(frame.Documents().size(), 1) << "a window is left for the file that could not be read";
  for (const Tmdi_hex_Editor* document : frame.Documents()) EXPECT_NE(document->DocumentPath(), locked);
  PasteAndSave(frame);
  EXPECT_EQ(dialogs.SaveCount, 1) << "Ctrl+S did not ask where to save a document without a file";

  // A file that becomes unreadable after it was opened: Refresh fails and the window lets go.
  const QString later = dir.filePath(QStringLiteral("later.bin"));
  WriteAll(later, precious);
  ASSERT_TRUE(frame.OpenFile(later));
  ASSERT_EQ(frame.ActiveDocument()->DocumentPath(), later);
  ASSERT_EQ(chmod(later.toUtf8().constData(), 0), 0);
  ShowPendingUpdates();
  frame.Actions().mmRefresh->trigger();
  EXPECT_EQ(messages.Count(TMessageKind::mkError), 2);
  EXPECT_EQ(frame.ActiveDocument()->DocumentPath(), Tmdi_hex_Editor::NewDocumentPath());
  PasteAndSave(frame);
  EXPECT_EQ(dialogs.SaveCount, 2);

  for (const QString& path : {locked, later}) {
    ASSERT_EQ(chmod(path.toUtf8().constData(), 0600), 0);
    EXPECT_EQ(ReadAll(path), precious) << path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".bak"))) << path.toStdString();
  }
  for (Tmdi_hex_Editor* document : frame.Documents()) document->Document().SetModified(false);
}

TEST(FrameUnreadableFileTest, NeitherAFailedOpenNorAFailedRefreshLetsSaveReplaceTheFile) {
  if (!RunAsOrdinaryUser(UnreadableFileScenario)) GTEST_SKIP() << "no ordinary user to run as";
}

}  // namespace
