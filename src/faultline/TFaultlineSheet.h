#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

#include "faultline/LookupMessage.h"
#include "faultline/engine/FaultlineSettings.h"

class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class THelpWindow;
class QTreeWidget;

// The program's window: one modal sheet "Faultline" with the pages Lookup, Error Code
// List and About, OK, Cancel and a Help button for the page shown.
class TFaultlineSheet : public QDialog {
 public:
  enum TPage { pgLookup = 0, pgList = 1, pgAbout = 2 };

  // `programPath` locates the help pages and the report; `settings` are the values
  // loaded at start.
  TFaultlineSheet(const QString& programPath, const FaultlineSettings& settings, const QString& webAddress,
                  QWidget* parent = nullptr);

  // The values as the pages left them.
  const FaultlineSettings& Settings() const { return FSettings; }

  // Opens a file or web address with the desktop's handler (xdg-open); false when
  // that failed.
  std::function<bool(const QUrl& url)> OnOpenUrl;
  // The second try for the web site: starts Debian's chosen browser, x-www-browser,
  // with the address; false (with an error number in `code`) when it could not be
  // started.
  std::function<bool(const QString& address, int& code)> OnStartBrowser;
  // Shows one of the program's messages (title, text).
  std::function<void(const QString& title, const QString& text)> OnMessage;

  // The list's rows as the report reads them back.
  std::vector<TCodeRow> ListRows() const;
  // How often the list has been filled (once per run).
  int ListFillCount() const { return FListFillCount; }

  // Writes the report and returns the file written: beside the program, or in the
  // user's documents folder when the program's folder cannot be written. Empty (after
  // a message) when neither could be written.
  QString WriteReport();

  // The folder of the help pages: beside the program, "<program name>-help"; else, for an
  // installed program, the pages in the data folder.
  QString HelpFolder() const;

  void accept() override;

 private:
  QWidget* MakeLookupPage();
  QWidget* MakeListPage();
  QWidget* MakeAboutPage();

  void PageChanged(int index);
  void ActivatePage(int index);
  void LeavePage(int index);
  void ActivateLookup();
  void LeaveLookup();
  void LookupTypedCode();
  void FillList();
  void ShowPrintButton(bool show);
  void RecordPosition();
  void ApplyTopMost(bool on);

  void PrintClick();
  void HelpClick();
  void WebSiteClick();
  void TopMostClick();

  QString FProgramPath;
  QString FWebAddress;
  FaultlineSettings FSettings;
  int FCurrentPage = pgLookup;
  bool FListFilled = false;
  int FListFillCount = 0;

  QTabWidget* FPages = nullptr;
  QLineEdit* FCodeEdit = nullptr;
  QPlainTextEdit* FDescription = nullptr;
  QCheckBox* FSaveCheck = nullptr;
  QCheckBox* FTopMostCheck = nullptr;
  QTreeWidget* FList = nullptr;
  QPushButton* FPrintButton = nullptr;
  QPushButton* FOkButton = nullptr;
  QPushButton* FCancelButton = nullptr;
  QPushButton* FHelpButton = nullptr;
  QHBoxLayout* FButtonRow = nullptr;
  THelpWindow* FHelpWindow = nullptr;  // made on the first Help
};
