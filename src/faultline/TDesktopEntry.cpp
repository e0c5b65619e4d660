#include "faultline/TDesktopEntry.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>

QString TDesktopEntry::Folder() {
  const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
  if (applications.isEmpty()) return {};
  return applications + QStringLiteral("/Marrowby");
}

QString TDesktopEntry::QuoteExec(const QString& path) {
  // Inside double quotes the launcher takes ", `, $ and \ only when escaped with a
  // backslash; the entry file's own string escaping then doubles every backslash. A
  // percent sign would start a field code, so it is doubled.
  QString quoted = QStringLiteral("\"");
  for (QChar c : path) {
    if (c == u'"' || c == u'`' || c == u'$') {
      quoted += QStringLiteral("\\\\");
      quoted += c;
    } else if (c == u'\\') {
      quoted += QStringLiteral("\\\\\\\\");
    } else if (c == u'\n') {
      quoted += QStringLiteral("\\n");
    } else if (c == u'%') {
      quoted += QStringLiteral("%%");
    } else {
      quoted += c;
    }
  }
  quoted += u'"';
  return quoted;
}

QString TDesktopEntry::Text(const QString& programPath) {
  return QStringLiteral(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=Faultline\n"
             "Comment=Faultline\n"
             "Exec=%1\n"
             "Terminal=false\n"
             "Categories=Development;Utility;\n")
      .arg(QuoteExec(programPath));
}

std::optional<TSetupFailure> TDesktopEntry::Write(const QString& programPath) {
  const QString folder = Folder();
  if (folder.isEmpty()) return std::nullopt;
  // A folder that cannot be made shows up as a failed save below, with its reason.
  QDir().mkpath(folder);
  QSaveFile file(folder + QStringLiteral("/Faultline.desktop"));
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) return TSetupFailure{QStringLiteral("Save"), errno};
  const QByteArray text = Text(programPath).toUtf8();
  if (file.write(text) != text.size()) return TSetupFailure{QStringLiteral("Save"), errno};
  if (!file.commit()) return TSetupFailure{QStringLiteral("Save"), errno};
  return std::nullopt;
}

QString TDesktopEntry::FailureMessage(const QString& programPath, const TSetupFailure& failure) {
  return QStringLiteral("\rFile '%1'\r\rMethod (%2) error detected\rCode %3")
      .arg(programPath, failure.Step)
      .arg(static_cast<unsigned>(failure.Code));
}
