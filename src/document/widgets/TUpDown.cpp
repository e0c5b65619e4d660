/*
 * Steps a bounded integer and mirrors it into a line edit. Clicks on the arrows and the Up and
 * Down keys caught by the event filter on the edit all end in Step, which moves the position
 * through SetPosition and then emits Clicked. Code that calls SetPosition or SetMax directly
 * changes the value without that signal.
 */
#include "document/widgets/TUpDown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

// The maximum is raised to at least Min because std::clamp needs ordered bounds: Min 5 with Max 3
// gives the range 5..5.
TUpDown::TUpDown(QLineEdit* Buddy, int Min, int Max, int Increment, int Position, QWidget* Parent)
    : QWidget(Parent), FBuddy(Buddy), FMin(Min), FMax(std::max(Min, Max)), FIncrement(Increment) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FUp = new QToolButton(this);
  FDown = new QToolButton(this);
  FUp->setArrowType(Qt::UpArrow);
  FDown->setArrowType(Qt::DownArrow);
  // The arrows are no stops of their own: Tab goes from edit to edit, and the edit's arrow
  // keys step instead.
  for (QToolButton* b : {FUp, FDown}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    b->setFixedSize(18, 12);
    layout->addWidget(b);
  }
  connect(FUp, &QToolButton::clicked, this, [this] { Step(1); });
  connect(FDown, &QToolButton::clicked, this, [this] { Step(-1); });
  FBuddy->setReadOnly(true);
  FBuddy->installEventFilter(this);
  FPosition = FMin;
  SetPosition(Position);
}

void TUpDown::SetPosition(int Value) {
  FPosition = std::clamp(Value, FMin, FMax);
  FBuddy->setText(QString::number(FPosition));
}

void TUpDown::SetMax(int Value) {
  // Keeps the bounds ordered for the clamp in SetPosition; raising the maximum leaves the position
  // alone.
  FMax = std::max(FMin, Value);
  if (FPosition > FMax) SetPosition(FMax);
}

void TUpDown::Step(int Direction) {
  SetPosition(FPosition + Direction * FIncrement);
  emit Clicked();
}

bool TUpDown::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched != FBuddy || Event->type() != QEvent::KeyPress || !isEnabled())
    return QWidget::eventFilter(Watched, Event);
  const int key = static_cast<QKeyEvent*>(Event)->key();
  if (key != Qt::Key_Up && key != Qt::Key_Down) return QWidget::eventFilter(Watched, Event);
  Step(key == Qt::Key_Up ? 1 : -1);
  // The key is consumed here, so the edit itself does not handle it as well.
  return true;
}

void TUpDown::changeEvent(QEvent* Event) {
  // The bound edit is enabled and disabled with its arrows.
  if (Event->type() == QEvent::EnabledChange) FBuddy->setEnabled(isEnabled());
  QWidget::changeEvent(Event);
}
