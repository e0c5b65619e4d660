/*
 * Draws the history icons at run time and keeps them for reuse. Icon checks the kind, looks in its
 * cache and calls Draw with the matching entry of kLooks only on the first request.
 */
#include "tools/widgets/TCalcHistoryIcons.h"

#include <QFont>
#include <QPainter>
#include <array>

#include "tools/engine/CalculatorCommand.h"

namespace {

struct TIconLook {
  QRgb Fill;
  char Sign;
};

// Index: the line kind.
constexpr std::array<TIconLook, 8> kLooks = {{
    {0, 0},
    {0, 0},
    {0xD03030, '!'},  // error
    {0x3C8C3C, 'v'},  // variable
    {0xE08020, '>'},  // input
    {0x3060C0, 'D'},  // decimal
    {0x8040A0, 'H'},  // hexadecimal
    {0x208080, 'B'},  // binary
}};

QPixmap Draw(const TIconLook& Look) {
  QPixmap pixmap(TCalcHistoryIcons::Size, TCalcHistoryIcons::Size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(Look.Fill).darker(130));
  painter.setBrush(QColor(Look.Fill));
  // The half-pixel inset puts the one-pixel outline on pixel centres, from 0.5 to 13.5 for a size
  // of 14, so it stays sharp and inside the pixmap.
  painter.drawRoundedRect(QRectF(0.5, 0.5, pixmap.width() - 1, pixmap.height() - 1), 3, 3);
  QFont font;
  font.setPixelSize(10);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(QChar::fromLatin1(Look.Sign)));
  return pixmap;
}

}  // namespace

QPixmap TCalcHistoryIcons::Icon(int Kind) {
  if (Kind < lkError || Kind > lkBinary) return {};
  static std::array<QPixmap, kLooks.size()> cache;
  // A null pixmap in the cache means not drawn yet.
  QPixmap& icon = cache[static_cast<size_t>(Kind)];
  if (icon.isNull()) icon = Draw(kLooks[static_cast<size_t>(Kind)]);
  return icon;
}
