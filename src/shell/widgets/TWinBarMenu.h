#pragma once
// The window bar's popup menu. Its items act on the window of the bar button pressed
// last, which need not be the active window: its title (bring it to the front), restore,
// minimise, maximise, close (the default item); and on all windows: minimise all, close
// all. Before it opens, the title item shows that window's caption, or "<none>".
#include <QObject>

class QAction;
class QMdiSubWindow;
class QMenu;
class TMDIButtonGroup;

class TWinBarMenu : public QObject {
  Q_OBJECT
 public:
  // Builds the menu and makes it BAR's popup menu.
  explicit TWinBarMenu(TMDIButtonGroup* bar);

  QMenu* Menu() const { return FMenu; }
  QAction* pmTitle;
  QAction* pmRestore;
  QAction* pmMinimize;
  QAction* pmMaximize;
  QAction* pmMinimizeAll;
  QAction* pmCloseAll;
  QAction* pmClose;

  // Sets the title item; runs before the menu opens.
  void WinBarMenuPopup();
  void cmTitle();
  // 0 normal, 1 minimised, 2 maximised.
  void cmState(int tag);
  void cmClose();

 private:
  QMdiSubWindow* PressedWindow() const;
  QAction* Make(const QString& name, const QString& text);

  TMDIButtonGroup* FBar;
  QMenu* FMenu;
};
