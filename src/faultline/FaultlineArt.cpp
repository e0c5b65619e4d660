/*
 * Paints the program's icon and side picture with QPainter into new pixmaps on each call; the side
 * picture reuses the icon's drawing at 32 pixels.
 */
#include "faultline/FaultlineArt.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

QPixmap IconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xB0, 0x20, 0x20));
  painter.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
  painter.setBrush(Qt::white);
  // The mark is laid out on a 16-unit grid so that it scales: at size 32 a unit is 2 pixels and
  // the bar covers x 14 to 18, y 6 to 20.
  const double unit = size / 16.0;
  painter.drawRoundedRect(QRectF(7 * unit, 3 * unit, 2 * unit, 7 * unit), unit, unit);
  painter.drawEllipse(QRectF(7 * unit, 11 * unit, 2 * unit, 2 * unit));
  return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) icon.addPixmap(IconPixmap(size));
  return icon;
}

QPixmap PictureColumn(int height) {
  const int width = 48;
  // A height of zero or less becomes 1, because QPainter cannot paint on a null pixmap.
  QPixmap pixmap(width, std::max(height, 1));
  QPainter painter(&pixmap);
  QLinearGradient gradient(0, 0, 0, pixmap.height());
  gradient.setColorAt(0, QColor(0x20, 0x30, 0x70));
  gradient.setColorAt(1, QColor(0x70, 0x90, 0xD0));
  painter.fillRect(pixmap.rect(), gradient);
  painter.drawPixmap(8, 8, IconPixmap(32));
  return pixmap;
}
