#pragma once
// Paints one line of the calculator's history from its stored text (kind, separator,
// payload): the background, the kind's icon, the ">" or "=" mark, the grey result label
// and the payload. It only paints; the panel handles input.
#include <QStyledItemDelegate>

class TCalcHistoryDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  // At least the classic 17 pixels, more when the font needs it.
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
};
