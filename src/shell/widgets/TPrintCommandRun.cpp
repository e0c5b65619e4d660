#include "shell/widgets/TPrintCommandRun.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>
#include <cstdio>
#include <exception>

#include "document/widgets/TFileDialogs.h"
#include "document/widgets/TMessageService.h"
#include "document/widgets/Tmdi_hex_Editor.h"
#include "hexview/widgets/THexEditorEx.h"
#include "hexview/widgets/THexEditorPrinter.h"

namespace {

// No window to own a box: every message is a line on standard error.
class TStandardErrorMessages : public TMessageService {
 protected:
  QMessageBox::StandardButton Show(const TMessage& Message) override {
    std::fprintf(stderr, "quillon: %s\n", Message.Text.toLocal8Bit().constData());
    return QMessageBox::Cancel;
  }
};

int Fail(const std::string& Text) {
  std::fprintf(stderr, "quillon: %s\n", Text.c_str());
  return 1;
}

// The preview's stored settings, with this job's header and footer; the whole document,
// as a job without a window has neither a selection nor a view.
void ApplyJob(const TPrintCommand& Job, THexPrintSettings& Settings) {
  THexPrintOptions options = Settings.PrintOptions();
  options.SetFlags(options.Flags().Without(pfSelectionOnly).Without(pfCurrentViewOnly));
  if (Job.Header) options.SetPageHeader(*Job.Header);
  if (Job.Footer) options.SetPageFooter(*Job.Footer);
  Settings.SetPrintOptions(options);
}

// Nobody is there to ask whether a whole document of millions of pages is meant: without
// --pages, a job longer than a window would ask about is refused, with how long it is.
bool RefuseManyPages(const TPrintCommand& Job, int Count) {
  if (Job.LastPage != 0 || Count <= THexEditorPrinter::PagesWithoutAsking) return false;
  const QString limit = QString::number(THexEditorPrinter::PagesWithoutAsking);
  const QString text =
      QCoreApplication::translate(
          "TPrintCommandRun", "%1 要打印 %2 页，超过 %3 页；请用 --pages 指定要打印的页（如 --pages 1-%3）。")
          .arg(QString::fromStdString(Job.File), QString::number(Count), limit);
  std::fprintf(stderr, "quillon: %s\n", text.toLocal8Bit().constData());
  return true;
}

}  // namespace

int RunPrintCommand(TPrintCommand Job) {
  const QString input = QString::fromStdString(Job.File);
  const QString output = QString::fromStdString(Job.Output);
  const QFileInfo target(output);
  // Printing over the file being printed would destroy it.
  if (target.exists() && target.canonicalFilePath() == QFileInfo(input).canonicalFilePath())
    return Fail("the PDF file would replace the file printed: " + Job.Output);
  TStandardErrorMessages messages;
  TFileDialogs dialogs;
  Tmdi_hex_Editor window(messages, dialogs);
  try {
    window.OpenFromFile(input);
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
  THexEditorEx& hexed = *window.Hexed();
  ApplyJob(Job, hexed.PrintSettings());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(output);
  THexEditorPrinter pages(hexed, hexed.PrintSettings(), printer);
  std::string why;
  int count = 0;
  try {
    count = pages.PageCount();
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
  if (RefuseManyPages(Job, count)) return 1;
  if (!TPrintCommandLine::FitPages(Job, count, why)) return Fail(why);
  if (pages.PrintJob(Job.FirstPage, Job.LastPage, [](int) { return true; }) != TPrintOutcome::Printed)
    return Fail("printing to " + Job.Output + " failed");
  return 0;
}
