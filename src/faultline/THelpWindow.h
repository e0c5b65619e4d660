#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

// The program's own help viewer: one window showing the HTML help pages, so help
// needs nothing installed beyond the program. Links between the pages stay in the
// window (with Back); links to web sites go to the desktop's browser. The caption is
// the page's title. It is not modal, so the user can read while using the sheet.
class THelpWindow : public QDialog {
 public:
  explicit THelpWindow(QWidget* parent = nullptr);

  // Shows the page at `path` (a readable HTML file) and brings the window forward.
  void ShowPage(const QString& path);

  QTextBrowser& Browser() { return *FBrowser; }

 private:
  void FollowTitle();

  QTextBrowser* FBrowser = nullptr;
};
