/*
 * Exercises TFaultlineStore and TDesktopEntry against real files below the test home folder. A
 * typical test saves through the store, then reads the outcome either through Load, through a
 * QSettings object of its own, or as raw bytes where the exact layout matters. Failures are
 * provoked by putting a plain file where a folder is needed. The fixture clears the folders before
 * each test, so the tests may run in any order.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "FaultlineTestHome.h"
#include "faultline/TDesktopEntry.h"
#include "faultline/TFaultlineStore.h"

namespace {

QString Home() {
  return QString::fromStdString(FaultlineTestHome());
}

// An unreadable file and an empty one both yield an empty array, so a match with non-empty text
// also proves that the file exists.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first because QFile does not. ASSERT_TRUE needs a function returning
// void and leaves only this helper, not the calling test.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class FaultlineSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Every test starts from an empty home; the machine-wide values go to a folder of
    // the test's own.
    for (const char* sub : {"config", "data", "system"}) QDir(Home() + "/" + sub).removeRecursively();
    // setPath affects only QSettings objects created afterwards, so it has to run before a test
    // saves or opens machine-wide values.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, Home() + "/system");
  }
  // The desktop size handed to Load, which limits the stored window position by it.
  const QSize FDesktop{1024, 768};
  TFaultlineStore FStore{QStringLiteral("/opt/tools/faultline")};
};

}  // namespace

// Guards the rest of the suite: if the standard locations did not resolve below the test home, the
// saves in these tests would land in the real user's folders.
TEST_F(FaultlineSettingsTest, TheTestRunsInItsOwnFolders) {
  EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), Home() + "/config");
  EXPECT_EQ(TDesktopEntry::Folder(), Home() + "/data/applications/Marrowby");
}

TEST_F(FaultlineSettingsTest, NothingStoredYieldsTheDefaults) {
  EXPECT_FALSE(FStore.UserValuesExist());
  EXPECT_EQ(FStore.Load(FDesktop), FaultlineSettings());
  EXPECT_EQ(FStore.WebAddress(), "https://marrowby.example/faultline/");
}

TEST_F(FaultlineSettingsTest, SavedValuesComeBack) {
  FaultlineSettings saved;
  // Four different numbers, so that values stored under each other's keys and read back correctly
  // would still differ from the expected ones.
  saved.Top = 120;
  saved.Left = 240;
  saved.Height = 410;
  saved.Width = 520;
  saved.Show = 7;
  // The largest 32-bit value shows that the code survives as unsigned and is not cut at the signed
  // limit of 2147483647.
  saved.Error = 4294967295u;
  saved.Save = 0;
  saved.TopMost = 0;
  FStore.Save(saved);
  EXPECT_TRUE(FStore.UserValuesExist());
  EXPECT_EQ(FStore.Load(FDesktop), saved);

  // Reading the file by key name catches what the round trip cannot: Save and Load agreeing on a
  // wrong key or a wrong file.
  QSettings user(QStringLiteral("Marrowby"), QStringLiteral("Faultline"));
  EXPECT_EQ(user.fileName(), Home() + "/config/Marrowby/Faultline.conf");
  EXPECT_EQ(user.value("DeskTop/Window/Left").toInt(), 240);
  EXPECT_EQ(user.value("Options/Save").toInt(), 0);
}

TEST_F(FaultlineSettingsTest, LoadingPullsThePositionOntoTheDesktopAndReadsFlagsAsZeroOrOne) {
  {
    // The block ends before Load runs, so the destructor has written the pending values by then.
    QSettings user(QStringLiteral("Marrowby"), QStringLiteral("Faultline"));
    user.setValue("DeskTop/Window/Top", 5000);
    user.setValue("DeskTop/Window/Left", -300);
    user.setValue("DeskTop/Window/Height", "tall");  // unreadable: the default
    user.setValue("Options/Save", 5);
    user.setValue("Options/TopMost", 0);
    user.setValue("Options/Error", -1);  // the same 32 bits as 4294967295
  }
  const FaultlineSettings loaded = FStore.Load(FDesktop);
  // 5000 lies beyond the limit of 768 - 35 = 733 and is cut to it, while -300 is raised to 0 on
  // the line below.
  EXPECT_EQ(loaded.Top, 768 - 35);
  EXPECT_EQ(loaded.Left, 0);
  EXPECT_EQ(loaded.Height, 200);
  // Flags are normalized, not copied: any nonzero number such as 5 becomes 1, and 0 stays 0.
  EXPECT_EQ(loaded.Save, 1);
  EXPECT_EQ(loaded.TopMost, 0);
  EXPECT_EQ(loaded.Error, 4294967295u);
}

TEST_F(FaultlineSettingsTest, ExitWritesProfileNoticeApplicationAndMachineValues) {
  FStore.Save(FaultlineSettings());

  // The slash separates section and key, so this reads the line "Faultline=v2.2" below
  // "[Marrowby]".
  QSettings profile(Home() + "/config/win.ini", QSettings::IniFormat);
  EXPECT_EQ(profile.value("Marrowby/Faultline").toString(), "v2.2");

  QSettings user(QStringLiteral("Marrowby"), QStringLiteral("Faultline"));
  EXPECT_EQ(user.value("Abstract/Warning").toString(),
            "These settings are used by Faultline v2.2. Do NOT modify these settings manually!");
  EXPECT_EQ(user.value("Application/Program").toString(), "Faultline");
  EXPECT_EQ(user.value("Application/Version").toString(), "v2.2");
  EXPECT_EQ(user.value("Application/Company").toString(), "Marrowby");
  // Presence is enough here, since the round trip test already compares the values themselves.
  for (const char* key :
       {"DeskTop/Window/Top", "DeskTop/Window/Left", "DeskTop/Window/Height", "DeskTop/Window/Width",
        "DeskTop/Window/Show", "Options/Error", "Options/Save", "Options/TopMost"})
    EXPECT_TRUE(user.contains(key)) << key;

  QSettings machine(QSettings::SystemScope, QStringLiteral("Marrowby"), QStringLiteral("Faultline"));
  EXPECT_EQ(machine.fileName(), Home() + "/system/Marrowby/Faultline.conf");
  EXPECT_EQ(machine.value("Version/Default").toString(), "v2.2");
  // Default holds the full program path given to the store, while Path and the help entry hold
  // only its folder.
  EXPECT_EQ(machine.value("App Paths/FAULTLINE/Default").toString(), "/opt/tools/faultline");
  EXPECT_EQ(machine.value("App Paths/FAULTLINE/Path").toString(), "/opt/tools");
  EXPECT_EQ(machine.value("Help/faultline.hlp").toString(), "/opt/tools");
}

TEST_F(FaultlineSettingsTest, ExitKeepsWhatOtherProgramsWroteInTheProfile) {
  // Comments, blanks in names, semicolons and backslashes in values all stay as they are.
  const QByteArray others = "; shared with other programs\n[fonts]\nSome Key=hello; world\nPath=C:\\x\\y\n\n";
  // Only the value v1.0 may change. Raw bytes are compared, because reading back through QSettings
  // would hide a lost comment or altered backslashes.
  WriteAll(Home() + "/config/win.ini", others + "[Marrowby]\nFaultline=v1.0\nTool=3\n");
  FStore.Save(FaultlineSettings());
  EXPECT_EQ(ReadAll(Home() + "/config/win.ini"), others + "[Marrowby]\nFaultline=v2.2\nTool=3\n");
}

// A plain file in the way blocks the write even for root, which permission bits would not. The
// user's own values must be stored all the same.
TEST_F(FaultlineSettingsTest, UnwritableMachineValuesDoNotStopTheOthers) {
  // A file where the machine folder should be: the system values cannot be written.
  WriteAll(Home() + "/system/Marrowby", "not a folder");
  FaultlineSettings saved;
  saved.Error = 13;
  FStore.Save(saved);
  EXPECT_EQ(FStore.Load(FDesktop).Error, 13u);
  EXPECT_EQ(ReadAll(Home() + "/system/Marrowby"), "not a folder");
}

// Everything from the last slash on is dropped, which would leave nothing of "/faultline"; the
// root's slash is therefore kept. A path ending in a slash loses just that slash.
TEST_F(FaultlineSettingsTest, ProgramFolderKeepsTheRootsSlash) {
  const struct {
    QString Program, Folder;
  } cases[] = {
      {"/opt/tools/faultline", "/opt/tools"},
      {"/faultline", "/"},
      {"/a/b/", "/a/b"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TFaultlineStore::ProgramFolder(c.Program), c.Folder) << c.Program.toStdString();
}

TEST_F(FaultlineSettingsTest, SoundEventsAreTenEmptySectionsAndKeepWhatIsThere) {
  FStore.Save(FaultlineSettings());
  const QString path = Home() + "/config/AppEvents/Schemes/Apps/Faultline.conf";
  EXPECT_EQ(path, TFaultlineStore::SoundEventsPath());
  EXPECT_EQ(
      ReadAll(path),
      "[Open]\n[Close]\n[Minimize]\n[Maximize]\n[MenuPopup]\n[MenuCommand]\n[RestoreUp]\n[RestoreDown]\n"
      "[CCSelect]\n[ShowBand]\n");
  {
    QSettings events(path, QSettings::IniFormat);
    EXPECT_EQ(events.childGroups().size(), 0);  // sections without values
    EXPECT_TRUE(events.allKeys().isEmpty());
  }

  // A sound a user attached stays, and the events are not added twice.
  WriteAll(path, "[Open]\nSound=/usr/share/sounds/open.oga\n[Other]\nx=1");
  // The prepared file ends in "x=1" without a line break, so one has to be added before "[Close]".
  // "[Open]" is already present, so only the other nine events are appended, behind the foreign
  // section.
  FStore.Save(FaultlineSettings());
  EXPECT_EQ(
      ReadAll(path),
      "[Open]\nSound=/usr/share/sounds/open.oga\n[Other]\nx=1\n[Close]\n[Minimize]\n[Maximize]\n[MenuPopup]\n"
      "[MenuCommand]\n[RestoreUp]\n[RestoreDown]\n[CCSelect]\n[ShowBand]\n");
  FStore.Save(FaultlineSettings());
  EXPECT_EQ(ReadAll(path).count("[Close]"), 1);
}

TEST_F(FaultlineSettingsTest, DesktopEntryWrittenTwiceLeavesOneFile) {
  const QString program = QStringLiteral("/opt/my tools/faultline");
  // Write returns a value only on failure, so an empty optional means success. The second call has
  // to replace the existing file.
  ASSERT_FALSE(TDesktopEntry::Write(program).has_value());
  ASSERT_FALSE(TDesktopEntry::Write(program).has_value());
  const QDir folder(Home() + "/data/applications/Marrowby");
  // Hidden and system files are listed too, so a temporary file left behind by either write would
  // show up.
  EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"Faultline.desktop"});
  EXPECT_EQ(ReadAll(folder.filePath("Faultline.desktop")),
            "[Desktop Entry]\nType=Application\nName=Faultline\nComment=Faultline\nExec=\"/opt/my "
            "tools/faultline\"\nTerminal=false\nCategories=Development;Utility;\n");
}

// A reader undoes two layers, first the escapes of the entry file and then those of the quoted
// argument. A dollar sign thus has two backslashes before it in the file, and a single backslash
// becomes four, which shrink to two and then one. A percent sign is doubled because it would
// otherwise start a field code.
TEST_F(FaultlineSettingsTest, ExecQuotingKeepsOddPathsLiteral) {
  const struct {
    QString Path, Exec;
  } cases[] = {
      {"/usr/bin/faultline", "\"/usr/bin/faultline\""},
      {"/home/a b/faultline", "\"/home/a b/faultline\""},
      {"/x/$HOME/f", "\"/x/\\\\$HOME/f\""},
      {"/x/`id`/f", "\"/x/\\\\`id\\\\`/f\""},
      {"/x/\"q\"/f", "\"/x/\\\\\"q\\\\\"/f\""},
      {"/x/a\\b/f", "\"/x/a\\\\\\\\b/f\""},
      {"/x/100%/f", "\"/x/100%%/f\""},
      {"/x/a\nb", "\"/x/a\\nb\""},
  };
  for (const auto& c : cases) EXPECT_EQ(TDesktopEntry::QuoteExec(c.Path), c.Exec) << c.Path.toStdString();
}

TEST_F(FaultlineSettingsTest, DesktopEntryFailureNamesTheFileAndTheReason) {
  // A file where the folder should be makes the save fail.
  WriteAll(Home() + "/data/applications/Marrowby", "in the way");
  const auto failure = TDesktopEntry::Write(QStringLiteral("/opt/tools/faultline"));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->File, Home() + "/data/applications/Marrowby/Faultline.desktop");
  EXPECT_EQ(failure->Step, "Save");
  // The folder part of the path is a plain file, which the system reports as ENOTDIR.
  EXPECT_EQ(failure->Code, ENOTDIR);
  EXPECT_EQ(failure->Reason, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
  // Carriage returns separate the lines here; TMessageWindow::DisplayText turns them into line
  // feeds for display.
  EXPECT_EQ(TDesktopEntry::FailureMessage({"/home/u/Faultline.desktop", "Save", 13, "Permission denied"}),
            "\rFile '/home/u/Faultline.desktop'\r\rMethod (Save) error detected: Permission denied\rCode 13");
}
