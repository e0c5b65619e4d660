#pragma once
// One document window of the frame: a hex control over one data source (a file, disk
// sectors, or physical memory / the firmware table), the inspector panel with the
// source's icon and description, the notepad of tool results, a status bar, and the
// Edit, Format and Tools menus that the frame shows in its menu bar while this window is
// active. The window sits inside a QMdiSubWindow; its window title is its caption.
//
// The window is handed the frame's message service and file dialogs and never calls back
// into the frame: the frame learns of changes through StateChanged.
//
// DocumentPath is the file shown, or "<new>" for a new document and for every dump.
// SourceKind tells which kind of source filled the window.
//
// Its parts, each with a concern of its own: TEditorPanels (the widgets and their sizes),
// TEditorStatusBar, TSourceLoader (what fills it), TFileCommands (saving, reloading,
// inserting files), TCompareSession, TEditorCommandWiring (the menus) and TNotepadFiles.
// The window wires them together, shows its state once per turn of the event loop and
// keeps the commands that are its own.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "document/widgets/TSourceLoader.h"

class QCloseEvent;
class QShowEvent;
class QMenu;
class QPlainTextEdit;
class THexViewedDocument;
struct TRecoveryRecord;
class THexEditorEx;
class TInspector;
class TInspectorUpdater;
class TCellHooks;
class TFileDialogs;
class TMessageService;
class TSearchCommands;
class TScanCommands;
class TScanMenus;

class Tmdi_hex_Editor : public QWidget {
  Q_OBJECT
 public:
  // The DocumentPath of new documents and dumps.
  static QString NewDocumentPath() { return TSourceLoader::NewDocumentPath(); }

  // Restores the window's stored settings ("4.x/mdi_hex_Editor").
  Tmdi_hex_Editor(TMessageService& Messages, TFileDialogs& Dialogs, QWidget* Parent = nullptr);
  ~Tmdi_hex_Editor() override;

  // ---- loading: each sets DocumentPath, SourceKind, the caption and the status bar -----
  // Reads the whole file. A file that cannot be read raises the control's error
  // (EHexEditor / EFOpenError, a std::exception); the caller shows it.
  void OpenFromFile(const QString& Path);
  void NewEmptyDocument();
  // The SMBIOS table when Description contains "SMBIOS", else Size bytes of physical
  // memory from Start. Read errors are raised (EInOutError) as for OpenFromFile. A long
  // read shows its progress with a Cancel button; returns false when it was cancelled
  // (the window is then left as it was).
  bool OpenMemoryDump(const QString& Description, uint32_t Start, uint32_t Size);
  // Count sectors from Start of the whole drive or of the partition Code names, read as
  // they are shown (nothing is read up front, so any number opens at once); errors as
  // above. Returns true.
  bool OpenDiskDump(TDiskCode Code, const QString& Description, int64_t Count, int64_t Start);
  // The unsaved edits of an earlier session: over the file they were made to (OverFile;
  // it must still have the recorded stamp) or as a new document. The document is then
  // modified, and this window's own recovery file is written at once; returns whether it
  // was (the caller may remove the old one only then). Load errors are raised.
  bool OpenRecovered(const TRecoveryRecord& Record, bool OverFile);
  // The recovery file this window keeps while it has unsaved changes.
  QString RecoveryFile() const;
  // Where the dumps read from (the running system unless set).
  void SetDevicePaths(const TDevicePaths& Paths);

  // ---- saving --------------------------------------------------------------------------
  // Writes the whole document to Path (atomically, with a backup of the file it replaces).
  // DocumentPath is never changed: saving elsewhere writes a copy, and the status bar
  // says where. A failure is shown through the message service; the document and its
  // unsaved changes stay. Returns whether the file was written. When the name no longer
  // stands for the file that was opened, the user is asked before it is written over.
  // Files made from a memory or disk dump are created readable by the user only.
  bool SaveToPath(const QString& Path);
  // Asks whether to save unsaved changes. Yes saves (through the save dialog when the
  // document has no file of its own), No goes on without saving. Returns false when the
  // user cancelled or the save failed: the caller then stops what it was doing.
  bool ConfirmSave();
  // ConfirmSave, then loads DocumentPath again. Does nothing (returns false) for a
  // document without a file; load errors are shown. Returns whether it reloaded.
  bool RefreshDocument();
  // Looks at the file on disk and reacts to another program's change: an unmodified
  // document is read again in place, keeping caret, scroll position and bookmarks where
  // they fit; a modified one asks once what to do with the edits. The window's watch on
  // the file does this by itself after every change it sees.
  void CheckDiskFile();
  // The text the status bar shows for a while (a reload, a recovery write that failed).
  QString Notice() const;
  // The selection into a file chosen in the save dialog (replacing an existing one, by the
  // same rules as SaveToPath).
  void SaveSelectionAs();
  // Another file's bytes inserted at the caret / appended at the end, one undo step.
  void InsertFile();
  void AppendFile();

  // ---- commands ------------------------------------------------------------------------
  // The file manager's properties of the file (our own dialog when no file manager
  // answers); nothing for dumps and new documents.
  void cmFileProps();
  // Converts the selection (or the whole document) between two character sets chosen in
  // the conversion dialog, as one undo step.
  void cmConvert();
  // Find (Ctrl+F), Find next (F3), Find previous (Shift+F3), Replace (Ctrl+R) and Go to
  // (Ctrl+G), with the window's memory of the last Find and Replace.
  TSearchCommands& Search() const;
  // The print preview of this window's control, modal.
  void PrintDocument();

  // ---- comparison ----------------------------------------------------------------------
  // Colours the bytes that differ from Partner's; ends by itself when Partner goes.
  void StartCompare(Tmdi_hex_Editor& Partner);
  // Ends the comparison in this window only; no cell colouring is left.
  void cmClearCR();
  // The partner's control while comparing, else null.
  THexEditorEx* CompareWith() const;
  // Moves the caret to the next (or previous) byte that differs from the partner's; in an
  // aligned comparison, to the start of the next (or previous) difference.
  void GotoDifference(bool Forward);
  // An aligned comparison with Partner, this window's document being the first input
  // (SecondSide false) or the second; ends by itself when Partner goes.
  void StartAlignedCompare(Tmdi_hex_Editor& Partner, bool SecondSide);
  // In an aligned comparison: the partner's bytes of the difference at the caret become this
  // window's bytes of it, as one undo step in the partner. Refused with a message when the
  // partner's size cannot change and the two lengths differ.
  void CopyDifferenceToPartner();
  // In an aligned comparison: scrolls the partner so that its top row holds the byte lined
  // up with this window's first visible byte (the views scroll together across gaps).
  void FollowInPartner();

  // ---- scans -----------------------------------------------------------------------------
  TScanCommands& Scans() const;
  TCellHooks& CellHooks() const;
  TScanMenus& ScanMenus() const;

  // Asks for the status bar and the menu states to be shown again at the end of this turn
  // of the event loop. What the document tells (its bytes, caret, selection, layout,
  // modified state, undo) and the window's own commands ask by themselves; this is for
  // changes it does not hear of (a read-only view, an undo history dropped).
  void HexedChange();
  // Recomputes the enabled, checked and caption states of the window's menu items.
  void UpdateMenus();

  // ---- state ---------------------------------------------------------------------------
  const QString& DocumentPath() const;
  TSourceKind SourceKind() const;
  // A file document (not new, not a dump): Refresh and file properties apply.
  bool HasFile() const;
  bool IsModified() const;
  int64_t SelCount() const;
  // The hex control and the document it edits.
  THexEditorEx* Hexed() const;
  THexViewedDocument& Document();
  const THexViewedDocument& Document() const;
  QPlainTextEdit* Notepad() const;
  // The data inspector and what keeps it current (options, start offset, digests).
  TInspector* Inspector() const;
  TInspectorUpdater& Inspection() const;

  // ---- menus the frame merges while this window is active ------------------------------
  QMenu* EditMenu() const;
  QMenu* FormatMenu() const;
  // The frame hides an empty menu.
  QMenu* ToolsMenu() const;
  QMenu* HexPopup() const;
  QMenu* TextMenu() const;

  // ---- settings ------------------------------------------------------------------------
  void RestoreSettings();
  void SaveSettings();

 signals:
  // The document's content, modified state, selection or source changed: told once per
  // turn of the event loop, after the window has shown it.
  void StateChanged();
  // The document's bytes changed (at once, with each change).
  void DataChanged();
  // The Tools command "解析": whoever keeps the interpreter viewer shows this window's
  // selection in it.
  void InterpreterRequested();

 protected:
  // Closing asks ConfirmSave; Cancel keeps the window open. A closed window stores its
  // settings.
  void closeEvent(QCloseEvent* Event) override;
  // The first show focuses the hex control.
  void showEvent(QShowEvent* Event) override;

 private:
  class TImpl;
  // The watch on the file and the recovery file of unsaved edits.
  void ConnectFileSafety();
  // The document's notifications: what follows its bytes at once, and the status bar and
  // menus once per turn.
  void ConnectDocumentState();
  void ConnectCommands();
  void BytesChanged();
  // Shows the status bar and the menu states, then tells StateChanged.
  void ShowState();
  // Runs a command that changes the control; its error is shown, then HexedChange runs.
  void RunCommand(const std::function<void()>& Command);
  std::unique_ptr<TImpl> F;
};
