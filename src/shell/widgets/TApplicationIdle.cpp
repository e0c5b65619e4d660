/*
 * Filters the application's events and turns a burst of user input into one Idle signal, using a
 * zero-delay timer and the FPending flag.
 */
#include "shell/widgets/TApplicationIdle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

TApplicationIdle::TApplicationIdle(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
}

TApplicationIdle::~TApplicationIdle() {
  // The application object may already be gone by now.
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeEventFilter(this);
}

void TApplicationIdle::Schedule() {
  if (FPending) return;
  FPending = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the signal, so a handler that calls Schedule gets another Idle.
    FPending = false;
    emit Idle();
  });
}

bool TApplicationIdle::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::Drop:
    case QEvent::WindowActivate:
    case QEvent::Shortcut:
      Schedule();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
