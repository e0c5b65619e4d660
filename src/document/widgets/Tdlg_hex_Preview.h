#pragma once
// The print preview: one page at a time as it will be printed, with the choice of what to
// print (all pages, the current page, the selection, the bytes in view), margins, colours,
// the font, header and footer, the printer setup and the print command. Every change goes
// straight into the view's print settings, so it stays for later jobs. The page is the same
// picture the printer gets (THexEditorPrinter), scaled to the window and zoomed.
#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPicture;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollArea;
class THexEditorEx;
class TUpDown;

class Tdlg_hex_Preview : public QDialog {
  Q_OBJECT
 public:
  // PrintAtOnce: print as soon as the dialog is on screen, then close.
  Tdlg_hex_Preview(QWidget* Owner, THexEditorEx& Control, QPrinter& Printer, bool PrintAtOnce);
  ~Tdlg_hex_Preview() override;

  QLabel* Label1;
  QLineEdit* edPage;
  TUpDown* udPage;
  QLabel* lbPageNum;
  QLabel* Label2;
  QLineEdit* edZoom;
  TUpDown* udZoom;
  QPushButton* btnSetup;
  QPushButton* Button1;
  QPushButton* Button2;
  QGroupBox* GroupBox1;
  QRadioButton* rbPrintAllPages;
  QRadioButton* rbPrintCurrentPage;
  QRadioButton* rbPrintSelection;
  QRadioButton* rbPrintCurrentView;
  QGroupBox* GroupBox2;
  QLineEdit* edMarginTop;
  QLineEdit* edMarginLeft;
  QLineEdit* edMarginRight;
  QLineEdit* edMarginBottom;
  QCheckBox* cbColors;
  QCheckBox* cbBack;
  QCheckBox* cbSelBold;
  QPushButton* Button3;
  QLineEdit* edPageHeader;
  QLineEdit* edPageFooter;
  QScrollArea* sbPreview;
  QLabel* imgPreview;

  // The page picture shown, or null.
  const QPicture* Page() const { return FPage.get(); }
  // Reports "Invalid page margins."; a message box unless replaced.
  std::function<void(const QString& Message)> OnError;
  // Runs the print dialog before printing to a PDF printer that has no file yet (and for
  // the setup button); QPrintDialog unless replaced. Returns whether to go on.
  std::function<bool(QPrinter& Printer)> OnPrinterSetup;
  // Asks whether to print a job of Pages pages, more than the printer prints without asking
  // (ManyPagesQuestion); a Yes/No box from the dialog unless replaced. Returns whether to go on.
  std::function<bool(int Pages)> OnConfirmPages;
  static QString ManyPagesQuestion(int Pages);

 protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void BuildControls();
  QWidget* BuildSideBar();
  QGroupBox* BuildRangeBox();
  QGroupBox* BuildMarginBox();
  void Connect();
  void FirstShow();
  void RefreshControls();
  void RenderPage();
  void ShowPage();
  // Refresh, render and show; a failure leaves no picture.
  void Rebuild();
  void RangeChanged();
  void FlagChanged(QCheckBox* Box);
  void TemplatesChanged();
  void MarginChanged(const QString& Text);
  void FontClick();
  void SetupClick();
  void PrintClick();
  void PrintAtOnce();

  THexEditorEx& FControl;
  QPrinter& FPrinter;
  bool FPrintAtOnce;
  bool FUpdating = false;
  bool FShown = false;
  std::unique_ptr<QPicture> FPage;
};

// Creates the preview for Control with its own printer, shows it modally and frees it.
// ConfirmPages, when given, replaces the preview's own question about a job of many pages.
void ShowPrintPreview(QWidget* Owner, THexEditorEx& Control, bool PrintAtOnce,
                      const std::function<bool(int Pages)>& ConfirmPages = {});
