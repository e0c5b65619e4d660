#pragma once
// The program's main window: a multiple-document frame around any number of document
// windows, with the File, Window and Help menus, the toolbar, the calculator panel on the
// right behind a collapsible splitter, the recent-files list and file dropping.
//
// The frame is handed the message service and the file dialogs it shares with its
// document windows (a test hands scripted ones). Its stored values are restored when it
// is created and written when it closes.
#include <QMainWindow>
#include <QStringList>

class QMdiArea;
class QMdiSubWindow;
class TApplicationIdle;
class TCollapsibleSplitter;
class TFileDialogs;
class TFrameActions;
class THeaderPanel;
class TMenuMerger;
class TMessageService;
class TRecentFilesMenu;
class TWindowListMenu;

class Twnd_hex_Main : public QMainWindow {
  Q_OBJECT
 public:
  Twnd_hex_Main(TMessageService& messages, TFileDialogs& dialogs, QWidget* parent = nullptr);
  ~Twnd_hex_Main() override;

  // ---- commands --------------------------------------------------------------------
  void cmCascade();
  void cmTile(Qt::Orientation orientation);
  void cmAbout();

  // Recomputes the enabled and visible states of the frame's commands.
  void UpdateFrameMenus();
  // Shows the frame in front of the desktop's other windows (a later start asked for it).
  void BringToFront();

  // ---- parts, for the program and its tests -------------------------------------------
  TFrameActions& Actions() const { return *FActions; }
  QMdiArea* MdiArea() const { return FMdi; }
  TCollapsibleSplitter* PanelSplitter() const { return FSplitter; }
  THeaderPanel* CalculatorPanel() const { return FPanel; }
  TRecentFilesMenu& RecentFiles() const { return *FRecent; }
  TWindowListMenu& WindowList() const { return *FWindowList; }

  void RestoreSettings();
  void SaveSettings() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildClientArea();
  void ConnectCommands();
  void PlaceCentred();

  TMessageService& FMessages;
  TFileDialogs& FDialogs;
  TFrameActions* FActions = nullptr;
  QMdiArea* FMdi = nullptr;
  TCollapsibleSplitter* FSplitter = nullptr;
  THeaderPanel* FPanel = nullptr;
  TRecentFilesMenu* FRecent = nullptr;
  TWindowListMenu* FWindowList = nullptr;
  TMenuMerger* FMerger = nullptr;
  TApplicationIdle* FIdle = nullptr;
};
