#include "document/widgets/TCoalescedUpdate.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace {

// The pending updates of the program (all in the interface's thread).
std::vector<TCoalescedUpdate*>& PendingUpdates() {
  static std::vector<TCoalescedUpdate*> pending;
  return pending;
}

bool MayBeCommand(const QEvent& Event) {
  switch (Event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return true;
    case QEvent::ShortcutOverride: {
      const auto& key = static_cast<const QKeyEvent&>(Event);
      switch (key.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
          return false;  // on their own they do nothing
        default:
          break;
      }
      const bool typed = !key.text().isEmpty() && key.text().at(0).isPrint() &&
                         (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
      return !typed;
    }
    default:
      return false;
  }
}

}  // namespace

// Sees the program's input before its targets do.
class TCoalescedUpdate::TInputWatch : public QObject {
 public:
  static void Install() {
    // Goes with the application, and comes again with another one.
    static QPointer<TInputWatch> watch;
    if (watch != nullptr || QCoreApplication::instance() == nullptr) return;
    watch = new TInputWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (!PendingUpdates().empty() && MayBeCommand(*Event)) RunPending();
    return QObject::eventFilter(Watched, Event);
  }

 private:
  using QObject::QObject;
};

TCoalescedUpdate::TCoalescedUpdate(QObject* Parent) : QObject(Parent) {
  TInputWatch::Install();
}

TCoalescedUpdate::~TCoalescedUpdate() {
  std::erase(PendingUpdates(), this);
}

void TCoalescedUpdate::Request() {
  if (FPending) return;
  FPending = true;
  PendingUpdates().push_back(this);
  if (FQueued) return;
  FQueued = true;
  QMetaObject::invokeMethod(this, &TCoalescedUpdate::Queued, Qt::QueuedConnection);
}

void TCoalescedUpdate::Queued() {
  FQueued = false;
  if (FPending) Run();
}

void TCoalescedUpdate::Run() {
  // Taken off first: what the update itself changes asks for another.
  FPending = false;
  std::erase(PendingUpdates(), this);
  emit Due();
}

void TCoalescedUpdate::RunPending() {
  // An update may ask for others (a window's tells its frame); a few rounds settle it.
  for (int round = 0; round < 4 && !PendingUpdates().empty(); ++round) {
    const std::vector<TCoalescedUpdate*> due = PendingUpdates();
    for (TCoalescedUpdate* update : due) {
      if (std::find(PendingUpdates().begin(), PendingUpdates().end(), update) != PendingUpdates().end())
        update->Run();
    }
  }
}
