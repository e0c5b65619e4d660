/*
 * Fills the tail of a menu with the open MDI windows. At each aboutToShow, Rebuild deletes its own
 * separator and entries and adds fresh ones, leaving the menu's other items alone.
 */
#include "shell/widgets/TWindowListMenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

TWindowListMenu::TWindowListMenu(QMenu* menu, QMdiArea* area) : QObject(menu), FMenu(menu), FArea(area) {
  connect(FMenu, &QMenu::aboutToShow, this, &TWindowListMenu::Rebuild);
}

void TWindowListMenu::Rebuild() {
  qDeleteAll(FEntries);
  FEntries.clear();
  delete FSeparator;
  FSeparator = nullptr;
  const QList<QMdiSubWindow*> windows = FArea->subWindowList(QMdiArea::CreationOrder);
  if (windows.isEmpty()) return;
  FSeparator = FMenu->addSeparator();
  for (int i = 0; i < windows.size(); ++i) {
    // The entry can outlive its window, as closing a window does not rebuild the list; QPointer
    // turns null then and the click is ignored.
    QPointer<QMdiSubWindow> window = windows[i];
    QString title = window->windowTitle();
    title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* entry = FMenu->addAction(QStringLiteral("%1 %2").arg(i + 1).arg(title));
    entry->setCheckable(true);
    entry->setChecked(window == FArea->currentSubWindow());
    connect(entry, &QAction::triggered, this, [this, window] {
      if (!window) return;
      if (window->isMinimized()) window->showNormal();
      FArea->setActiveSubWindow(window);
    });
    FEntries << entry;
  }
}
