/*
 * Delivers one private copy of bytes in several clipboard formats, each converted when
 * retrieveData is asked for it. The text forms end as UTF-8, the binary forms as blocks built by
 * the engine, and the file form as a URI to a dump file. DumpFilePath writes that file on first
 * need, inside a process-wide temporary folder shared by all data objects, and remembers its path.
 */
#include "hexview/widgets/THexMimeData.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <string_view>

#include "hexview/engine/DumpFolders.h"
#include "hexview/engine/HexClipFormats.h"
#include "hexview/engine/HexTranslation.h"

namespace {

QByteArray ToByteArray(const std::vector<uint8_t>& Bytes) {
  return QByteArray(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
}

// The folder the dump files of this process go into; made on first use with mode 0700.
// Its name carries our process number, so a later start can tell when it was left behind.
const QTemporaryDir& DumpFolder() {
  // A function-local static: made once even with several threads, and its destructor removes the
  // folder with its contents at a normal exit.
  static const QTemporaryDir folder(QFile::decodeName(
      DumpFolderTemplate(QFile::encodeName(QDir::tempPath()).toStdString(), ::getpid()).c_str()));
  return folder;
}

// Windows-1252 text as UTF-8, without the terminating zero.
QByteArray TextAsUtf8(const std::vector<uint8_t>& Text) {
  std::string utf8;
  for (uint8_t c : Text) {
    if (c == 0) break;
    // A byte can grow to several: U+00E9 is written as C3h A9h.
    AppendUtf8(utf8, AnsiToUnicode(c));
  }
  return QByteArray::fromStdString(utf8);
}

// UTF-8 bytes up to the first zero as well-formed text.
QByteArray Utf8Text(const std::vector<uint8_t>& Text) {
  // Without a zero byte the whole vector is text.
  const auto end = std::find(Text.begin(), Text.end(), uint8_t{0});
  const std::string_view bytes(reinterpret_cast<const char*>(Text.data()),
                               static_cast<size_t>(end - Text.begin()));
  std::string utf8;
  for (size_t i = 0; i < bytes.size();) {
    const TUtf8Char c = DecodeUtf8Char(bytes, i);
    AppendUtf8(utf8, c.Valid ? c.CodePoint : U'\uFFFD');
    // The loop relies on Length being at least 1 for an invalid byte too, or it would not advance.
    i += c.Length;
  }
  return QByteArray::fromStdString(utf8);
}

}  // namespace

THexMimeData::THexMimeData(std::vector<uint8_t> Bytes, const std::string& FileName, bool AsHexText,
                           bool SwapNibbles, bool Utf8Text)
    : FBytes(std::move(Bytes)),
      FDumpName(VirtualFileName(FileName)),
      FAsHexText(AsHexText),
      FSwapNibbles(SwapNibbles),
      FUtf8Text(Utf8Text) {}

QStringList THexMimeData::formats() const {
  return {QString::fromStdString(ClipFormatMime(cfOwnFormat)), QStringLiteral("text/plain"),
          QStringLiteral("text/uri-list"), QString::fromStdString(ClipFormatMime(cfRegEditHexData))};
}

bool THexMimeData::hasFormat(const QString& MimeType) const {
  // Compares whole names, so a type with a parameter, such as a charset after text/plain, is not
  // found.
  return formats().contains(MimeType);
}

QString THexMimeData::DumpFilePath() const {
  // Set only after a successful write: a failed attempt leaves it empty and the next request tries
  // again.
  if (!FDumpPath.isEmpty()) return FDumpPath;
  const QTemporaryDir& folder = DumpFolder();
  if (!folder.isValid()) return {};
  // A folder of its own per data object: two dumps of one document never overwrite each other.
  static std::atomic<int> counter{0};
  // The atomic increment gives each object its own number, so folders are named 1, 2, 3 and so on.
  const QString sub = folder.filePath(QString::number(++counter));
  if (!QDir().mkpath(sub)) return {};
  const QString path = QDir(sub).filePath(QString::fromStdString(FDumpName));
  // QSaveFile writes to a temporary file and renames it in commit, so a half-written dump does not
  // appear under the final name.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(ToByteArray(FBytes)) != static_cast<qint64>(FBytes.size()) || !file.commit())
    return {};
  FDumpPath = path;
  return FDumpPath;
}

QVariant THexMimeData::retrieveData(const QString& MimeType, QMetaType) const {
  const uint8_t* data = FBytes.data();
  const size_t count = FBytes.size();
  if (MimeType == QString::fromStdString(ClipFormatMime(cfOwnFormat)))
    return ToByteArray(OwnFormatBlock(data, count));
  if (MimeType == QString::fromStdString(ClipFormatMime(cfRegEditHexData)))
    return ToByteArray(RegEditBlock(data, count));
  // Hex text takes precedence: with FAsHexText set, FUtf8Text has no effect and the request falls
  // to the next branch.
  if (MimeType == QLatin1String("text/plain") && FUtf8Text && !FAsHexText) return Utf8Text(FBytes);
  if (MimeType == QLatin1String("text/plain"))
    return TextAsUtf8(TextBlock(data, count, FAsHexText, FSwapNibbles));
  if (MimeType == QLatin1String("text/uri-list")) {
    const QString path = DumpFilePath();
    // An empty QVariant tells the receiver there is no data, rather than naming a file that could
    // not be written.
    if (path.isEmpty()) return {};
    // Lines of a URI list end with CR LF, the last one included.
    return QByteArray::fromStdString(FileUri(QFile::encodeName(path).toStdString()) + "\r\n");
  }
  return {};
}
