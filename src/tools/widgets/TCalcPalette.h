#pragma once
// The calculator's palette: one collapsible category per line (all collapsed at first),
// each opening to its buttons with their hints as tooltips. A click reports the button;
// what it inserts is the panel's business.
#include <QScrollArea>

#include "tools/engine/CalculatorPalette.h"

class QToolButton;

class TCalcPalette : public QScrollArea {
  Q_OBJECT
 public:
  explicit TCalcPalette(QWidget* Parent = nullptr);

  // The header of category Index (0-based) and the button with that caption, for tests.
  QToolButton* CategoryHeader(int Index) const;
  QToolButton* FindButton(const QString& Caption) const;

 signals:
  void ButtonClicked(const TCalcPaletteButton& Button);

 private:
  void AddCategory(QWidget* Holder, const TCalcPaletteCategory& Category);
  QList<QToolButton*> FHeaders;
};
