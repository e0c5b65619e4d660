/*
 * Shows the HTML help pages in a text browser with Back and Close buttons. ShowPage sets the
 * source, the browser's sourceChanged signal then updates the caption, and links followed inside
 * the window take the same path.
 */
#include "faultline/THelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "faultline/FaultlineArt.h"

THelpWindow::THelpWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("helpWindow"));
  setWindowIcon(ProgramIcon());
  setWindowTitle(QStringLiteral("Faultline Help"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(false);

  FBrowser = new QTextBrowser(this);
  FBrowser->setObjectName(QStringLiteral("helpBrowser"));
  FBrowser->setOpenExternalLinks(true);
  connect(FBrowser, &QTextBrowser::sourceChanged, this, &THelpWindow::FollowTitle);

  auto* back = new QPushButton(QStringLiteral("&Back"), this);
  back->setObjectName(QStringLiteral("helpBack"));
  // No history exists yet; backwardAvailable switches the button from here on.
  back->setEnabled(false);
  connect(back, &QPushButton::clicked, FBrowser, &QTextBrowser::backward);
  connect(FBrowser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("helpClose"));
  // Closing only hides the window, so the owner's pointer stays valid and ShowPage can open it
  // again.
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FBrowser, 1);
  layout->addLayout(buttons);
  resize(560, 420);
}

void THelpWindow::ShowPage(const QString& path) {
  FBrowser->setSearchPaths({QFileInfo(path).absolutePath()});
  FBrowser->setSource(QUrl::fromLocalFile(path));
  // show alone does nothing for a window that is already open, perhaps behind the sheet, so it is
  // also raised and activated.
  show();
  raise();
  activateWindow();
}

void THelpWindow::FollowTitle() {
  const QString title = FBrowser->documentTitle();
  setWindowTitle(title.isEmpty() ? QStringLiteral("Faultline Help") : title);
}
