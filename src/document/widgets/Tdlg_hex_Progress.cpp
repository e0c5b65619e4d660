/*
 * Runs a print job inside a modal dialog: ShowPrintProgress calls exec, the first show queues
 * PrintPages, and PrintJob calls back with page numbers. The callback updates the display and
 * handles waiting events, so a click on Cancel can set FCancelled while the job is still on the
 * stack.
 */
#include "document/widgets/Tdlg_hex_Progress.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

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
  // A dialog can be shown more than once; without this flag a second show would queue a second
  // job.
  if (FStarted) return;
  FStarted = true;
  // The loop runs from the event queue, after the dialog has appeared.
  QMetaObject::invokeMethod(this, &Tdlg_hex_Progress::PrintPages, Qt::QueuedConnection);
}

void Tdlg_hex_Progress::CancelClick() {
  FCancelled = true;
  // When the click arrives through processEvents, exec cannot return until PrintPages has unwound,
  // so the flag is what stops the job.
  reject();
}

void Tdlg_hex_Progress::PrintPages() {
  // The bar counts in page numbers: for pages 3 to 7 it starts empty at 3 and is full at 7.
  ProgressBar->setRange(FFirstPage, FLastPage);
  THexEditorPrinter printer(FControl, FControl.PrintSettings(), FPrinter);
  const TPrintOutcome outcome = printer.PrintJob(FFirstPage, FLastPage, [this](int Page) {
    ProgressBar->setValue(Page);
    lbPrinting->setText(QString::fromStdString(
        FormatText(tr("Printing page %d of %d").toStdString(), {int64_t{Page}, int64_t{FLastPage}})));
    QApplication::processEvents();
    // Read after processEvents, so a click handled just now already counts for this page.
    return !FCancelled;
  });
  if (outcome == TPrintOutcome::Printed)
    accept();
  else
    reject();
}

bool ShowPrintProgress(QWidget* Owner, THexEditorEx& Control, QPrinter& Printer, int FirstPage,
                       int LastPage) {
  Tdlg_hex_Progress dialog(Owner, Control, Printer, FirstPage, LastPage);
  // The flag is checked as well because a later accept would overwrite the result that CancelClick
  // set.
  return dialog.exec() == QDialog::Accepted && !dialog.Cancelled();
}
