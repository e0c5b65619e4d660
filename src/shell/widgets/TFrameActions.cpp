/*
 * Creates the frame's commands and places them in three menus and a toolbar. The constructor works
 * in a fixed order: it makes the actions, gives them shortcuts and icons, then calls BuildMenus
 * and BuildToolBar, which insert the same action pointers. The actions belong to this object,
 * which in turn belongs to the main window.
 */
#include "shell/widgets/TFrameActions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "shell/widgets/TFrameIcons.h"

// The action members have no initial value, so each must be assigned here before the builders use
// it. The texts pass through tr once, at this moment, so the translators have to be installed
// before this object is created; a later one does not change them.
TFrameActions::TFrameActions(QMainWindow* window) : QObject(window) {
  mmNew = Make(QStringLiteral("mmNew"), tr("新建"));
  mmConnect = Make(QStringLiteral("mmConnect"), tr("打开"));
  mmInsertFile = Make(QStringLiteral("mmInsertFile"), tr("插入文件"));
  mmAppendFile = Make(QStringLiteral("mmAppendFile"), tr("追加文件"));
  mmClose = Make(QStringLiteral("mmClose"), tr("关闭文件"));
  mmRefresh = Make(QStringLiteral("mmRefresh"), tr("刷新"));
  mmFileCompare = Make(QStringLiteral("mmFileCompare"), tr("比较文件"));
  // The third argument gives a tooltip that says more than the label.
  mmFileCompareAligned =
      Make(QStringLiteral("mmFileCompareAligned"), tr("对齐比较文件"), tr("比较文件，找出插入和删除的字节"));
  mmSave = Make(QStringLiteral("mmSave"), tr("保存"));
  mmSaveAs = Make(QStringLiteral("mmSaveAs"), tr("另存为"));
  mmSaveSelectionAs = Make(QStringLiteral("mmSaveSelectionAs"), tr("选择另存为"));
  mmMemoryDump = Make(QStringLiteral("mmMemoryDump"), tr("内存"), tr("内存转储"));
  mmDiskDump = Make(QStringLiteral("mmDiskDump"), tr("磁盘"), tr("磁盘转储"));
  mmPrint = Make(QStringLiteral("mmprint"), tr("打印"));
  mmExit = Make(QStringLiteral("mmExit"), tr("退出"));
  mmCascade = Make(QStringLiteral("mmCascade"), tr("级联"));
  mmTileHor = Make(QStringLiteral("mmTileHor"), tr("横向平铺"));
  mmTileVer = Make(QStringLiteral("mmTileVer"), tr("垂直平铺"));
  mmAbout = Make(QStringLiteral("mmAbout"), tr("关于"));

  // Shortcuts sit on the actions, so they work throughout the window without the menu being open,
  // as long as the action is enabled.
  mmConnect->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  mmSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  mmPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  // Ctrl+R belongs to the document window's Replace; Refresh takes the usual F5.
  mmRefresh->setShortcut(QKeySequence(Qt::Key_F5));

  // The ten actions given an icon are exactly the ten that BuildToolBar shows; the others appear
  // only in menus.
  mmNew->setIcon(TFrameIcons::Get(TFrameIcons::fiNew));
  mmConnect->setIcon(TFrameIcons::Get(TFrameIcons::fiOpen));
  mmMemoryDump->setIcon(TFrameIcons::Get(TFrameIcons::fiMemoryDump));
  mmDiskDump->setIcon(TFrameIcons::Get(TFrameIcons::fiDiskDump));
  mmSave->setIcon(TFrameIcons::Get(TFrameIcons::fiSave));
  mmPrint->setIcon(TFrameIcons::Get(TFrameIcons::fiPrint));
  mmCascade->setIcon(TFrameIcons::Get(TFrameIcons::fiCascade));
  mmTileHor->setIcon(TFrameIcons::Get(TFrameIcons::fiTileHorizontal));
  mmTileVer->setIcon(TFrameIcons::Get(TFrameIcons::fiTileVertical));
  mmExit->setIcon(TFrameIcons::Get(TFrameIcons::fiExit));

  // Both builders need finished actions, since a null or unset pointer in their lists would be
  // inserted as it is.
  BuildMenus(window);
  BuildToolBar(window);
}

// A new command that works on the active document has to be added here as well as to a menu.
// Creating, opening, dumping, arranging windows, About and Exit are left out, as they make sense
// with no document open.
QList<QAction*> TFrameActions::DocumentActions() const {
  return {mmSave,  mmSaveSelectionAs, mmInsertFile, mmAppendFile,  mmSaveAs,
          mmClose, mmRefresh,         mmPrint,      mmFileCompare, mmFileCompareAligned};
}

// An empty hint falls back to the label: mmSave shows its own text as tooltip, while mmMemoryDump
// shows the longer hint it was given. The object name lets the action be found by name among the
// children.
QAction* TFrameActions::Make(const QString& name, const QString& text, const QString& hint) {
  auto* action = new QAction(text, this);
  action->setObjectName(name);
  action->setToolTip(hint.isEmpty() ? text : hint);
  return action;
}

void TFrameActions::BuildMenus(QMainWindow* window) {
  // QMainWindow creates the menu bar on this first request if it has none yet. The order of the
  // addMenu calls is the order of the menus on the bar.
  QMenuBar* bar = window->menuBar();
  FileMenu = bar->addMenu(tr("文件"));
  FileMenu->setObjectName(QStringLiteral("FileMenu"));
  FileMenu->addActions({mmNew, mmConnect});
  FileMenu->addSeparator();
  FileMenu->addActions({mmInsertFile, mmAppendFile});
  FileMenu->addSeparator();
  FileMenu->addActions({mmClose, mmRefresh, mmFileCompare, mmFileCompareAligned});
  FileMenu->addSeparator();
  FileMenu->addActions({mmSave, mmSaveAs, mmSaveSelectionAs});
  FileMenu->addSeparator();
  FileMenu->addActions({mmMemoryDump, mmDiskDump});
  FileMenu->addSeparator();
  FileMenu->addAction(mmPrint);
  FileMenu->addSeparator();
  FileMenu->addAction(mmExit);
  // The recent files follow at the end (TRecentFilesMenu).

  WindowMenu = bar->addMenu(tr("窗口"));
  WindowMenu->setObjectName(QStringLiteral("WindowMenu"));
  WindowMenu->addActions({mmCascade, mmTileHor, mmTileVer});
  // The open document windows follow (TWindowListMenu).

  HelpMenu = bar->addMenu(tr("帮助"));
  HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
  HelpMenu->addAction(mmAbout);
}

void TFrameActions::BuildToolBar(QMainWindow* window) {
  ToolBar = window->addToolBar(tr("工具栏"));
  // QMainWindow identifies toolbars by object name when it saves and restores its state, so this
  // name should stay unchanged.
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setMovable(false);
  ToolBar->addActions({mmNew, mmConnect, mmMemoryDump, mmDiskDump, mmSave, mmPrint});
  ToolBar->addSeparator();
  ToolBar->addActions({mmCascade, mmTileHor, mmTileVer});
  ToolBar->addSeparator();
  ToolBar->addAction(mmExit);
}
