#include "faultline/TDesktopEntry.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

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

QString TDesktopEntry::Path() {
  const QString folder = Folder();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/Faultline.desktop");
}

std::optional<TSetupFailure> TDesktopEntry::Write(const QString& programPath) {
  const QString path = Path();
  if (path.isEmpty()) return std::nullopt;
  // A folder that cannot be made shows up as a failed save below, with its reason.
  QDir().mkpath(Folder());
  QSaveFile file(path);
  const auto failed = [&](int code) {
    const QString reason = code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : file.errorString();
    return TSetupFailure{path, QStringLiteral("Save"), code, reason};
  };
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) return failed(errno);
  const QByteArray text = Text(programPath).toUtf8();
  errno = 0;
  if (file.write(text) != text.size()) return failed(errno);
  errno = 0;
  if (!file.commit()) return failed(errno);
  return std::nullopt;
}

QString TDesktopEntry::FailureMessage(const TSetupFailure& failure) {
  return QStringLiteral("\rFile '%1'\r\rMethod (%2) error detected: %3\rCode %4")
      .arg(failure.File, failure.Step, failure.Reason)
      .arg(static_cast<unsigned>(failure.Code));
}
