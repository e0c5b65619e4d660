#pragma once
// Shows the active document window's own menus (Edit, Format, Tools) in the frame's
// menu bar, between the File menu and the Window menu, and takes them out again when
// another window becomes active or none is left. Menus without items stay hidden.
#include <QList>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;

class TMenuMerger {
 public:
  // BEFORE: the menu bar entry the merged menus are put in front of.
  TMenuMerger(QMenuBar* bar, QAction* before);

  // Replaces the merged menus with MENUS (null entries are skipped); an empty list
  // just takes the present ones out.
  void Merge(const QList<QMenu*>& menus);
  QList<QMenu*> Merged() const;

 private:
  QMenuBar* FBar;
  QAction* FBefore;
  QList<QPointer<QMenu>> FMerged;
};
