/*
 * Takes a print job from byte range to pages to rows. PrintRangeOf picks the bytes, RowsThatFit
 * turns the page metrics into a row limit, and Paginate combines such a limit with the ranges into
 * the pagination that PageFirstByte and RowsOnPage use to place a page. No state is kept between
 * calls, so the same range and BytesPerRow must be passed throughout a job.
 */
#include "hexview/engine/THexPageLayout.h"

#include <algorithm>
#include <cmath>

#include "hexview/engine/EHexEditor.h"

THexPrintFlags EffectivePrintFlags(THexPrintFlags Flags, const THexPrintSource& Source) {
  return Source.HasSelection ? Flags : Flags.Without(pfSelectionOnly);
}

THexPrintRange PrintRangeOf(THexPrintFlags Flags, const THexPrintSource& Source) {
  if (Flags.Has(pfSelectionOnly) && Source.HasSelection)
    return {std::min(Source.SelFirst, Source.SelLast), std::max(Source.SelFirst, Source.SelLast)};
  if (Flags.Has(pfCurrentViewOnly)) return {Source.FirstVisible, Source.LastVisible};
  // An empty document gives 0 to -1, which counts as an empty range.
  return {0, Source.DataSize - 1};
}

int FirstRowTop(const THexPageMetrics& Metrics) {
  const int h = Metrics.LineHeight;
  int y = Metrics.Top;
  if (Metrics.Header) y += 2 * h;
  if (Metrics.Ruler) y += Metrics.RulerUnderlined ? h * 3 / 2 : h;
  return y;
}

int RowsBottom(const THexPageMetrics& Metrics) {
  return Metrics.Footer ? Metrics.Bottom - Metrics.LineHeight : Metrics.Bottom;
}

int RowsThatFit(const THexPageMetrics& Metrics) {
  if (Metrics.LineHeight <= 0) return 0;
  const int64_t room = int64_t{RowsBottom(Metrics)} - FirstRowTop(Metrics);
  return room < 0 ? 0 : static_cast<int>(room / Metrics.LineHeight);
}

int64_t PrintRowCount(const THexPrintRange& Range, int BytesPerRow) {
  // Rounds up so that a part-filled last row counts: 33 bytes at 16 per row give 3 rows.
  // BytesPerRow must not be 0.
  return (Range.ByteCount() + BytesPerRow - 1) / BytesPerRow;
}

THexPagination Paginate(int RowsFit, const THexPrintRange& MeasureRange, const THexPrintRange& JobRange,
                        int BytesPerRow) {
  THexPagination out;
  if (MeasureRange.Empty() || JobRange.Empty()) return out;
  out.RowsPerPage = static_cast<int>(std::min<int64_t>(RowsFit, PrintRowCount(MeasureRange, BytesPerRow)));
  if (out.RowsPerPage <= 0) throw EHexEditor("No row fits on the page");
  const int64_t rows = PrintRowCount(JobRange, BytesPerRow);
  // 101 rows at 50 per page give (101 + 49) / 50 = 3 pages.
  out.PageCount = (rows + out.RowsPerPage - 1) / out.RowsPerPage;
  return out;
}

int64_t PageFirstByte(const THexPrintRange& Range, const THexPagination& Pages, int BytesPerRow,
                      int64_t Page) {
  return Range.First + int64_t{Pages.RowsPerPage} * BytesPerRow * (Page - 1);
}

int RowsOnPage(const THexPrintRange& Range, const THexPagination& Pages, int BytesPerRow, int64_t Page) {
  const int64_t first = PageFirstByte(Range, Pages, BytesPerRow, Page);
  if (Pages.RowsPerPage <= 0 || first > Range.Last || first < Range.First) return -1;
  // Last is inclusive, so adding the whole BytesPerRow still rounds up correctly: bytes 96 to 100
  // at 16 per row give (4 + 16) / 16 = 1 row.
  const int64_t left = (Range.Last - first + BytesPerRow) / BytesPerRow;
  return static_cast<int>(std::min<int64_t>(left, Pages.RowsPerPage));
}

THexPrintRect MarginRect(const THexPrintOptions& Options, int DpiX, int DpiY, int Width, int Height) {
  const auto px = [](int Millimetres, int Dpi) {
    // An inch is 25.4 mm: 20 mm at 300 dpi gives 236 pixels.
    return static_cast<int>(std::lround(Millimetres / 25.4 * Dpi));
  };
  return {px(Options.MarginLeft(), DpiX), px(Options.MarginTop(), DpiY),
          Width - px(Options.MarginRight(), DpiX), Height - px(Options.MarginBottom(), DpiY)};
}
