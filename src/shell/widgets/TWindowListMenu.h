#pragma once
// The open document windows listed at the end of the Window menu, refreshed each time
// the menu opens: "1 caption", "2 caption", ... in the order the windows were opened,
// the current one checked. Choosing one brings it to the front (restoring it first
// when it is minimised).
#include <QList>
#include <QObject>

class QAction;
class QMdiArea;
class QMenu;

class TWindowListMenu : public QObject {
  Q_OBJECT
 public:
  TWindowListMenu(QMenu* menu, QMdiArea* area);

  void Rebuild();
  const QList<QAction*>& Entries() const { return FEntries; }

 private:
  QMenu* FMenu;
  QMdiArea* FArea;
  QAction* FSeparator = nullptr;
  QList<QAction*> FEntries;
};
