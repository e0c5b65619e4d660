#include "document/widgets/FileSummary.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

#include "document/engine/FileLabelText.h"
#include "document/engine/TPeVersionReader.h"

namespace {

QIcon ThemedOr(const QString& Name, QStyle::StandardPixmap Fallback) {
  return QIcon::fromTheme(Name, QApplication::style()->standardIcon(Fallback));
}

}  // namespace

TFileSummary SummarizeFile(const QString& Path, std::span<const uint8_t> Bytes) {
  const QMimeType type = QMimeDatabase().mimeTypeForFile(Path);
  TFileSummary summary;
  summary.Icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
  if (summary.Icon.isNull()) summary.Icon = QFileIconProvider().icon(QFileInfo(Path));
  const std::optional<TPeVersionInfo> version = TPeVersionReader::Read(Bytes);
  summary.Description = QString::fromStdString(FileLabelText(version, type.comment().toStdString()));
  return summary;
}

QIcon DiskDumpIcon() {
  return ThemedOr(QStringLiteral("drive-harddisk"), QStyle::SP_DriveHDIcon);
}

QIcon MemoryDumpIcon() {
  return ThemedOr(QStringLiteral("media-flash"), QStyle::SP_ComputerIcon);
}
