// A print job's cost per page: a page of a long document laid out as a picture at 600 dpi and
// drawn into a PDF file, with and without cell backgrounds. A 1,000-page job costs a thousand
// times this; the progress dialog stays live because events run between pages.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "hexview/engine/THexEditView.h"
#include "hexview/widgets/THexEditorEx.h"
#include "hexview/widgets/THexEditorPrinter.h"

namespace {

void EnsureApp() {
  static int argc = 1;
  static char name[] = "print_job_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

void PrintPages(benchmark::State& State, THexPrintFlags Flags) {
  EnsureApp();
  THexEditorEx editor;
  std::vector<uint8_t> bytes(1 << 20);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131 + 7);
  editor.Document().AppendBuffer(bytes.data(), static_cast<int>(bytes.size()), false);
  editor.Document().SelectRange(1000, 5000);
  THexPrintOptions options;
  options.SetFlags(Flags);
  options.SetPageHeader("%f|Page %p of %P|%d");
  editor.PrintSettings().SetPrintOptions(options);
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(600);
  printer.setOutputFileName(dir.filePath(QStringLiteral("job.pdf")));
  THexEditorPrinter pages(editor, editor.PrintSettings(), printer);
  const int count = pages.PageCount();
  QPainter painter(&printer);
  int page = 1;
  for (auto _ : State) {
    pages.PrintPage(painter, page);
    printer.newPage();
    page = page % count + 1;
  }
  painter.end();
  State.counters["pages"] = count;
}

void BM_PrintPageMonochrome(benchmark::State& State) {
  PrintPages(State, {pfMonochrome, pfSelectionBold});
}
void BM_PrintPageBackgrounds(benchmark::State& State) {
  PrintPages(State, {pfUseBackgroundColor, pfSelectionBold, pfIncludeRuler});
}

}  // namespace

BENCHMARK(BM_PrintPageMonochrome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintPageBackgrounds)->Unit(benchmark::kMillisecond);
