#pragma once
// Decodes a selection as a picture, trying the formats in the interpreter's order:
// JPEG, Windows bitmap, icon, Windows metafile, Targa, TIFF, GIF, PNG, PCX. Qt's image
// readers do most of them from memory, each held to an allocation limit so a forged
// header cannot exhaust memory; PCX goes through our own decoder. Metafiles have no
// renderer here: their size comes from the header and the picture is a neutral
// placeholder of that size.
#include <QByteArray>
#include <QImage>
#include <optional>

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
  static QImage ReadPcx(const QByteArray& Bytes);
  static QImage MetafilePlaceholder(const QByteArray& Bytes);
};
