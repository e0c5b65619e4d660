#pragma once
// The print progress dialog: prints pages First..Last of a hex view as one job on a printer,
// shows which page is being printed and lets the user cancel. The job starts once the dialog
// is on screen; pending events run before every page, which is how Cancel is noticed. A
// cancelled job is aborted (nothing of it is printed); a page that fails ends the job with
// the pages already printed.
#include <QDialog>

class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class THexEditorEx;

class Tdlg_hex_Progress : public QDialog {
  Q_OBJECT
 public:
  Tdlg_hex_Progress(QWidget* Owner, THexEditorEx& Control, QPrinter& Printer, int FirstPage, int LastPage);

  QLabel* lbPrinting;
  QProgressBar* ProgressBar;
  QPushButton* btnCancel;

  bool Cancelled() const { return FCancelled; }

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  void PrintPages();
  void CancelClick();

  THexEditorEx& FControl;
  QPrinter& FPrinter;
  int FFirstPage;
  int FLastPage;
  bool FCancelled = false;
  bool FStarted = false;
};

// Shows the dialog modally; true when every page was printed and the job was not cancelled.
bool ShowPrintProgress(QWidget* Owner, THexEditorEx& Control, QPrinter& Printer, int FirstPage, int LastPage);
