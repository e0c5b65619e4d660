/*
 * Keeps a bounded integer and writes it to the bound edit as text. Arrow clicks and outside calls
 * both end in SetPosition, which does the clamping, but only Step emits Clicked, so setting the
 * position from code does not set off a click handler.
 */
#include "document/widgets/TUpDown.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

// A maximum below Min is raised to Min, because std::clamp needs its lower bound not to exceed the
// upper one.
TUpDown::TUpDown(QLineEdit* Buddy, int Min, int Max, int Increment, int Position, QWidget* Parent)
    : QWidget(Parent), FBuddy(Buddy), FMin(Min), FMax(std::max(Min, Max)), FIncrement(Increment) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FUp = new QToolButton(this);
  FDown = new QToolButton(this);
  FUp->setArrowType(Qt::UpArrow);
  FDown->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {FUp, FDown}) {
    b->setAutoRepeat(true);
    b->setFixedSize(18, 12);
    layout->addWidget(b);
  }
  connect(FUp, &QToolButton::clicked, this, [this] { Step(1); });
  connect(FDown, &QToolButton::clicked, this, [this] { Step(-1); });
  FBuddy->setReadOnly(true);
  FPosition = FMin;
  SetPosition(Position);
}

void TUpDown::SetPosition(int Value) {
  FPosition = std::clamp(Value, FMin, FMax);
  FBuddy->setText(QString::number(FPosition));
}

void TUpDown::SetMax(int Value) {
  FMax = std::max(FMin, Value);
  if (FPosition > FMax) SetPosition(FMax);
}

// With a range of 0 to 10, an increment of 4 and position 8, a step up computes 12 and stops at
// 10; the next step down gives 6, not 8.
void TUpDown::Step(int Direction) {
  SetPosition(FPosition + Direction * FIncrement);
  emit Clicked();
}

void TUpDown::changeEvent(QEvent* Event) {
  // The bound edit is enabled and disabled with its arrows.
  if (Event->type() == QEvent::EnabledChange) FBuddy->setEnabled(isEnabled());
  QWidget::changeEvent(Event);
}
