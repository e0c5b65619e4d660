#pragma once
// The document window's items for the content scans and the comparison: the scan items
// of the Tools menu, the next and previous difference items (F6, Shift+F6), copying an
// aligned difference to the other side, and the hex popup's "清除比较结果". Items carry their names as object
// names; the window connects them to its commands.
#include <QObject>

class QAction;
class QMenu;
class QWidget;

class TScanMenus : public QObject {
  Q_OBJECT
 public:
  TScanMenus(QWidget* Owner, QMenu* Tools, QMenu* HexPopup);

  QAction* mmDisasm;
  QAction* mmMarkzeros;
  QAction* Datetime1;
  QAction* mmStringsearch;
  QAction* Clearresults1;
  QAction* mmNextDifference;
  QAction* mmPrevDifference;
  QAction* mmCopyDifference;
  QAction* pmClearCR;

  // The scans need data; the difference items and clearing need a comparison, copying a
  // difference an aligned one.
  void ApplyState(bool HasData, bool Comparing, bool Aligned = false);
};
