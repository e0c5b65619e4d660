#pragma once
// The part of a hex view's grid that a window shows: the top data row, the left scrolling
// column, and how many rows and columns fit, from the window's pixel size and the layout's
// cell sizes. It turns pixels into cells and back, scrolls a cell into view, pages, and
// keeps itself inside the grid when the document or the layout changes.
//
// Rows 0 (ruler) and 1 (spacer) and columns 0 (offsets) and 1 (spacer) are fixed: always
// shown, never scrolled. TopRow is at least 2 and LeftCol at least 2. Every operation costs
// time in proportion to the visible columns at most, never to the document size.
//
// The viewport reads the layout it is given (which must outlive it) and changes nothing in
// it. Metrics start at a character width of 8 and a text height of 14 in a 640 x 480 window
// so that a viewport is usable before the widget measures its font.
#include "hexview/engine/HexInputTypes.h"
#include "hexview/engine/THexColumnWidths.h"

class THexLayout;

class THexViewport {
 public:
  explicit THexViewport(const THexLayout& Layout);

  const THexLayout& Layout() const { return FLayout; }

  // ---- metrics ----------------------------------------------------------------------------
  // Width of one character and height of the font's text in pixels (both at least 1). A
  // data row is TextHeight + 2 high; the ruler row follows the layout's ShowRuler.
  void SetFontMetrics(int CharWidth, int TextHeight);
  // The client area in pixels (negative values count as 0). Clamps the position.
  void SetClientSize(int Width, int Height);
  int CharWidth() const { return FCharWidth; }
  int TextHeight() const { return FTextHeight; }
  int RowHeight() const;
  int ClientWidth() const { return FClientWidth; }
  int ClientHeight() const { return FClientHeight; }
  // Height of the fixed rows (ruler and spacer) and width of the fixed columns.
  int FixedHeight() const;
  int FixedWidth() const;

  // ---- position ---------------------------------------------------------------------------
  int64_t TopRow() const { return FTopRow; }
  int LeftCol() const { return FLeftCol; }
  // Data rows that fit wholly in the client area (at least 1), whether or not the grid has
  // that many rows below TopRow.
  int VisibleRows() const;
  // Scrolling columns from LeftCol that fit wholly (at least 1, at most those that exist).
  int VisibleCols() const;
  // The last wholly visible row and column, inside the grid.
  int64_t LastVisibleRow() const;
  int LastVisibleCol() const;
  // TopRow of the last full page: max(2, RowCount - VisibleRows).
  int64_t MaxTopRow() const;
  // The smallest LeftCol from which the columns up to the last one all fit (at least 2).
  int MaxLeftCol() const;
  // Set the position, clamped to 2 .. MaxTopRow / MaxLeftCol. Return whether it changed.
  bool SetTopRow(int64_t Row);
  bool SetLeftCol(int Col);
  bool SetTopLeft(int Col, int64_t Row);
  // Re-clamps after the document size or the layout changed. Returns whether it moved.
  bool Clamp();
  bool IsCellVisible(int Col, int64_t Row) const;
  // Scrolls the least needed to show the cell wholly (fixed coordinates are left alone).
  // Returns whether the position changed.
  bool ScrollIntoView(int Col, int64_t Row);
  // Paging the top row: up to max(2, TopRow - VisibleRows + 1); down to
  // min(MaxTopRow, TopRow + VisibleRows - 1). Return whether it moved.
  bool PageUp();
  bool PageDown();

  // -1 for an empty document; else the first byte of TopRow.
  int64_t FirstVisibleOffset() const;
  // -1 for an empty document; else min(DataSize - 1, first + VisibleRows * BytesPerRow - 1).
  int64_t LastVisibleOffset() const;

  // ---- pixels -----------------------------------------------------------------------------
  // The cell under a client point. Outside the client area, or past the grid's last row or
  // column, Row/Col extend the grid's arithmetic: -1 left of or above the window, RowCount or
  // ColCount (or more) past the grid's end. The ruler row is 0, the spacer column 1.
  THexCellHit HitTest(int X, int Y) const;
  // Left edge of a column in client pixels: fixed columns always, scrolling columns from
  // LeftCol on (a column left of LeftCol gives -1).
  int ColLeft(int Col) const;
  // Top edge of a row in client pixels: row 0 at 0, data rows from TopRow on (a row above
  // TopRow gives -1).
  int RowTop(int64_t Row) const;
  int ColWidth(int Col) const;
  int RowPixelHeight(int64_t Row) const;

  // The layout's column widths, rebuilt when the layout's revision moved since the last
  // question; the widget scales the same table for painting.
  const THexColumnWidths& Widths() const;

 private:
  int DataHeight() const;
  int DataWidth() const;

  const THexLayout& FLayout;
  mutable THexColumnWidths FWidths;
  mutable bool FWidthsBuilt = false;
  int FCharWidth = 8;
  int FTextHeight = 14;
  int FClientWidth = 640;
  int FClientHeight = 480;
  int64_t FTopRow = 2;
  int FLeftCol = 2;
};
