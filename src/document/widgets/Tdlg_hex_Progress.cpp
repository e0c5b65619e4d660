/*
 * Runs a print job page by page inside a modal dialog. ShowPrintProgress opens the dialog, the
 * first show event queues PrintPages, and that loop ends the dialog with accept or reject.
 * CancelClick and the loop share FCancelled: the click sets it while the loop handles pending
 * events, and the loop tests it right afterwards.
 */
#include "document/widgets/Tdlg_hex_Progress.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "document/engine/FormatText.h"
#include "hexview/widgets/THexEditorEx.h"
#include "hexview/widgets/THexEditorPrinter.h"

Tdlg_hex_Progress::Tdlg_hex_Progress(QWidget* Owner, THexEditorEx& Control, QPrinter& Printer, int FirstPage,
                                     int LastPage)
    : QDialog(Owner), FControl(Control), FPrinter(Printer), FFirstPage(FirstPage), FLastPage(LastPage) {
  setObjectName(QStringLiteral("dlg_hex_Progress"));
  setWindowTitle(tr("打印..."));
  auto* layout = new QVBoxLayout(this);
  lbPrinting = new QLabel(this);
  lbPrinting->setObjectName(QStringLiteral("lbPrinting"));
  lbPrinting->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  lbPrinting->setMinimumWidth(280);
  ProgressBar = new QProgressBar(this);
  btnCancel = new QPushButton(tr("取消"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  layout->addWidget(lbPrinting);
  layout->addWidget(ProgressBar);
  layout->addWidget(btnCancel, 0, Qt::AlignHCenter);
  connect(btnCancel, &QPushButton::clicked, this, &Tdlg_hex_Progress::CancelClick);
}

void Tdlg_hex_Progress::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (FStarted) return;
  FStarted = true;
  // The loop runs from the event queue, after the dialog has appeared.
  QMetaObject::invokeMethod(this, &Tdlg_hex_Progress::PrintPages, Qt::QueuedConnection);
}

// Runs from inside the page loop's processEvents. reject alone would only close the dialog; the
// flag is what stops the loop.
void Tdlg_hex_Progress::CancelClick() {
  FCancelled = true;
  reject();
}

void Tdlg_hex_Progress::PrintPages() {
  FPrinter.setDocName(THexEditorPrinter::JobTitle());
  QPainter painter;
  // When the printer cannot be opened, the loop is skipped and the dialog ends with reject.
  bool failed = !painter.begin(&FPrinter);
  ProgressBar->setRange(FFirstPage, FLastPage);
  THexEditorPrinter printer(FControl, FControl.PrintSettings(), FPrinter);
  for (int page = FFirstPage; !failed && page <= FLastPage; ++page) {
    ProgressBar->setValue(page);
    lbPrinting->setText(QString::fromStdString(
        FormatText(tr("Printing page %d of %d").toStdString(), {int64_t{page}, int64_t{FLastPage}})));
    QApplication::processEvents();
    // Tested straight after the events, so a click on Cancel takes effect before another page is
    // drawn.
    if (FCancelled) break;
    try {
      printer.PrintPage(painter, page);
    } catch (const std::exception&) {
      failed = true;
      break;
    }
    // A new sheet is started only between pages: pages 3 to 5 need two, and none follows the last,
    // which would come out blank.
    if (page < FLastPage && !FPrinter.newPage()) failed = true;
  }
  if (FCancelled) {
    // The PDF engine cannot abort a job: the part written so far is deleted instead, so a
    // cancelled job leaves nothing behind on any printer.
    const bool aborted = FPrinter.abort();
    // The painter ends after abort, because ending it first would complete the job.
    if (painter.isActive()) painter.end();
    if (!aborted && !FPrinter.outputFileName().isEmpty()) QFile::remove(FPrinter.outputFileName());
    reject();
    return;
  }
  if (painter.isActive()) painter.end();
  if (failed)
    reject();
  else
    accept();
}

bool ShowPrintProgress(QWidget* Owner, THexEditorEx& Control, QPrinter& Printer, int FirstPage,
                       int LastPage) {
  Tdlg_hex_Progress dialog(Owner, Control, Printer, FirstPage, LastPage);
  return dialog.exec() == QDialog::Accepted && !dialog.Cancelled();
}
