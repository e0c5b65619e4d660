/*
 * Works out which cells lie in the window, and where, from the top row, left column, client size
 * and character metrics. Answers are computed on demand; only the column width table is cached,
 * and it is rebuilt when the layout's revision differs. Every change of position passes through
 * SetTopRow and SetLeftCol, whose clamps hold it in range. The metric and size setters clamp again
 * by themselves, but a changed layout is not noticed here, so the owner must call Clamp after it.
 */
#include "hexview/engine/THexViewport.h"

#include <algorithm>
#include <cstdint>

#include "hexview/engine/THexLayout.h"

THexViewport::THexViewport(const THexLayout& Layout) : FLayout(Layout) {}

// ---- metrics -----------------------------------------------------------------------------

void THexViewport::SetFontMetrics(int CharWidth, int TextHeight) {
  FCharWidth = std::max(1, CharWidth);
  FTextHeight = std::max(1, TextHeight);
  // Smaller text makes more rows fit and lowers MaxTopRow, so the old position may now lie past
  // the limit.
  Clamp();
}

void THexViewport::SetClientSize(int Width, int Height) {
  FClientWidth = std::max(0, Width);
  FClientHeight = std::max(0, Height);
  Clamp();
}

int THexViewport::RowHeight() const {
  return THexLayout::RowHeight(FTextHeight);
}

int THexViewport::FixedHeight() const {
  return FLayout.RulerRowHeight(FTextHeight);
}

int THexViewport::FixedWidth() const {
  return Widths().Pixels(0, FCharWidth) + Widths().Pixels(1, FCharWidth);
}

int THexViewport::DataHeight() const {
  return std::max(0, FClientHeight - FixedHeight());
}

int THexViewport::DataWidth() const {
  return std::max(0, FClientWidth - FixedWidth());
}

int THexViewport::ColWidth(int Col) const {
  return Widths().Pixels(Col, FCharWidth);
}

int THexViewport::RowPixelHeight(int64_t Row) const {
  // Row 0 answers for the whole fixed height, so spacer row 1 counts as 0 and the sum stays right.
  if (Row == 0) return FixedHeight();
  if (Row == 1) return 0;
  return Row < 0 || Row >= FLayout.RowCount() ? 0 : RowHeight();
}

const THexColumnWidths& THexViewport::Widths() const {
  // The flag forces the first build even if the default table's revision happens to equal the
  // layout's.
  if (!FWidthsBuilt || FWidths.Revision() != FLayout.Revision()) {
    FWidths = THexColumnWidths(FLayout);
    FWidthsBuilt = true;
  }
  return FWidths;
}

// ---- position ----------------------------------------------------------------------------

int THexViewport::VisibleRows() const {
  // Division drops a partly shown row: 470 pixels at 16 a row give 29. The floor of 1 holds even
  // in a window with no data area.
  return std::max(1, DataHeight() / RowHeight());
}

int THexViewport::VisibleCols() const {
  const int count = FLayout.ColCount();
  int width = DataWidth();
  int cols = 0;
  for (int c = FLeftCol; c < count; ++c) {
    width -= Widths().Pixels(c, FCharWidth);
    if (width < 0) break;
    ++cols;
  }
  return std::max(1, cols);
}

int64_t THexViewport::LastVisibleRow() const {
  return std::min<int64_t>(FTopRow + VisibleRows() - 1, FLayout.RowCount() - 1);
}

int THexViewport::LastVisibleCol() const {
  return std::min(FLeftCol + VisibleCols() - 1, FLayout.ColCount() - 1);
}

int64_t THexViewport::MaxTopRow() const {
  // RowCount includes the two fixed rows: with 102 rows and 29 visible, the last page starts at 73
  // and ends at 101.
  return std::max<int64_t>(2, FLayout.RowCount() - VisibleRows());
}

int THexViewport::MaxLeftCol() const {
  int width = DataWidth();
  int col = FLayout.ColCount() - 1;
  // Walks back from the last column while the one before it still fits beside the rest.
  width -= Widths().Pixels(col, FCharWidth);
  while (col > 2 && width - Widths().Pixels(col - 1, FCharWidth) >= 0) {
    --col;
    width -= Widths().Pixels(col, FCharWidth);
  }
  return std::max(2, col);
}

bool THexViewport::SetTopRow(int64_t Row) {
  // std::clamp needs its bounds in order, which MaxTopRow ensures by never going below 2.
  const int64_t row = std::clamp<int64_t>(Row, 2, MaxTopRow());
  if (row == FTopRow) return false;
  FTopRow = row;
  return true;
}

bool THexViewport::SetLeftCol(int Col) {
  const int col = std::clamp(Col, 2, MaxLeftCol());
  if (col == FLeftCol) return false;
  FLeftCol = col;
  return true;
}

bool THexViewport::SetTopLeft(int Col, int64_t Row) {
  // Both setters run before the results are combined; joining the calls with || would skip the
  // column whenever the row moved.
  const bool rowMoved = SetTopRow(Row);
  const bool colMoved = SetLeftCol(Col);
  return rowMoved || colMoved;
}

bool THexViewport::Clamp() {
  return SetTopLeft(FLeftCol, FTopRow);
}

bool THexViewport::IsCellVisible(int Col, int64_t Row) const {
  const bool rowShown = Row == 0 || Row == 1 || (Row >= FTopRow && Row <= LastVisibleRow());
  const bool colShown = Col == 0 || Col == 1 || (Col >= FLeftCol && Col <= LastVisibleCol());
  return rowShown && colShown;
}

bool THexViewport::ScrollIntoView(int Col, int64_t Row) {
  int64_t top = FTopRow;
  if (Row >= 2) {
    if (Row < top)
      top = Row;
    else if (Row > top + VisibleRows() - 1)
      top = Row - VisibleRows() + 1;
  }
  int left = FLeftCol;
  if (Col >= 2 && Col < FLayout.ColCount()) {
    if (Col < left) {
      left = Col;
    } else if (Col > LastVisibleCol()) {
      // The leftmost column from which Col still fits wholly.
      int width = DataWidth() - Widths().Pixels(Col, FCharWidth);
      left = Col;
      while (left > 2 && width - Widths().Pixels(left - 1, FCharWidth) >= 0) {
        --left;
        width -= Widths().Pixels(left, FCharWidth);
      }
    }
  }
  return SetTopLeft(left, top);
}

bool THexViewport::PageUp() {
  // Pages overlap by one row: from top 50 with 20 visible rows, up goes to 31 and down to 69.
  return SetTopRow(std::max<int64_t>(2, FTopRow - VisibleRows() + 1));
}

bool THexViewport::PageDown() {
  return SetTopRow(std::min<int64_t>(FTopRow + VisibleRows() - 1, MaxTopRow()));
}

int64_t THexViewport::FirstVisibleOffset() const {
  if (FLayout.DataSize() <= 0) return -1;
  return (FTopRow - 2) * FLayout.BytesPerRow();
}

int64_t THexViewport::LastVisibleOffset() const {
  if (FLayout.DataSize() <= 0) return -1;
  // The product is widened to 64 bits first. From offset 160, 29 rows of 16 bytes end at 623.
  const int64_t last = FirstVisibleOffset() + int64_t{VisibleRows()} * FLayout.BytesPerRow() - 1;
  return std::min<int64_t>(FLayout.DataSize() - 1, last);
}

// ---- pixels ------------------------------------------------------------------------------

THexCellHit THexViewport::HitTest(int X, int Y) const {
  THexCellHit hit;
  hit.CharWidth = FCharWidth;
  if (Y < 0)
    hit.Row = -1;
  else if (Y < FixedHeight())
    hit.Row = 0;
  else
    hit.Row = FTopRow + (Y - FixedHeight()) / RowHeight();
  const int count = FLayout.ColCount();
  const int gutter = Widths().Pixels(0, FCharWidth);
  if (X < 0) {
    hit.Col = -1;
    hit.XInCell = X;
  } else if (X < gutter) {
    hit.Col = 0;
    hit.XInCell = X;
  } else if (X < FixedWidth()) {
    hit.Col = 1;
    hit.XInCell = X - gutter;
  } else {
    int left = FixedWidth();
    int col = FLeftCol;
    // A column's right edge belongs to the next column. Past the last column the walk stops at
    // ColCount, with XInCell measured from the grid's right end.
    while (col < count && X >= left + Widths().Pixels(col, FCharWidth)) {
      left += Widths().Pixels(col, FCharWidth);
      ++col;
    }
    hit.Col = col;
    hit.XInCell = X - left;
  }
  return hit;
}

int THexViewport::ColLeft(int Col) const {
  if (Col == 0) return 0;
  if (Col == 1) return Widths().Pixels(0, FCharWidth);
  if (Col < FLeftCol || Col >= FLayout.ColCount()) return -1;
  int left = FixedWidth();
  for (int c = FLeftCol; c < Col; ++c) left += Widths().Pixels(c, FCharWidth);
  return left;
}

int THexViewport::RowTop(int64_t Row) const {
  if (Row == 0 || Row == 1) return Row == 0 ? 0 : FixedHeight();
  if (Row < FTopRow || Row >= FLayout.RowCount()) return -1;
  // Computed in 64 bits because a row far below the window can exceed int; such a row is capped,
  // not wrapped to a negative position.
  const int64_t top = FixedHeight() + (Row - FTopRow) * RowHeight();
  return static_cast<int>(std::min<int64_t>(top, INT32_MAX));
}
