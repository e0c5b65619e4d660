/*
 * Builds the popup menu of the window bar and carries out its commands. The bar remembers which
 * button was pressed last, and PressedWindow turns that index into a window when the menu opens
 * and again when an item is triggered. No window pointer is kept in between, so a window that has
 * gone in the meantime is not touched. Minimise all and close all go straight to the bar.
 */
#include "shell/widgets/TWinBarMenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "shell/widgets/TMDIButtonGroup.h"

TWinBarMenu::TWinBarMenu(TMDIButtonGroup* bar) : QObject(bar), FBar(bar), FMenu(new QMenu(bar)) {
  FMenu->setObjectName(QStringLiteral("WinBarMenu"));
  pmTitle = Make(QStringLiteral("pmTitle"), tr("<none>"));
  FMenu->addSeparator();
  pmRestore = Make(QStringLiteral("pmRestore"), tr("还原"));
  pmMinimize = Make(QStringLiteral("pmMinimize"), tr("最小化"));
  pmMaximize = Make(QStringLiteral("pmMaximize"), tr("最大化"));
  FMenu->addSeparator();
  pmMinimizeAll = Make(QStringLiteral("pmMinimizeAll"), tr("全部最小化"));
  pmCloseAll = Make(QStringLiteral("pmCloseAll"), tr("全部关闭"));
  FMenu->addSeparator();
  pmClose = Make(QStringLiteral("pmClose"), tr("关闭"));
  FMenu->setDefaultAction(pmClose);
  connect(FMenu, &QMenu::aboutToShow, this, &TWinBarMenu::WinBarMenuPopup);
  connect(pmTitle, &QAction::triggered, this, &TWinBarMenu::cmTitle);
  // The tag selects the state in cmState: 0 normal, 1 minimised, 2 maximised.
  connect(pmRestore, &QAction::triggered, this, [this] { cmState(0); });
  connect(pmMinimize, &QAction::triggered, this, [this] { cmState(1); });
  connect(pmMaximize, &QAction::triggered, this, [this] { cmState(2); });
  connect(pmMinimizeAll, &QAction::triggered, FBar, &TMDIButtonGroup::MinimizeAll);
  connect(pmCloseAll, &QAction::triggered, FBar, &TMDIButtonGroup::CloseAll);
  connect(pmClose, &QAction::triggered, this, &TWinBarMenu::cmClose);
  FBar->SetPopupMenu(FMenu);
}

QAction* TWinBarMenu::Make(const QString& name, const QString& text) {
  QAction* action = FMenu->addAction(text);
  action->setObjectName(name);
  return action;
}

// Null when the last pressed index matches no button, so the callers check before use.
QMdiSubWindow* TWinBarMenu::PressedWindow() const {
  return FBar->WindowAt(FBar->LastPressedIndex());
}

void TWinBarMenu::WinBarMenuPopup() {
  const QMdiSubWindow* window = PressedWindow();
  // A caption is shown as it is: an ampersand in a file name is no shortcut mark.
  QString title = window != nullptr ? window->windowTitle() : tr("<none>");
  // Doubling keeps the character visible: "R&D.bin" is set as "R&&D.bin" and shown as "R&D.bin".
  pmTitle->setText(title.replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void TWinBarMenu::cmTitle() {
  QMdiSubWindow* window = PressedWindow();
  if (window == nullptr) return;
  FBar->MdiArea()->setActiveSubWindow(window);
  window->raise();
  // Focus goes to the content, not the subwindow around it, so typing reaches the document at
  // once.
  if (QWidget* content = window->widget()) content->setFocus();
}

void TWinBarMenu::cmState(int tag) {
  QMdiSubWindow* window = PressedWindow();
  if (window == nullptr) return;
  switch (tag) {
    case 1:
      TMDIButtonGroup::Minimize(window);
      break;
    case 2:
      window->showMaximized();
      break;
    default:
      window->showNormal();
      break;
  }
}

void TWinBarMenu::cmClose() {
  // A request, not a deletion: the window may still refuse to close.
  if (QMdiSubWindow* window = PressedWindow()) window->close();
}
