/*
 * Remembers the menus it put on the bar as QPointers, so Merge can take out those still alive
 * before it inserts the new set in front of FBefore; removing an entry does not delete its menu.
 */
#include "shell/widgets/TMenuMerger.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

TMenuMerger::TMenuMerger(QMenuBar* bar, QAction* before) : FBar(bar), FBefore(before) {}

void TMenuMerger::Merge(const QList<QMenu*>& menus) {
  for (const auto& menu : FMerged) {
    // A window that went away took its menus with it.
    if (menu) FBar->removeAction(menu->menuAction());
  }
  FMerged.clear();
  for (QMenu* menu : menus) {
    if (menu == nullptr) continue;
    // Judged at merge time: a menu filled later stays hidden until the next Merge.
    menu->menuAction()->setVisible(!menu->isEmpty());
    FBar->insertAction(FBefore, menu->menuAction());
    FMerged << menu;
  }
}

QList<QMenu*> TMenuMerger::Merged() const {
  QList<QMenu*> menus;
  for (const auto& menu : FMerged) {
    if (menu) menus << menu;
  }
  return menus;
}
