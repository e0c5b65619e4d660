#pragma once
// Pixel geometry of the hex grid for one font and one layout: column widths and their running
// sums, the row heights, and the mapping between client points and cells for a given scroll
// position (top row, left column). Columns 0 and 1 and rows 0 and 1 are fixed and never
// scroll. Everything here is proportional to the number of columns, never to the data size.
#include <QPoint>
#include <QRect>
#include <vector>

#include "hexview/engine/THexLayout.h"

class THexGridMetrics {
 public:
  // Recomputes everything from the layout and the font's character width (of "w") and text
  // height (of "yY").
  void Update(const THexLayout& Layout, int CharWidth, int TextHeight);

  int CharWidth() const { return FCharWidth; }
  int RowHeight() const { return FRowHeight; }
  int RulerHeight() const { return FRulerHeight; }
  // Top of the data rows (row 1, the spacer, has height 0).
  int DataTop() const { return FRulerHeight; }
  int ColCount() const { return static_cast<int>(FWidths.size()); }
  int RowCount() const { return FRowCount; }
  int ColWidth(int Col) const { return FWidths[static_cast<size_t>(Col)]; }
  // Width of the fixed columns (gutter and spacer).
  int FixedWidth() const { return FSums[2]; }
  int GutterWidth() const { return FWidths.empty() ? 0 : FWidths[0]; }
  // Width of all scrolling columns from LeftCol to the end.
  int ScrollWidthFrom(int LeftCol) const;

  // Left edge of a column for the scroll position (fixed columns ignore LeftCol).
  int ColLeft(int Col, int LeftCol) const;
  // Top edge of a row (fixed rows ignore TopRow); 64-bit rows so far rows cannot overflow.
  int RowTop(int Row, int TopRow) const;
  QRect CellRect(int Col, int Row, int LeftCol, int TopRow) const;

  // The cell under a client point; columns and rows outside the grid are clamped to its edges
  // (a point left of the data gives column 0 or 1, above it row 0 or 1).
  THexLayout::TCell CellAt(QPoint Point, int LeftCol, int TopRow) const;

  // Data rows that fit wholly in a client height (at least 1).
  int VisibleRows(int ClientHeight) const;
  // Scrolling columns from LeftCol that fit wholly in a client width (at least 1).
  int VisibleCols(int ClientWidth, int LeftCol) const;
  // The largest top row that still fills the window (at least 2).
  int MaxTopRow(int ClientHeight) const;
  // The largest left column that still shows the last column wholly (at least 2).
  int MaxLeftCol(int ClientWidth) const;

 private:
  int FCharWidth = 1;
  int FRowHeight = 1;
  int FRulerHeight = 0;
  int FRowCount = 3;
  std::vector<int> FWidths;
  std::vector<int> FSums;  // FSums[c] = width of columns 0 .. c-1
};
