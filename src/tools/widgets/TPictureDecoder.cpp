/*
 * Finds out what picture a block of bytes holds by trying one decoder after another. Decode walks
 * a fixed table and sends each attempt either to a Qt reader limited to one format or to ReadOwn,
 * which covers Targa, PCX and the metafile placeholder. A null image means failure throughout, and
 * the first usable image wins along with its type.
 */
#include "tools/widgets/TPictureDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "tools/engine/PcxDecoder.h"
#include "tools/engine/TargaDecoder.h"

namespace {

const uint8_t* BytesOf(const QByteArray& Bytes) {
  return reinterpret_cast<const uint8_t*>(Bytes.constData());
}

// Pixels a placeholder may have: the metafile's own size is only a header field.
constexpr qint64 kMaxPlaceholderPixels = qint64{1} << 24;

}  // namespace

QImage TPictureDecoder::ReadWithQt(const QByteArray& Bytes, const char* Format) {
  QBuffer buffer;
  buffer.setData(Bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, Format);
  // Only the named format's reader: another one guessing from the content would change
  // which format the status line names.
  reader.setAutoDetectImageFormat(false);
  reader.setAllocationLimit(AllocationLimitMB);
  return reader.read();
}

QImage TPictureDecoder::FromPixels(uint32_t Width, uint32_t Height, const std::vector<uint32_t>& Pixels) {
  // Format_ARGB32 stores each pixel as a 32-bit 0xAARRGGBB value, the layout the decoders deliver,
  // so rows can be copied unchanged.
  QImage image(static_cast<int>(Width), static_cast<int>(Height), QImage::Format_ARGB32);
  if (image.isNull()) return {};
  for (int y = 0; y < image.height(); ++y)
    std::copy_n(Pixels.data() + static_cast<size_t>(y) * Width, Width,
                reinterpret_cast<uint32_t*>(image.scanLine(y)));
  return image;
}

QImage TPictureDecoder::ReadOwn(const QByteArray& Bytes, TPictureType Type) {
  const size_t size = static_cast<size_t>(Bytes.size());
  if (Type == ptPcx) {
    const std::optional<TPcxImage> pcx = DecodePcx(BytesOf(Bytes), size);
    return pcx ? FromPixels(pcx->Width, pcx->Height, pcx->Pixels) : QImage();
  }
  if (Type == ptTarga) {
    const std::optional<TTargaImage> tga = DecodeTarga(BytesOf(Bytes), size);
    return tga ? FromPixels(tga->Width, tga->Height, tga->Pixels) : QImage();
  }
  return MetafilePlaceholder(Bytes);
}

QImage TPictureDecoder::MetafilePlaceholder(const QByteArray& Bytes) {
  const std::optional<TPictureSize> size =
      ReadMetafileSize(BytesOf(Bytes), static_cast<size_t>(Bytes.size()));
  // The product is formed in 64 bits so that large header values cannot overflow; 4096 by 4096 is
  // exactly the limit and still passes.
  if (!size || qint64{size->Width} * size->Height > kMaxPlaceholderPixels) return {};
  QImage image(static_cast<int>(size->Width), static_cast<int>(size->Height), QImage::Format_RGB32);
  if (image.isNull()) return {};
  image.fill(QColor(0xE4, 0xE4, 0xE4));
  QPainter painter(&image);
  painter.setPen(QColor(0xA0, 0xA0, 0xA0));
  // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size;
  // without the adjustment they would fall outside the image.
  painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
  painter.drawLine(image.rect().topLeft(), image.rect().bottomRight());
  painter.drawLine(image.rect().bottomLeft(), image.rect().topRight());
  return image;
}

std::optional<TDecodedPicture> TPictureDecoder::Decode(const QByteArray& Bytes) {
  struct TAttempt {
    TPictureType Type;
    const char* QtFormat;  // null: our own reader
  };
  // The order decides which type is reported when several decoders would accept the data. TIFF,
  // GIF and PNG data gets past the earlier Targa attempt because its second byte is not a valid
  // map type there.
  static constexpr TAttempt kAttempts[] = {
      {ptJpeg, "jpeg"}, {ptBitmap, "bmp"}, {ptIcon, "ico"}, {ptMetafile, nullptr}, {ptTarga, nullptr},
      {ptTiff, "tiff"}, {ptGif, "gif"},    {ptPng, "png"},  {ptPcx, nullptr},
  };
  for (const TAttempt& attempt : kAttempts) {
    QImage image;
    if (attempt.QtFormat != nullptr)
      image = ReadWithQt(Bytes, attempt.QtFormat);
    else
      image = ReadOwn(Bytes, attempt.Type);
    if (!image.isNull() && image.width() > 0) return TDecodedPicture{attempt.Type, image};
  }
  return std::nullopt;
}
