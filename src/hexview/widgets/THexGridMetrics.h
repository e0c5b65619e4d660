#pragma once
// Pixel geometry of the hex grid as the painter needs it: column widths with their running
// sums (so any cell's rectangle costs O(1) while a paint visits every visible cell) and the
// row heights, for a given scroll position (top row, left column). Columns 0 and 1 and rows 0
// and 1 are fixed and never scroll. Scrolling itself and hit tests are THexViewport's; both
// take the column widths from one THexColumnWidths table, which this scales to pixels.
#include <QPoint>
#include <QRect>
#include <vector>

#include "hexview/engine/THexColumnWidths.h"
#include "hexview/engine/THexLayout.h"

class THexGridMetrics {
 public:
  // Recomputes everything from the layout and the font's character width (of "w") and text
  // height (of "yY").
  void Update(const THexLayout& Layout, int CharWidth, int TextHeight);
  // The same from a width table already built from Layout (the viewport's).
  void Update(const THexColumnWidths& Widths, const THexLayout& Layout, int CharWidth, int TextHeight);

  int CharWidth() const { return FCharWidth; }
  int RowHeight() const { return FRowHeight; }
  int RulerHeight() const { return FRulerHeight; }
  // Top of the data rows (row 1, the spacer, has height 0).
  int DataTop() const { return FRulerHeight; }
  int ColCount() const { return static_cast<int>(FWidths.size()); }
  int64_t RowCount() const { return FRowCount; }
  int ColWidth(int Col) const { return FWidths[static_cast<size_t>(Col)]; }
  // Width of the fixed columns (gutter and spacer).
  int FixedWidth() const { return FSums[2]; }
  int GutterWidth() const { return FWidths.empty() ? 0 : FWidths[0]; }

  // Left edge of a column for the scroll position (fixed columns ignore LeftCol).
  int ColLeft(int Col, int LeftCol) const;
  // Top edge of a row (fixed rows ignore TopRow); a row far from TopRow is clamped to well
  // outside the window, so the pixel sums cannot overflow.
  int RowTop(int64_t Row, int64_t TopRow) const;
  QRect CellRect(int Col, int64_t Row, int LeftCol, int64_t TopRow) const;

  // The column under client x for the scroll position: 0 or 1 over the fixed columns, the
  // last column past the grid's right end.
  int ColAt(int X, int LeftCol) const;

 private:
  int FCharWidth = 1;
  int FRowHeight = 1;
  int FRulerHeight = 0;
  int64_t FRowCount = 3;
  std::vector<int> FWidths;
  std::vector<int> FSums;  // FSums[c] = width of columns 0 .. c-1
};
