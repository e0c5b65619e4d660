/*
 * Copies MIME data into byte vectors: the format's MIME name is looked up first, then the bytes
 * are converted as the format asks. An empty MIME name, a type not on offer and an undecodable
 * picture all end in an empty vector, so a caller cannot tell them from an empty block.
 */
#include "hexview/widgets/HexMimeBlocks.h"

#include <QBuffer>
#include <QImage>

#include "hexview/engine/HexClipFormats.h"

namespace {

std::vector<uint8_t> ToVector(const QByteArray& Bytes, qsizetype From = 0) {
  // Stops a start beyond the end from forming a backwards range: 10 bytes read from 14 give an
  // empty vector.
  if (From >= Bytes.size()) return {};
  return {reinterpret_cast<const uint8_t*>(Bytes.constData()) + From,
          reinterpret_cast<const uint8_t*>(Bytes.constData()) + Bytes.size()};
}

std::vector<uint8_t> PngAsBmp(const QByteArray& Png) {
  QImage image;
  if (!image.loadFromData(Png)) return {};
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "BMP")) return {};
  return ToVector(bmp);
}

}  // namespace

std::vector<std::string> MimeFormats(const QMimeData& Data) {
  std::vector<std::string> out;
  for (const QString& format : Data.formats()) out.push_back(format.toStdString());
  return out;
}

std::vector<uint8_t> MimeBlock(const QMimeData& Data, uint16_t Format, bool Utf8Text) {
  const QString mime = QString::fromStdString(ClipFormatMime(Format));
  if (mime.isEmpty() || !Data.hasFormat(mime)) return {};
  const QByteArray bytes = Data.data(mime);
  switch (Format) {
    case cfText: {
      if (Utf8Text) return ToVector(bytes);
      const std::vector<uint8_t> ansi = Utf8ToAnsiBytes(bytes.toStdString());
      return ansi;
    }
    case cfBitmap:
      return PngAsBmp(bytes);
    case cfDib:
      // A BMP file: the bitmap after its 14-byte file header.
      return bytes.startsWith("BM") ? ToVector(bytes, 14) : ToVector(bytes);
    default:
      return ToVector(bytes);
  }
}
