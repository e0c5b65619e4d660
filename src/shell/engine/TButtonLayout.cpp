/*
 * Converts between button indices and the cells of a uniform grid by dividing by the per-row
 * count. The constructor keeps that count and the button sizes at 1 or more, so no division here
 * meets zero. Insert positions are gaps in the list as it stood before the move.
 */
#include "shell/engine/TButtonLayout.h"

#include <algorithm>

TButtonLayout::TButtonLayout(int count, int clientWidth, int buttonWidth, int buttonHeight, bool fullSize,
                             int borderTop)
    : FCount(std::max(count, 0)),
      FButtonWidth(std::max(buttonWidth, 1)),
      FButtonHeight(std::max(buttonHeight, 1)),
      FPerRow(fullSize ? 1 : std::max(clientWidth / std::max(buttonWidth, 1), 1)),
      FBorderTop(borderTop) {}

int TButtonLayout::Rows() const {
  return (FCount + FPerRow - 1) / FPerRow;
}

int TButtonLayout::RowOf(int index) const {
  return index >= 0 && index < FCount ? index / FPerRow : 0;
}

TButtonRect TButtonLayout::RectOf(int index) const {
  return {(index % FPerRow) * FButtonWidth, FBorderTop + (index / FPerRow) * FButtonHeight, FButtonWidth,
          FButtonHeight};
}

int TButtonLayout::IndexAt(int x, int y) const {
  // Tested before dividing: integer division rounds toward zero and would put a point just above
  // the grid into row 0.
  if (x < 0 || y < FBorderTop) return -1;
  const int column = x / FButtonWidth;
  const int row = (y - FBorderTop) / FButtonHeight;
  if (column >= FPerRow) return -1;
  const int index = row * FPerRow + column;
  return index < FCount ? index : -1;
}

TDropTarget TButtonLayout::DropAt(int x, int y) const {
  if (FCount == 0 || y < FBorderTop) return {};
  const int row = (y - FBorderTop) / FButtonHeight;
  // Unlike IndexAt, a point right of the last column is kept and counts as that button's right
  // half.
  const int column = std::clamp(std::max(x, 0) / FButtonWidth, 0, FPerRow - 1);
  const int index = row * FPerRow + column;
  if (index >= FCount) return {FCount - 1, TInsertSide::isAfter, FCount};
  const bool leftHalf = std::max(x, 0) - column * FButtonWidth < FButtonWidth / 2;
  if (leftHalf) return {index, TInsertSide::isBefore, index};
  return {index, TInsertSide::isAfter, index + 1};
}

int TButtonLayout::Border(bool bordered, bool bevelTop, bool bevelBottom) {
  if (bordered) return 6;
  return 2 + (bevelTop ? 2 : 0) + (bevelBottom ? 2 : 0);
}

int TButtonLayout::MovedIndex(int from, int insertAt) {
  if (insertAt < 0 || insertAt == from || insertAt == from + 1) return from;
  // Taking the button out shifts later ones down: from 1 to gap 4 ends at 3.
  return insertAt > from ? insertAt - 1 : insertAt;
}

int TButtonLayout::ScrollTopFor(int index, int topRow, int visibleRows) const {
  const int row = RowOf(index);
  const int visible = std::max(visibleRows, 1);
  if (row < topRow) return row;
  // Row 7 with rows 2 to 5 showing gives 7 - 4 + 1 = 4, so it becomes the last visible row.
  if (row >= topRow + visible) return row - visible + 1;
  return topRow;
}
