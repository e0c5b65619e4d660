#pragma once
// The frame's commands as actions, and the File, Window and Help menus and the toolbar
// built from them. A toolbar button and a menu item of the same command are one action,
// so both run it and both follow its enabled and visible state. The actions do nothing
// by themselves: the frame connects them.
#include <QObject>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

class TFrameActions : public QObject {
  Q_OBJECT
 public:
  // Builds the actions, adds the menus to WINDOW's menu bar and the toolbar to WINDOW.
  explicit TFrameActions(QMainWindow* window);

  QAction* mmNew;
  QAction* mmConnect;
  QAction* mmInsertFile;
  QAction* mmAppendFile;
  QAction* mmClose;
  QAction* mmRefresh;
  QAction* mmFileCompare;
  QAction* mmFileCompareAligned;
  QAction* mmSave;
  QAction* mmSaveAs;
  QAction* mmSaveSelectionAs;
  QAction* mmMemoryDump;
  QAction* mmDiskDump;
  QAction* mmPrint;
  QAction* mmExit;
  QAction* mmCascade;
  QAction* mmTileHor;
  QAction* mmTileVer;
  QAction* mmAbout;

  QMenu* FileMenu;
  QMenu* WindowMenu;
  QMenu* HelpMenu;
  QToolBar* ToolBar;

  // Every action that needs an active document window.
  QList<QAction*> DocumentActions() const;

 private:
  QAction* Make(const QString& name, const QString& text, const QString& hint = QString());
  void BuildMenus(QMainWindow* window);
  void BuildToolBar(QMainWindow* window);
};
