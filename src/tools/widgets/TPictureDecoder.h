#pragma once
// Decodes a selection as a picture, trying the formats in the interpreter's order:
// JPEG, Windows bitmap, icon, Windows metafile, Targa, TIFF, GIF, PNG, PCX. Qt's image
// readers do most of them from memory, each held to an allocation limit so a forged
// header cannot exhaust memory; PCX and Targa go through our own decoders (Qt's Targa
// reader takes only files with the version 2 footer). Metafiles have no
// renderer here: their size comes from the header and the picture is a neutral
// placeholder of that size.
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/engine/PictureHeaders.h"

struct TDecodedPicture {
  TPictureType Type;
  QImage Image;
};

class TPictureDecoder {
 public:
  // Megabytes one picture may take once decoded.
  static constexpr int AllocationLimitMB = 256;

  // The first format that decodes into a picture with a width above 0.
  static std::optional<TDecodedPicture> Decode(const QByteArray& Bytes);

 private:
  static QImage ReadWithQt(const QByteArray& Bytes, const char* Format);
  // PCX, Targa and metafiles: our own readers.
  static QImage ReadOwn(const QByteArray& Bytes, TPictureType Type);
  static QImage FromPixels(uint32_t Width, uint32_t Height, const std::vector<uint32_t>& Pixels);
  static QImage MetafilePlaceholder(const QByteArray& Bytes);
};
