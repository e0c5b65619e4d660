#pragma once
// The recent-files entries at the end of the File menu: a separator, then "1 path",
// "2 path", ... newest first. Choosing an entry reports its path.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "shell/engine/TRecentFiles.h"

class QAction;
class QMenu;

class TRecentFilesMenu : public QObject {
  Q_OBJECT
 public:
  explicit TRecentFilesMenu(QMenu* menu);

  void Add(const QString& path);
  void Assign(const QStringList& stored);
  QStringList Items() const;
  // The entries' actions, top first (for tests and the menu).
  const QList<QAction*>& Entries() const { return FEntries; }

 signals:
  void Chosen(const QString& path);

 private:
  void Rebuild();

  QMenu* FMenu;
  TRecentFiles FList;
  QAction* FSeparator = nullptr;
  QList<QAction*> FEntries;
};
