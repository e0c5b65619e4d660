#pragma once
// The 20 bookmark images of the offset column, 10 x 10 logical pixels each: image i marks
// bookmark i set in the hexadecimal field, image 10 + i the same bookmark set in the character
// field. By default they are drawn as vectors at paint time (a digit on a tile, the two sets
// differing in which half of the tile is lit), so they stay sharp at any device pixel ratio.
// A replacement bitmap of 200 x 10 pixels is cut into the 20 images, its top-left pixel's
// colour being transparent.
#include <QImage>
#include <QPoint>
#include <array>

class QPainter;

class THexBookmarkImages {
 public:
  static constexpr int ImageSize = 10;
  static constexpr int ImageCount = 20;

  // The replacement bitmap, or a null image while the drawn tiles are used.
  const QImage& Bitmap() const { return FBitmap; }
  // A null image goes back to the drawn tiles. Any size other than 200 x 10 raises
  // EHexEditor "Invalid bookmark bitmap (must be 10 x 200 px)" and keeps the images.
  void SetBitmap(const QImage& Value);

  // Draws image Index (0..19) with its top-left corner at TopLeft.
  void Draw(QPainter& Painter, QPoint TopLeft, int Index) const;

 private:
  void DrawTile(QPainter& Painter, QPoint TopLeft, int Digit, bool CharField) const;

  QImage FBitmap;
  std::array<QImage, ImageCount> FImages;
};
