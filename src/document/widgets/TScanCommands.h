#pragma once
// The document window's content scans: the string search, the date-time search and the
// disassembly listing, each run over the data with a progress dialog, its
// findings appended to the notepad in one batch (also when cancelled or failed: lines
// found so far stay); and the scan colouring commands (mark zeros, clear results). A scan
// keeps at most LineLimit lines (and date hits to colour); past it the notepad says how
// many more were found.
//
// The scans read the document's bytes in place; the progress dialog is application-modal,
// so nothing can change them while a scan runs.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "document/engine/ScanProgress.h"
#include "document/engine/TScanLineBudget.h"
#include "document/widgets/Tdlg_hex_DA.h"
#include "document/widgets/Tdlg_hex_Date.h"
#include "document/widgets/Tdlg_hex_SS.h"

class QPlainTextEdit;
class QWidget;
class TCellHooks;
class THexEditorEx;
class TMessageService;

class TScanCommands : public QObject {
  Q_OBJECT
 public:
  // Window: the document window (its caption titles the progress box; dialogs are owned
  // by the message service's owner, or by it).
  TScanCommands(QWidget& Window, THexEditorEx& Hexed, QPlainTextEdit& Notepad, TCellHooks& Hooks,
                TMessageService& Messages);

  // The options dialogs (a test hands scripted ones).
  std::function<std::optional<TStringScanOptions>(QWidget*)> AskStrings = AskStringSearchOptions;
  std::function<std::optional<TDateSearchChoice>(QWidget*, const TDateSearchChoice&)> AskDate = AskDateSearch;
  std::function<std::optional<TDisasmChoice>(QWidget*)> AskDisasm = AskDisasmOptions;
  // Whether date-times are shown in local time (the inspector's option); UTC when unset.
  std::function<bool()> LocalTime;

  // The most lines one scan adds to the notepad (a setting of the window).
  int64_t LineLimit = TScanLineBudget::DefaultLimit;

  // How often, in milliseconds, a scan lets pending messages run (the progress bar moves
  // and Cancel works). At 0 every report of the engine runs them.
  int StepInterval = 40;

  void mmStringsearchClick();
  void Datetime1Click();
  void cmDisasm();
  void Clearresults1Click();
  void mmMarkzerosClick(bool Checked);

  // A date-time in the locale's short date, with the long time unless it is midnight.
  static QString DateText(int64_t Stamp);

 private:
  // Runs Scan with a progress dialog and the hourglass up; Scan is handed the progress
  // handler for the engine. A failure is shown. Returns false when the scan was cancelled
  // or failed.
  bool RunScan(const QString& Text, int64_t Maximum, const std::function<bool(const TScanProgress&)>& Scan);
  bool StringPass(const TStringScanOptions& Options, bool Wide, TScanLineBudget& Budget, std::string& Lines);
  // The line saying how many lines the budget left out, when it left any.
  static void NoteDropped(const TScanLineBudget& Budget, std::string& Lines);
  void AppendToNotepad(std::string& Lines);
  QWidget* DialogOwner() const;

  QWidget& FWindow;
  THexEditorEx& FHexed;
  QPlainTextEdit& FNotepad;
  TCellHooks& FHooks;
  TMessageService& FMessages;
};
