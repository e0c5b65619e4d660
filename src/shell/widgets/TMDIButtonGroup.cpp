/*
 * Keeps one button per document window in step with the QMdiArea. Each item's Data holds the raw
 * window pointer, and WindowAt and IndexOfWindow translate between buttons and windows through it.
 * Events arrive from both sides: a click activates the window, while signals of the area and the
 * windows update selection, captions and buttons. Because the pointers are raw, WindowDestroyed
 * has to remove a window's item as soon as that window goes.
 */
#include "shell/widgets/TMDIButtonGroup.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <stdexcept>

#include "shell/engine/TButtonLayout.h"

// Runs in the constructor's initialiser list, before the base class gets OWNER, so the search for
// a second group cannot find the one being built. A refusal throws before the base class is
// constructed.
QWidget* TMDIButtonGroup::CheckedOwner(QWidget* owner) {
  const auto refuse = [](const QString& text) { throw std::runtime_error(text.toStdString()); };
  if (owner == nullptr || !owner->isWindow()) refuse(tr("MDIButtonGroup can be put only on Form."));
  if (owner->findChild<QMdiArea*>() == nullptr) refuse(tr("MDIButtonGroup can be put only on MDIForm."));
  if (owner->findChild<TMDIButtonGroup*>() != nullptr) {
    refuse(tr("Only one MDIButtonGroup can be put on MDIForm."));
  }
  return owner;
}

TMDIButtonGroup::TMDIButtonGroup(QWidget* owner)
    : TButtonGroupEx(CheckedOwner(owner)), FArea(owner->findChild<QMdiArea*>()) {
  setObjectName(QStringLiteral("mdibg"));
  SetButtonSize(QSize(100, 22));
  connect(FArea, &QMdiArea::subWindowActivated, this, &TMDIButtonGroup::WindowActivated);
}

void TMDIButtonGroup::AddDocument(QMdiSubWindow* window, int imageIndex, const QString& hint) {
  // A second call for the same window would otherwise add another button and connect its signals
  // twice.
  if (window == nullptr || IndexOfWindow(window) >= 0) return;
  const int index = AddItem({window->windowTitle(), hint, imageIndex, window});
  window->setStatusTip(hint);
  connect(window, &QObject::destroyed, this, &TMDIButtonGroup::WindowDestroyed);
  connect(window, &QWidget::windowTitleChanged, this,
          [this, window](const QString& title) { TitleChanged(window, title); });
  SetItemIndex(index);
  ScrollIntoView(index);
}

QMdiSubWindow* TMDIButtonGroup::WindowAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return static_cast<QMdiSubWindow*>(Item(index).Data);
}

int TMDIButtonGroup::IndexOfWindow(const QMdiSubWindow* window) const {
  if (window == nullptr) return -1;
  for (int i = 0; i < Count(); ++i) {
    if (Item(i).Data == window) return i;
  }
  return -1;
}

bool TMDIButtonGroup::CloseAll() {
  for (QMdiSubWindow* window : FArea->subWindowList(QMdiArea::StackingOrder)) {
    if (!window->close()) return false;
  }
  return true;
}

void TMDIButtonGroup::MinimizeAll() {
  const QList<QMdiSubWindow*> windows = FArea->subWindowList(QMdiArea::StackingOrder);
  // Top of the stack first, the reverse of CloseAll.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) Minimize(*it);
}

void TMDIButtonGroup::Minimize(QMdiSubWindow* window) {
  // A window that is minimised while another one is active becomes active on the way,
  // and the area maximises it then, while another window is maximised: it is made the
  // active one first, and minimised from there.
  if (QMdiArea* area = window->mdiArea(); area != nullptr && area->activeSubWindow() != window) {
    area->setActiveSubWindow(window);
  }
  window->showMinimized();
}

void TMDIButtonGroup::ItemClicked(int index) {
  SetItemIndex(index);
  if (QMdiSubWindow* window = WindowAt(index)) {
    if (window->isMinimized()) window->showNormal();
    FArea->setActiveSubWindow(window);
    window->raise();
    if (QWidget* content = window->widget()) content->setFocus();
  }
  // Fires also when the window was already active, where no activation signal reaches
  // WindowActivated.
  FireChange();
}

void TMDIButtonGroup::ItemMiddleClicked(int index) {
  if (QMdiSubWindow* window = WindowAt(index)) window->close();
}

// Without automatic sizing the strip is one button row high: if BorderWidth() is 2, the 22-pixel
// buttons give 24.
int TMDIButtonGroup::WantedHeight() const {
  if (AutoSize()) return TButtonGroupEx::WantedHeight();
  return BorderWidth() + ButtonSize().height();
}

void TMDIButtonGroup::WindowActivated(QMdiSubWindow* window) {
  // The frame losing the focus to another program deactivates its window too; the
  // selection stays with it.
  const int index = IndexOfWindow(window);
  if (index < 0) return;
  SetItemIndex(index);
  ScrollIntoView(index);
  FireChange();
}

void TMDIButtonGroup::WindowDestroyed(QObject* window) {
  // The window is half gone: compare it only as an address.
  int index = -1;
  // IndexOfWindow takes a QMdiSubWindow, which WINDOW no longer is when QObject's destructor emits
  // destroyed.
  for (int i = 0; i < Count(); ++i) {
    if (Item(i).Data == window) index = i;
  }
  if (index < 0) return;
  RemoveItem(index);
  // currentSubWindow keeps its answer while the program is in the background, when activeSubWindow
  // gives null. The index is looked up after the removal because positions can shift: with the
  // first of three buttons gone, the window that was at 2 is at 1.
  QMdiSubWindow* current = FArea->currentSubWindow();
  SetItemIndex(current == window ? -1 : IndexOfWindow(current));
  FireChange();
}

void TMDIButtonGroup::TitleChanged(QMdiSubWindow* window, const QString& title) {
  SetCaption(IndexOfWindow(window), title);
}
