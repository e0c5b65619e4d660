#pragma once
// The arithmetic of a print job that needs no printer: which bytes are printed, how many
// rows fit between header, ruler and footer, how the rows fall onto pages, and where the
// margins put the printed rectangle.
#include <cstdint>

#include "hexview/engine/THexPrintOptions.h"

// The bytes printed, First to Last inclusive; empty when Last < First.
struct THexPrintRange {
  int64_t First = 0;
  int64_t Last = -1;
  bool Empty() const { return Last < First; }
  int64_t ByteCount() const { return Empty() ? 0 : Last - First + 1; }
};

// What the range rules read from the document and the view.
struct THexPrintSource {
  int64_t DataSize = 0;
  bool HasSelection = false;
  int64_t SelFirst = 0;  // min and max of the selection's ends
  int64_t SelLast = -1;
  int64_t FirstVisible = 0;  // the view's first and last visible bytes
  int64_t LastVisible = -1;
};

// The flags a job runs with: "selection only" is dropped when there is no selection.
THexPrintFlags EffectivePrintFlags(THexPrintFlags Flags, const THexPrintSource& Source);

// The selection with pfSelectionOnly (and a selection), else the visible bytes with
// pfCurrentViewOnly, else the whole document.
THexPrintRange PrintRangeOf(THexPrintFlags Flags, const THexPrintSource& Source);

// The vertical space of one page in the canvas's units.
struct THexPageMetrics {
  int Top = 0;
  int Bottom = 0;
  int LineHeight = 1;
  bool Header = false;  // an expanded header that is not empty
  bool Footer = false;
  bool Ruler = false;
  // The ruler is underlined and one and a half lines tall (no cell backgrounds, or monochrome).
  bool RulerUnderlined = false;
};

// Top of the first row: below the header (two lines) and the ruler.
int FirstRowTop(const THexPageMetrics& Metrics);
// Lowest y a row may end at: the bottom, less one line for a footer.
int RowsBottom(const THexPageMetrics& Metrics);
// How many rows of LineHeight fit between FirstRowTop and RowsBottom (never negative).
int RowsThatFit(const THexPageMetrics& Metrics);

int64_t PrintRowCount(const THexPrintRange& Range, int BytesPerRow);

struct THexPagination {
  int RowsPerPage = 0;
  int64_t PageCount = 0;
};

// Rows per page = the rows that fit, or fewer when the measured range (the job's range without
// "selection only") has fewer rows; pages = the job range's rows over that, rounded up. An
// empty job has no page. Raises EHexEditor when not a single row fits.
THexPagination Paginate(int RowsFit, const THexPrintRange& MeasureRange, const THexPrintRange& JobRange,
                        int BytesPerRow);

// The first byte of Page (1-based), 64-bit so a far page cannot overflow.
int64_t PageFirstByte(const THexPrintRange& Range, const THexPagination& Pages, int BytesPerRow,
                      int64_t Page);
// The rows Page holds, -1 when it starts past the range.
int RowsOnPage(const THexPrintRange& Range, const THexPagination& Pages, int BytesPerRow, int64_t Page);

struct THexPrintRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const THexPrintRect&) const = default;
};

// The margins in device pixels inside a printable area of Width x Height pixels.
THexPrintRect MarginRect(const THexPrintOptions& Options, int DpiX, int DpiY, int Width, int Height);
