#include "faultline/TFaultlineStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <limits>

#include "faultline/WindowPosition.h"

namespace {

const char* const KVersion = "v2.2";
const char* const KDefaultWebAddress = "https://marrowby.example/faultline/";

const char* const KSoundEvents[] = {"Open",        "Close",     "Minimize",    "Maximize", "MenuPopup",
                                    "MenuCommand", "RestoreUp", "RestoreDown", "CCSelect", "ShowBand"};

QString ConfigFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

std::int32_t ReadInt(const QSettings& store, const QString& key, std::int32_t fallback) {
  bool ok = false;
  const qlonglong value = store.value(key).toLongLong(&ok);
  if (!ok || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return fallback;
  return static_cast<std::int32_t>(value);
}

std::uint32_t ReadUnsigned(const QSettings& store, const QString& key, std::uint32_t fallback) {
  bool ok = false;
  const qlonglong value = store.value(key).toLongLong(&ok);
  // A 32-bit value may come back as either signed or unsigned; both name the same bits.
  if (!ok || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::uint32_t>::max())
    return fallback;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

TFaultlineStore::TFaultlineStore(QString programPath) : FProgramPath(std::move(programPath)) {}

bool TFaultlineStore::UserValuesExist() const {
  QSettings user(QStringLiteral("Marrowby"), QStringLiteral("Faultline"));
  return !user.allKeys().isEmpty();
}

FaultlineSettings TFaultlineStore::Load(QSize desktop) const {
  QSettings user(QStringLiteral("Marrowby"), QStringLiteral("Faultline"));
  const FaultlineSettings defaults;
  FaultlineSettings settings;
  settings.Top = ReadInt(user, QStringLiteral("DeskTop/Window/Top"), defaults.Top);
  settings.Left = ReadInt(user, QStringLiteral("DeskTop/Window/Left"), defaults.Left);
  settings.Height = ReadInt(user, QStringLiteral("DeskTop/Window/Height"), defaults.Height);
  settings.Width = ReadInt(user, QStringLiteral("DeskTop/Window/Width"), defaults.Width);
  settings.Show = ReadInt(user, QStringLiteral("DeskTop/Window/Show"), defaults.Show);
  settings.Error = ReadUnsigned(user, QStringLiteral("Options/Error"), defaults.Error);
  settings.Save = ReadInt(user, QStringLiteral("Options/Save"), defaults.Save) != 0 ? 1 : 0;
  settings.TopMost = ReadInt(user, QStringLiteral("Options/TopMost"), defaults.TopMost) != 0 ? 1 : 0;
  return ClampToDesktop(settings, desktop);
}

QString TFaultlineStore::WebAddress() const {
  QSettings user(QStringLiteral("Marrowby"), QStringLiteral("Faultline"));
  const QString address = user.value(QStringLiteral("Options/WebAddress")).toString().trimmed();
  return address.isEmpty() ? QString::fromLatin1(KDefaultWebAddress) : address;
}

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
  QByteArray text;
  QFile existing(ProfilePath());
  if (existing.exists()) {
    if (!existing.open(QIODevice::ReadOnly)) return;  // never replace what cannot be read
    text = existing.readAll();
    existing.close();
  }
  const QByteArray updated = WithProfileEntry(text, "Marrowby", "Faultline", KVersion);
  if (updated == text) return;
  QSaveFile file(ProfilePath());
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(updated);
  file.commit();
}

QByteArray TFaultlineStore::WithProfileEntry(const QByteArray& text, const QByteArray& section,
                                             const QByteArray& key, const QByteArray& value) {
  // Lines keep their carriage returns; new lines follow the file's own line ends.
  const QByteArray cr = text.contains("\r\n") ? "\r" : "";
  QList<QByteArray> lines = text.split('\n');
  if (text.isEmpty() || text.endsWith('\n'))
    lines.removeLast();
  else if (!cr.isEmpty())
    lines.last() += cr;
  const QByteArray entry = key + '=' + value + cr;

  qsizetype header = -1;
  qsizetype insertAt = -1;  // after the section's last line that is not blank
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArray trimmed = lines[i].trimmed();
    if (trimmed.startsWith('[')) {
      if (header >= 0) break;
      const qsizetype close = trimmed.indexOf(']');
      if (close > 0 && trimmed.mid(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0)
        insertAt = (header = i) + 1;
      continue;
    }
    if (header < 0 || trimmed.isEmpty()) continue;
    insertAt = i + 1;
    const qsizetype equals = trimmed.indexOf('=');
    if (!trimmed.startsWith(';') && equals > 0 &&
        trimmed.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
      lines[i] = entry;
      return lines.join('\n') + '\n';
    }
  }
  if (header >= 0) {
    lines.insert(insertAt, entry);
  } else {
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(cr);
    lines.append('[' + section + ']' + cr);
    lines.append(entry);
  }
  return lines.join('\n') + '\n';
}

void TFaultlineStore::SaveMachineValues() const {
  // Without administrator rights these cannot be written; that is expected and the
  // other values are still saved.
  QSettings machine(QSettings::SystemScope, QStringLiteral("Marrowby"), QStringLiteral("Faultline"));
  if (!machine.isWritable()) return;
  const QFileInfo program(FProgramPath);
  const QString folder = ProgramFolder(FProgramPath);
  machine.setValue(QStringLiteral("Version/Default"), QString::fromLatin1(KVersion));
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
  QByteArray text;
  QFile existing(path);
  if (existing.exists()) {
    if (!existing.open(QIODevice::ReadOnly)) return;  // never replace what cannot be read
    text = existing.readAll();
    existing.close();
  }
  QStringList present;
  for (const QByteArray& line : text.split('\n')) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[') && trimmed.endsWith(']'))
      present << QString::fromUtf8(trimmed.mid(1, trimmed.size() - 2));
  }
  QByteArray added;
  for (const char* event : KSoundEvents) {
    if (!present.contains(QString::fromLatin1(event))) added += QByteArray("[") + event + "]\n";
  }
  if (added.isEmpty()) return;
  if (!text.isEmpty() && !text.endsWith('\n')) text += '\n';
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(text + added);
  file.commit();
}
