#pragma once
// The program's main window: a multiple-document frame around any number of document
// windows, with the File, Window and Help menus, the toolbar, the calculator panel on the
// right behind a collapsible splitter, the recent-files list and file dropping.
//
// The frame is handed the message service and the file dialogs it shares with its
// document windows (a test hands scripted ones). Its stored values are restored when it
// is created and written when it closes.
//
// The document windows themselves (their sub-windows, order, tiling) are TDocumentWindows',
// what opens them (files, the command line, recovered edits) TDocumentOpener's, and the
// choice of a comparison's partner TFrameCompare's; the frame builds the window, runs its
// commands and shows their states once per turn.
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

#include "sources/widgets/SourcePickers.h"

class QMdiArea;
class QMdiSubWindow;
class TCoalescedUpdate;
class TCollapsibleSplitter;
class TDocumentOpener;
class TDocumentWindows;
class TFileDialogs;
class TFrameActions;
class TFrameCompare;
class THeaderPanel;
class TInterpreterHost;
class TMDIButtonGroup;
class TMenuMerger;
class TMessageService;
class TRecentFilesMenu;
class TWinBarMenu;
class TWindowListMenu;
class Tmdi_hex_Editor;

class Twnd_hex_Main : public QMainWindow {
  Q_OBJECT
 public:
  Twnd_hex_Main(TMessageService& messages, TFileDialogs& dialogs, QWidget* parent = nullptr);
  ~Twnd_hex_Main() override;

  // The memory and disk pickers the dump commands run (a test hands its own).
  struct TPickers {
    std::function<TMemoryPickerResult(QWidget* owner)> Memory = [](QWidget* owner) {
      return ExecuteMemoryPicker(owner);
    };
    std::function<TDiskPickerResult(QWidget* owner)> Disk = [](QWidget* owner) {
      return ExecuteDiskPicker(owner);
    };
  };
  void SetPickers(TPickers pickers) { FPickers = std::move(pickers); }
  // The select-editor dialog of the comparison: the chosen line of PATHS, or -1.
  std::function<int(QWidget* owner, const QStringList& paths)> ChooseEditor;

  // ---- documents -------------------------------------------------------------------
  // A new document window, maximised, with CAPTION and the frame's document icon
  // ICONINDEX (0 file, 2 disk, 3 memory, -1 none); PATHORDESCRIPTION is its hint.
  Tmdi_hex_Editor* CreateDocumentWindow(const QString& caption, int iconIndex,
                                        const QString& pathOrDescription);
  // Opens PATH when it is an existing file; otherwise warns that it does not exist or
  // says what it is (a folder, a named pipe, a device). Returns false only when the file
  // exists but could not be loaded (the error was shown and no window is left for it):
  // a list being opened stops there.
  bool OpenFile(const QString& path);
  void OpenFiles(const QStringList& paths);
  // The program's own command line (without the program path): split parameters are
  // joined into existing paths, the rest dropped without a word; then OpenFiles.
  void OpenCommandLine(const QStringList& parameters);
  // The unsaved edits that earlier sessions left in the recovery folder (killed, crashed):
  // each is offered, and the ones the user takes open in windows of their own. An old
  // recovery file goes only once the new window has written its own.
  void OfferRecovery();
  // Paths a later start handed over: the frame comes to the front, then opens them.
  void OpenForwarded(const QStringList& paths);

  // The active document window, or null.
  Tmdi_hex_Editor* ActiveDocument() const;
  // Every document window in the order they were opened.
  QList<Tmdi_hex_Editor*> Documents() const;
  // The first window showing PATH (compared ignoring case), or null.
  Tmdi_hex_Editor* FindDocumentByPath(const QString& path) const;
  // The window after WINDOW in the frame's order, wrapping round; null when WINDOW is
  // not one of the frame's.
  Tmdi_hex_Editor* NextDocumentAfter(const Tmdi_hex_Editor* window) const;
  // Asks every window with unsaved changes whether to save them, then closes them all.
  // A Cancel (or a failed save) keeps every window open and returns false.
  bool CloseAllDocuments();

  // ---- commands --------------------------------------------------------------------
  void cmNew();
  void cmOpen();
  void cmSave();
  void cmSaveAs();
  void cmClose();
  void cmMemoryDump();
  void cmDiskDump();
  void cmCascade();
  void cmTile(Qt::Orientation orientation);
  // Compares the active document window with a partner: with one window a file opened
  // for it, with two the other one, with more the one chosen in the select-editor dialog.
  void cmFileCompare();
  // The same, aligned: inserted and deleted bytes are found (the active window is the first input).
  void cmFileCompareAligned();
  // The comparison partner of A: the other window of two, a file opened for it when A is
  // alone, or the window chosen among more; null when the user cancelled.
  Tmdi_hex_Editor* ChooseComparePartner(Tmdi_hex_Editor* A);
  void cmAbout();

  // Recomputes the enabled and visible states of the frame's commands now. The frame does
  // so by itself once per turn of the event loop after its windows or the active one
  // changed.
  void UpdateFrameMenus();
  // Shows the frame in front of the desktop's other windows (a later start asked for it).
  void BringToFront();

  // ---- parts, for the program and its tests -------------------------------------------
  TFrameActions& Actions() const { return *FActions; }
  QMdiArea* MdiArea() const { return FMdi; }
  TCollapsibleSplitter* PanelSplitter() const { return FSplitter; }
  THeaderPanel* CalculatorPanel() const { return FPanel; }
  TInterpreterHost& Interpreter() const { return *FInterpreter; }
  TRecentFilesMenu& RecentFiles() const { return *FRecent; }
  TWindowListMenu& WindowList() const { return *FWindowList; }
  TMDIButtonGroup& WindowBar() const { return *FBar; }
  TWinBarMenu& WindowBarMenu() const { return *FWinBarMenu; }

  void RestoreSettings();
  void SaveSettings() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildClientArea();
  void BuildWindowBar(QWidget* container);
  void ConnectCommands();
  void ConnectDocumentCommands();
  void PlaceCentred();
  void WindowActivated();

  TPickers FPickers;

  TMessageService& FMessages;
  TFileDialogs& FDialogs;
  TFrameActions* FActions = nullptr;
  QMdiArea* FMdi = nullptr;
  TMDIButtonGroup* FBar = nullptr;
  TDocumentWindows* FWindows = nullptr;
  TDocumentOpener* FOpener = nullptr;
  std::unique_ptr<TFrameCompare> FCompare;
  TWinBarMenu* FWinBarMenu = nullptr;
  TCollapsibleSplitter* FSplitter = nullptr;
  THeaderPanel* FPanel = nullptr;
  TRecentFilesMenu* FRecent = nullptr;
  TWindowListMenu* FWindowList = nullptr;
  std::unique_ptr<TMenuMerger> FMerger;
  TCoalescedUpdate* FMenusUpdate = nullptr;
  TInterpreterHost* FInterpreter = nullptr;
};
