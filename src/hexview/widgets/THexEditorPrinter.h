#pragma once
// A hex view's print operations on one printer: the printed rectangle, the page count, a
// page as a picture for the preview, and a whole job on the printer. Both lay the page out
// in the printer's pixels, so the preview shows the printed layout; the printer itself is
// drawn on directly, because a picture replayed there is scaled up once more from the
// screen's resolution to the printer's (and lands far outside the page). It reads the view
// (document, colours, font, visible bytes) and its print settings and changes neither; make
// one for a count, a preview or a print job.
#include <QString>
#include <functional>
#include <memory>

#include "hexview/engine/THexPageLayout.h"
#include "hexview/widgets/THexCanvasPrinter.h"

class QPainter;
class QPicture;
class QPrinter;
class TCustomHexEditor;
class THexPrintSettings;

// What became of a print job.
enum class TPrintOutcome { Printed, Failed, Cancelled };

class THexEditorPrinter {
 public:
  // The title of every print job.
  static QString JobTitle();
  // A job of more pages than this is asked about first (or, without a window, refused
  // unless its pages are named): a whole document of some GiB is millions of pages.
  static constexpr int PagesWithoutAsking = 10000;

  THexEditorPrinter(TCustomHexEditor& Editor, const THexPrintSettings& Settings, QPrinter& Printer);

  // The margins in printer pixels inside the printable area.
  THexPrintRect PrintRect() const;
  // Draws Page onto Painter (whose pixels are DpiY per inch) in Rect and returns the page
  // count; page 0 only counts. "Invalid page index" below 0 or beyond the count, "Printing
  // failed" when the page holds no row; an EHexEditor too when no row fits on a page.
  int PrintToCanvas(QPainter& Painter, int DpiY, int Page, const THexPrintRect& Rect);
  // The page as a picture of the printable area; keeps the count as LastPageCount.
  std::unique_ptr<QPicture> CreatePageMetafile(int Page);
  int LastPageCount() const { return FLastPageCount; }
  int PageCount();
  // Draws Page (1-based; else "Invalid page index") with Painter, open on the printer, at
  // the printer's resolution.
  void PrintPage(QPainter& Painter, int Page);
  // Prints pages First..Last (1-based) as one job. BeforePage runs before each page and
  // returns false to cancel: a cancelled job is aborted and a file it was writing removed,
  // so nothing of it is left. A page that fails ends the job with the pages printed so far.
  TPrintOutcome PrintJob(int First, int Last, const std::function<bool(int Page)>& BeforePage);

 private:
  THexCanvasJob Job(const THexPrintRect& Rect, int DpiY) const;

  TCustomHexEditor& FEditor;
  const THexPrintSettings& FSettings;
  QPrinter& FPrinter;
  int FLastPageCount = 0;
};
