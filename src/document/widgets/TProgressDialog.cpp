/*
 * Sets up Qt's progress dialog so that the running operation alone drives it, through Report or
 * the two handlers that wrap it.
 */
#include "document/widgets/TProgressDialog.h"

TProgressDialog::TProgressDialog(QWidget* Owner, const QString& Caption, const QString& Text, int Maximum,
                                 int Delay)
    : QProgressDialog(Text, tr("取消"), 0, Maximum, Owner) {
  setObjectName(QStringLiteral("ProgressDialog"));
  setWindowTitle(Caption);
  setWindowModality(Qt::ApplicationModal);
  // Otherwise reaching Maximum would reset and hide the dialog while the operation may still be
  // reporting.
  setAutoClose(false);
  setAutoReset(false);
  setMinimumDuration(Delay);
  setMinimumWidth(320);
}

void TProgressDialog::Report(int Position, bool& Cancel) {
  // Once shown, setValue lets pending events run (the dialog is modal).
  if (!wasCanceled()) setValue(std::clamp(Position, minimum(), maximum()));
  // Asked again because setValue may just have processed the click. Cancel is never set back to
  // false.
  if (wasCanceled()) Cancel = true;
}

THexFindProgress TProgressDialog::FindProgress() {
  // The handler captures this dialog, which must outlive it.
  return [this](int Percent, bool& Cancel) { Report(Percent, Cancel); };
}

THexProgressEvent TProgressDialog::ProgressEvent() {
  return [this](THexProgressKind, const std::string&, int Percent, bool& Cancel) { Report(Percent, Cancel); };
}
