/*
 * Reads Faultline's settings at start and writes them back at exit, along with the entries it
 * leaves in system-wide settings and in two shared text files. Loading hands stored values to
 * ReadStoredSettings one key at a time and then pulls the position onto the desktop. Saving a text
 * file reads it whole, edits the text in memory and replaces the file only when the text changed.
 * The object holds just the program path; each method opens its own QSettings, so state passes
 * between calls through the stored values.
 */
#include "faultline/TFaultlineStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <iterator>
#include <optional>
#include <string>

#include "faultline/WindowPosition.h"
#include "faultline/engine/ProfileText.h"
#include "faultline/engine/StoredSettings.h"

namespace {

// Goes into the notice, Application/Version, the profile entry and the machine values. A new
// version makes the next save rewrite win.ini, because the entry there then differs.
const char* const KVersion = "v2.2";
const char* const KDefaultWebAddress = "https://marrowby.example/faultline/";

// These names become section headers and are matched with case. Renaming one adds a new section on
// the next save and leaves the old one in the file.
const char* const KSoundEvents[] = {"Open",        "Close",     "Minimize",    "Maximize", "MenuPopup",
                                    "MenuCommand", "RestoreUp", "RestoreDown", "CCSelect", "ShowBand"};

// The config folder shared by programs, not one of Faultline's own. It can be empty when no
// location is known, which is why the two text file savers test for that first.
QString ConfigFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

std::string ToStd(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The whole file, or nothing when it cannot be read (an absent file reads as empty).
std::optional<std::string> ReadWholeFile(const QString& path) {
  QFile file(path);
  // Absent and unreadable must stay apart: callers build a new file from empty text but stop on
  // nullopt. Otherwise a file that exists but cannot be opened could be replaced by one holding
  // just Faultline's lines.
  if (!file.exists()) return std::string();
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return ToStd(file.readAll());
}

// QSaveFile writes to a temporary file and puts it in place on commit, so an interrupted or failed
// write leaves the old file whole. Callers are not told of a failure.
void ReplaceFile(const QString& path, const std::string& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(text.data(), static_cast<qint64>(text.size()));
  file.commit();
}

}  // namespace

TFaultlineStore::TFaultlineStore(QString programPath) : FProgramPath(std::move(programPath)) {}

bool TFaultlineStore::UserValuesExist() const {
  QSettings user(QStringLiteral("Marrowby"), QStringLiteral("Faultline"));
  return !user.allKeys().isEmpty();
}

FaultlineSettings TFaultlineStore::Load(QSize desktop) const {
  const QSettings user(QStringLiteral("Marrowby"), QStringLiteral("Faultline"));
  // The key is a string_view with no promised terminator, so its size is passed along. A missing
  // key gives nullopt rather than an empty string, and present values are handed over as text.
  const auto stored = [&user](std::string_view key) -> std::optional<std::string> {
    const QVariant value = user.value(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
  };
  return ClampToDesktop(ReadStoredSettings(stored), desktop);
}

QString TFaultlineStore::WebAddress() const {
  QSettings user(QStringLiteral("Marrowby"), QStringLiteral("Faultline"));
  // A missing or blank address falls back to the default, so emptying the setting restores it.
  const QString address = user.value(QStringLiteral("Options/WebAddress")).toString().trimmed();
  return address.isEmpty() ? QString::fromLatin1(KDefaultWebAddress) : address;
}

// "/opt/faultline/faultline" gives "/opt/faultline", "/faultline" gives "/" and a bare "faultline"
// gives ".", the current folder.
QString TFaultlineStore::ProgramFolder(const QString& programPath) {
  const int slash = programPath.lastIndexOf(u'/');
  if (slash < 0) return QStringLiteral(".");
  if (slash == 0) return QStringLiteral("/");
  return programPath.left(slash);
}

QString TFaultlineStore::ProfilePath() {
  return ConfigFolder() + QStringLiteral("/win.ini");
}

QString TFaultlineStore::SoundEventsPath() {
  return ConfigFolder() + QStringLiteral("/AppEvents/Schemes/Apps/Faultline.conf");
}

void TFaultlineStore::Save(const FaultlineSettings& settings) const {
  SaveProfile();
  SaveMachineValues();

  QSettings user(QStringLiteral("Marrowby"), QStringLiteral("Faultline"));
  user.setValue(QStringLiteral("Abstract/Warning"),
                QStringLiteral("These settings are used by %1 %2. Do NOT modify these settings manually!")
                    .arg(QStringLiteral("Faultline"), QString::fromLatin1(KVersion)));
  user.setValue(QStringLiteral("Application/Program"), QStringLiteral("Faultline"));
  user.setValue(QStringLiteral("Application/Version"), QString::fromLatin1(KVersion));
  user.setValue(QStringLiteral("Application/Company"), QStringLiteral("Marrowby"));

  SaveSoundEvents();

  user.setValue(QStringLiteral("DeskTop/Window/Top"), settings.Top);
  user.setValue(QStringLiteral("DeskTop/Window/Left"), settings.Left);
  user.setValue(QStringLiteral("DeskTop/Window/Height"), settings.Height);
  user.setValue(QStringLiteral("DeskTop/Window/Width"), settings.Width);
  user.setValue(QStringLiteral("DeskTop/Window/Show"), settings.Show);
  user.setValue(QStringLiteral("Options/Error"), static_cast<qulonglong>(settings.Error));
  // The two flags are stored as 0 or 1 whatever nonzero value they hold.
  user.setValue(QStringLiteral("Options/Save"), settings.Save != 0 ? 1 : 0);
  user.setValue(QStringLiteral("Options/TopMost"), settings.TopMost != 0 ? 1 : 0);
  // Written back so the user can find and change it.
  user.setValue(QStringLiteral("Options/WebAddress"), WebAddress());
  user.sync();
}

void TFaultlineStore::SaveProfile() const {
  const QString folder = ConfigFolder();
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  // Never replace what cannot be read.
  const std::optional<std::string> text = ReadWholeFile(ProfilePath());
  if (!text) return;
  // With no file yet, the result is "[Marrowby]" followed by "Faultline=v2.2". An existing key
  // line is replaced in place, and the other lines of this shared file are kept.
  const std::string updated = WithProfileEntry(*text, "Marrowby", "Faultline", KVersion);
  if (updated != *text) ReplaceFile(ProfilePath(), updated);
}

void TFaultlineStore::SaveMachineValues() const {
  // Without administrator rights these cannot be written; that is expected and the
  // other values are still saved.
  QSettings machine(QSettings::SystemScope, QStringLiteral("Marrowby"), QStringLiteral("Faultline"));
  if (!machine.isWritable()) return;
  const QFileInfo program(FProgramPath);
  const QString folder = ProgramFolder(FProgramPath);
  machine.setValue(QStringLiteral("Version/Default"), QString::fromLatin1(KVersion));
  // For a program file "faultline.bin" the keys are "App Paths/FAULTLINE.BIN/Default" and "App
  // Paths/FAULTLINE.BIN/Path", but "Help/faultline.hlp": only the help key drops the last suffix.
  machine.setValue(QStringLiteral("App Paths/") + program.fileName().toUpper() + QStringLiteral("/Default"),
                   FProgramPath);
  machine.setValue(QStringLiteral("App Paths/") + program.fileName().toUpper() + QStringLiteral("/Path"),
                   folder);
  machine.setValue(QStringLiteral("Help/") + program.completeBaseName().toLower() + QStringLiteral(".hlp"),
                   folder);
  machine.sync();
}

void TFaultlineStore::SaveSoundEvents() const {
  if (ConfigFolder().isEmpty()) return;
  const QString path = SoundEventsPath();
  // Each event is a section of its own. Sections and values already there (a sound a
  // user attached, say) are kept; only missing events are added.
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return;
  const std::string updated = WithSections(*text, {std::begin(KSoundEvents), std::end(KSoundEvents)});
  if (updated == *text) return;
  // The folder is made only once there is something to write, and it must exist before QSaveFile
  // can create its temporary file there.
  QDir().mkpath(QFileInfo(path).absolutePath());
  ReplaceFile(path, updated);
}
