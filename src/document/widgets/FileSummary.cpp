#include "document/widgets/FileSummary.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QStyle>
#include <algorithm>
#include <span>
#include <vector>

#include "document/engine/FileLabelText.h"
#include "document/engine/TPeIconReader.h"
#include "document/engine/TPeVersionReader.h"

namespace {

// Every image of an .ico file, so the icon has each size the program brought.
QIcon IconFromIco(const std::vector<uint8_t>& Ico) {
  QByteArray bytes(reinterpret_cast<const char*>(Ico.data()), static_cast<qsizetype>(Ico.size()));
  // The buffer works on bytes itself, without a copy, so bytes must outlive both buffer and
  // reader.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "ico");
  QIcon icon;
  QImage image;
  // Stops at the first failed read or after MaxImages. Without a readable image the icon stays
  // null, which makes SummarizeFile go on to the type's icon.
  for (int i = 0; i < TPeIconReader::MaxImages && reader.read(&image); ++i)
    icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}

QIcon ThemedOr(const QString& Name, QStyle::StandardPixmap Fallback) {
  return QIcon::fromTheme(Name, QApplication::style()->standardIcon(Fallback));
}

// The bytes a program's resources are read from: none unless Bytes start as a program does.
std::vector<uint8_t> ProgramBytes(const THexByteSource& Bytes) {
  uint8_t magic[2]{};
  if (Bytes.Size() < 2) return {};
  Bytes.Read(0, magic, 2);
  if (magic[0] != 'M' || magic[1] != 'Z') return {};
  std::vector<uint8_t> image(static_cast<size_t>(std::min(Bytes.Size(), SummaryReadLimit)));
  Bytes.Read(0, image.data(), static_cast<int64_t>(image.size()));
  return image;
}

}  // namespace

TFileSummary SummarizeFile(const QString& Path, const THexByteSource& Source) {
  const QMimeType type = QMimeDatabase().mimeTypeForFile(Path);
  const std::vector<uint8_t> image = ProgramBytes(Source);
  const std::span<const uint8_t> bytes(image);
  TFileSummary summary;
  // A program's own icon first, else the icon of its type.
  summary.Icon = IconFromIco(TPeIconReader::FirstIcon(bytes));
  if (summary.Icon.isNull())
    summary.Icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
  if (summary.Icon.isNull()) summary.Icon = QFileIconProvider().icon(QFileInfo(Path));
  const std::optional<TPeVersionInfo> version = TPeVersionReader::Read(bytes);
  // Data of no known type is described in the interface's language, not the desktop's.
  const QString comment =
      type.isDefault() ? QCoreApplication::translate("TInspector", "unknown") : type.comment();
  summary.Description = QString::fromStdString(FileLabelText(version, comment.toStdString()));
  return summary;
}

QIcon DiskDumpIcon() {
  return ThemedOr(QStringLiteral("drive-harddisk"), QStyle::SP_DriveHDIcon);
}

QIcon MemoryDumpIcon() {
  return ThemedOr(QStringLiteral("media-flash"), QStyle::SP_ComputerIcon);
}
