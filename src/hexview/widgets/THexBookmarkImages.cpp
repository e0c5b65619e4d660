/*
 * Supplies the small numbered bookmark markers, either cut from a replacement bitmap or painted on
 * the spot. FBitmap decides which: SetBitmap fills it together with the cut images, and Draw falls
 * back to DrawTile while it is null.
 */
#include "hexview/widgets/THexBookmarkImages.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>

#include "hexview/engine/EHexEditor.h"

void THexBookmarkImages::SetBitmap(const QImage& Value) {
  if (Value.isNull()) {
    FBitmap = QImage();
    for (QImage& image : FImages) image = QImage();
    return;
  }
  if (Value.width() != ImageCount * ImageSize || Value.height() != ImageSize)
    throw EHexEditor("Invalid bookmark bitmap (must be 10 x 200 px)");
  QImage source = Value.convertToFormat(QImage::Format_ARGB32);
  // Taken before the loop, which clears this very pixel first. The comparison covers the whole
  // 32-bit value, alpha included.
  const QRgb transparent = source.pixel(0, 0);
  for (int y = 0; y < source.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(source.scanLine(y));
    for (int x = 0; x < source.width(); ++x)
      if (line[x] == transparent) line[x] = 0;
  }
  FBitmap = Value;
  // Image 12, for example, is the square from x = 120 to x = 129.
  for (int i = 0; i < ImageCount; ++i)
    FImages[static_cast<size_t>(i)] = source.copy(i * ImageSize, 0, ImageSize, ImageSize);
}

void THexBookmarkImages::Draw(QPainter& Painter, QPoint TopLeft, int Index) const {
  if (Index < 0 || Index >= ImageCount) return;
  if (!FBitmap.isNull()) {
    Painter.drawImage(TopLeft, FImages[static_cast<size_t>(Index)]);
    return;
  }
  // Index 13 becomes digit 3 with the character half lit; index 3 is the same digit with the other
  // half lit.
  DrawTile(Painter, TopLeft, Index % 10, Index >= 10);
}

void THexBookmarkImages::DrawTile(QPainter& Painter, QPoint TopLeft, int Digit, bool CharField) const {
  // Own colours, not the palette's: the tile must read the same on light and dark themes.
  static const QColor face(255, 236, 150);
  static const QColor lit(240, 160, 40);
  static const QColor border(120, 70, 0);
  static const QColor ink(40, 20, 0);
  const QRect tile(TopLeft, QSize(ImageSize, ImageSize));
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing, false);
  Painter.fillRect(tile, face);
  // Hexadecimal field: the left half lit; character field: the right half.
  const QRect half = CharField ? QRect(tile.left() + ImageSize / 2, tile.top(), ImageSize / 2, ImageSize)
                               : QRect(tile.left(), tile.top(), ImageSize / 2, ImageSize);
  Painter.fillRect(half, lit);
  Painter.setPen(border);
  Painter.setBrush(Qt::NoBrush);
  // A one-pixel pen draws an outline one pixel wider and higher than the rectangle's size, so 9 x
  // 9 keeps the border inside the 10 x 10 tile.
  Painter.drawRect(tile.adjusted(0, 0, -1, -1));
  QFont font = Painter.font();
  font.setPixelSize(9);
  font.setBold(true);
  Painter.setFont(font);
  Painter.setPen(ink);
  Painter.drawText(tile, Qt::AlignCenter, QString(QChar(u'0' + Digit)));
  Painter.restore();
}
