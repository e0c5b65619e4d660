/*
 * Copies every column's width out of the layout at construction, along with the layout's revision,
 * so lookups never go back to the layout.
 */
#include "hexview/engine/THexColumnWidths.h"

#include "hexview/engine/THexLayout.h"

THexColumnWidths::THexColumnWidths(const THexLayout& Layout) : FRevision(Layout.Revision()) {
  const int cols = Layout.ColCount();
  FCols.reserve(static_cast<size_t>(cols));
  for (int c = 0; c < cols; ++c) FCols.push_back(Layout.ColCells(c));
}

THexColumnWidth THexColumnWidths::Width(int Col) const {
  if (Col < 0 || Col >= ColCount()) return {};
  return FCols[static_cast<size_t>(Col)];
}
