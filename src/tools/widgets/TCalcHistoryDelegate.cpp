/*
 * Draws a history line from the text stored in the list item. paint parses that text back into
 * kind and payload, looks up the style for the kind, and then draws from back to front:
 * background, mark, label, icon, payload. The horizontal positions build on each other, since mark
 * and label widths depend on the font.
 */
#include "tools/widgets/TCalcHistoryDelegate.h"

#include <QPainter>
#include <algorithm>

#include "tools/engine/CalculatorHistory.h"
#include "tools/widgets/TCalcHistoryIcons.h"

namespace {

QColor ColourOr(const std::optional<uint32_t>& Colour, const QColor& Fallback) {
  return Colour ? QColor(static_cast<QRgb>(*Colour)) : Fallback;
}

QString Text(std::string_view Utf8) {
  return QString::fromUtf8(Utf8.data(), static_cast<qsizetype>(Utf8.size()));
}

}  // namespace

QSize TCalcHistoryDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  const int height = std::max(CalculatorLineHeight, Option.fontMetrics.height() + 3);
  return {QStyledItemDelegate::sizeHint(Option, Index).width(), height};
}

void TCalcHistoryDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                                 const QModelIndex& Index) const {
  const TCalcHistoryEntry entry = ParseCalculatorHistoryText(Index.data().toString().toStdString());
  const bool selected = Option.state.testFlag(QStyle::State_Selected);
  const TCalcLineStyle style = CalculatorLineStyle(entry.Kind, selected);
  const QRect r = Option.rect;
  const QColor text = Option.palette.color(QPalette::Text);
  // The view shares this painter between its items, so pen and font changes are undone by the
  // restore at the end.
  Painter->save();
  Painter->fillRect(r, selected ? Option.palette.highlight().color()
                                : ColourOr(style.Background, Option.palette.color(QPalette::Base)));
  QFont font = Option.font;
  font.setBold(style.Bold);
  // Mark and label are drawn in the plain font, so they are measured with it; the possibly bold
  // font is set only for the payload.
  const QFontMetrics metrics(Option.font);
  const auto drawAt = [&](int X, const QString& S, const QColor& Colour) {
    Painter->setPen(Colour);
    Painter->drawText(QRect(r.left() + X, r.top(), r.width() - X, r.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, S);
  };
  Painter->setFont(Option.font);
  int payloadX = CalculatorPayloadX;
  const QString mark = Text(style.Mark);
  if (!mark.isEmpty()) drawAt(CalculatorMarkX, mark, ColourOr(style.MarkColour, text));
  if (!style.Label.empty()) {
    // The label follows the mark, the payload the label with a blank between them.
    const QString label = Text(style.Label);
    const int labelX = CalculatorLabelX + metrics.horizontalAdvance(mark);
    drawAt(labelX, label, QColor(static_cast<QRgb>(style.LabelColour)));
    // The larger position wins: the payload normally shifts by the label's width, but it never
    // starts before the label and one blank have ended.
    payloadX = std::max(payloadX + metrics.horizontalAdvance(label),
                        labelX + metrics.horizontalAdvance(label + QLatin1Char(' ')));
  }
  const QPixmap icon = TCalcHistoryIcons::Icon(entry.Kind);
  // Kinds without a picture return a null pixmap and leave the icon column empty.
  if (!icon.isNull())
    Painter->drawPixmap(r.left() + CalculatorIconX, r.top() + (r.height() - icon.height()) / 2, icon);
  Painter->setFont(font);
  drawAt(payloadX, QString::fromStdString(entry.Payload), ColourOr(style.TextColour, text));
  Painter->restore();
}
