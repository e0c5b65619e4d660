/*
 * Arranges child buttons in wrapping rows. Arrange serves both measuring and placing, so the
 * height promised to the parent layout matches the rows that resizeEvent produces.
 */
#include "tools/widgets/TCalcButtonFlow.h"

#include <algorithm>

namespace {
constexpr int kGap = 2;
}

TCalcButtonFlow::TCalcButtonFlow(QWidget* Parent) : QWidget(Parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void TCalcButtonFlow::AddButton(QWidget* Button) {
  Button->setParent(this);
  FButtons.append(Button);
  updateGeometry();
}

int TCalcButtonFlow::heightForWidth(int Width) const {
  return Arrange(Width, false);
}

QSize TCalcButtonFlow::sizeHint() const {
  return {160, Arrange(160, false)};
}

void TCalcButtonFlow::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  Arrange(width(), true);
}

int TCalcButtonFlow::Arrange(int Width, bool Apply) const {
  int x = kGap;
  int y = kGap;
  int rowHeight = 0;
  for (QWidget* button : FButtons) {
    const QSize size = button->sizeHint().expandedTo(button->minimumSize());
    // The first button of a row stays even when it is too wide, which avoids an empty row. At
    // Width 100, buttons 40 wide start at 2 and 44; a third would reach 126, past 98, and wraps.
    if (x > kGap && x + size.width() > Width - kGap) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    if (Apply) button->setGeometry(x, y, size.width(), size.height());
    x += size.width() + kGap;
    rowHeight = std::max(rowHeight, size.height());
  }
  return y + rowHeight + kGap;
}
