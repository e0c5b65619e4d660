/*
 * Turns an editor's document, colours, font and print settings into a THexCanvasJob and has a
 * THexCanvasPrinter count and draw its pages. PrintToCanvas is the common path: PrintPage and
 * CreatePageMetafile call it with the printer's margins and resolution, PageCount goes through
 * CreatePageMetafile, and PrintJob through PrintPage. Each call builds its job anew, from the
 * editor and settings as they are at that moment. FLastPageCount changes only when PrintToCanvas
 * returns, so an exception leaves the earlier count in place.
 */
#include "hexview/widgets/THexEditorPrinter.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QTime>
#include <exception>

#include "common/widgets/TWaitCursor.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/widgets/TCustomHexEditor.h"
#include "hexview/widgets/THexPrintSettings.h"

namespace {

// The mask drops the alpha byte, so an opaque FFFF0000h becomes FF0000h. The palette is filled by
// position: the order of these colours has to match it.
THexPrintPalette PaletteOf(const THexPaintColors& C) {
  const auto rgb = [](const QColor& Color) { return static_cast<uint32_t>(Color.rgb() & 0xFFFFFF); };
  return {rgb(C[hcBackground]),    rgb(C[hcActiveFieldBackground]),
          rgb(C[hcOddColumn]),     rgb(C[hcEvenColumn]),
          rgb(C[hcChangedText]),   rgb(C[hcChangedBackground]),
          rgb(C[hcOffset]),        rgb(C[hcOffsetBackground]),
          rgb(C[hcCurrentOffset]), rgb(C[hcCurrentOffsetBackground]),
          rgb(C.FontColor)};
}

}  // namespace

QString THexEditorPrinter::JobTitle() {
  return QStringLiteral("THexEditorEx Print Job");
}

THexEditorPrinter::THexEditorPrinter(TCustomHexEditor& Editor, const THexPrintSettings& Settings,
                                     QPrinter& Printer)
    : FEditor(Editor), FSettings(Settings), FPrinter(Printer) {}

THexPrintRect THexEditorPrinter::PrintRect() const {
  return MarginRect(FSettings.PrintOptions(), FPrinter.logicalDpiX(), FPrinter.logicalDpiY(),
                    FPrinter.width(), FPrinter.height());
}

THexCanvasJob THexEditorPrinter::Job(const THexPrintRect& Rect, int DpiY) const {
  const THexViewedDocument& doc = FEditor.Document();
  THexPrintSource source;
  source.DataSize = doc.DataSize();
  source.HasSelection = doc.HasSelection();
  source.SelFirst = doc.SelFirst();
  source.SelLast = doc.SelLast();
  source.FirstVisible = FEditor.FirstVisibleOffset();
  source.LastVisible = FEditor.LastVisibleOffset();
  const THexPrintOptions& options = FSettings.PrintOptions();
  const QLocale locale = QLocale::system();
  return THexCanvasJob{doc,
                       PaletteOf(FEditor.Colors().Resolve(FEditor.palette())),
                       source,
                       options.PageHeader(),
                       options.PageFooter(),
                       EffectivePrintFlags(options.Flags(), source),
                       Rect,
                       FSettings.UseEditorFontForPrinting() ? FEditor.font() : FSettings.PrintFont(),
                       DpiY,
                       locale.toString(QDate::currentDate(), QLocale::ShortFormat),
                       locale.toString(QTime::currentTime(), QLocale::LongFormat)};
}

int THexEditorPrinter::PrintToCanvas(QPainter& Painter, int DpiY, int Page, const THexPrintRect& Rect) {
  if (Page < 0) throw EHexEditor("Invalid page index");
  const TWaitCursor wait;
  const THexCanvasJob job = Job(Rect, DpiY);
  THexCanvasPrinter printer(job, Painter);
  const int count = printer.PageCount();
  // With 12 pages, page 12 is drawn, page 13 throws and page 0 gives 12 without drawing a page.
  if (count < Page) throw EHexEditor("Invalid page index");
  if (Page > 0 && printer.DrawPage(false, Page) <= 0) throw EHexEditor("Printing failed");
  return count;
}

std::unique_ptr<QPicture> THexEditorPrinter::CreatePageMetafile(int Page) {
  auto picture = std::make_unique<QPicture>();
  const int width = FPrinter.width();
  const int height = FPrinter.height();
  picture->setBoundingRect(QRect(0, 0, width, height));
  QPainter painter(picture.get());
  // A picture has no paper colour of its own, so the page starts white.
  painter.fillRect(QRect(0, 0, width, height), Qt::white);
  FLastPageCount = PrintToCanvas(painter, FPrinter.logicalDpiY(), Page, PrintRect());
  return picture;
}

// The picture made on the way is dropped; only the count it stored is used.
int THexEditorPrinter::PageCount() {
  CreatePageMetafile(0);
  return FLastPageCount;
}

void THexEditorPrinter::PrintPage(QPainter& Painter, int Page) {
  // Page 0 is a count request to PrintToCanvas, not a page that can be printed.
  if (Page <= 0) throw EHexEditor("Invalid page index");
  FLastPageCount = PrintToCanvas(Painter, FPrinter.logicalDpiY(), Page, PrintRect());
}

TPrintOutcome THexEditorPrinter::PrintJob(int First, int Last,
                                          const std::function<bool(int Page)>& BeforePage) {
  FPrinter.setDocName(JobTitle());
  QPainter painter;
  bool failed = !painter.begin(&FPrinter);
  bool cancelled = false;
  // A painter that did not open skips the loop: BeforePage is not called and the outcome is
  // Failed.
  for (int page = First; !failed && page <= Last; ++page) {
    if (!BeforePage(page)) {
      cancelled = true;
      break;
    }
    // Only the drawing is guarded: an exception from BeforePage passes on to the caller.
    try {
      PrintPage(painter, page);
    } catch (const std::exception&) {
      failed = true;
      break;
    }
    // Pages 3 to 5 take two calls, after 3 and after 4; one after the last page would add an empty
    // sheet.
    if (page < Last && !FPrinter.newPage()) failed = true;
  }
  if (cancelled) {
    // The PDF engine cannot abort a job: the part written so far is deleted instead, so a
    // cancelled job leaves nothing behind on any printer.
    const bool aborted = FPrinter.abort();
    if (painter.isActive()) painter.end();
    // Removed only after the painter has ended and no longer writes to the file.
    if (!aborted && !FPrinter.outputFileName().isEmpty()) QFile::remove(FPrinter.outputFileName());
    return TPrintOutcome::Cancelled;
  }
  if (painter.isActive()) painter.end();
  return failed ? TPrintOutcome::Failed : TPrintOutcome::Printed;
}
