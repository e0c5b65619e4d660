#include "hexview/engine/THexDropTarget.h"

#include <algorithm>

#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexInputState.h"
#include "hexview/engine/THexViewport.h"

THexDropTarget::THexDropTarget(const THexEditView& View, THexViewport& Viewport, THexInputState& State)
    : FView(View), FViewport(Viewport), FState(State) {}

int64_t THexDropTarget::PositionAt(const THexCellHit& Hit, THexInputResult& Result) {
  const THexLayout& layout = FView.Layout();
  const int col = std::clamp(Hit.Col, 2, layout.ColCount() - 1);
  const int64_t row = std::clamp<int64_t>(Hit.Row, 2, layout.RowCount() - 1);
  bool inChar = false;
  int64_t pos = std::clamp<int64_t>(layout.CellToPosition(col, row, &inChar), 0, FView.Document().DataSize());
  // Dropping into the selection means dropping at its start.
  if (FView.IsSelected(pos)) pos = FView.SelFirst();
  pos -= pos % FView.BytesPerUnit();
  ScrollToward(Hit, col, row);
  const THexLayout::TCell marker = layout.PositionToCell(pos, inChar);
  if (!FState.DropShown || FState.DropCol != marker.Col || FState.DropRow != marker.Row) {
    FState.DropShown = true;
    FState.DropCol = marker.Col;
    FState.DropRow = marker.Row;
    Result.Repaint = true;
  }
  return pos;
}

void THexDropTarget::ScrollToward(const THexCellHit& Hit, int Col, int64_t Row) {
  const THexLayout& layout = FView.Layout();
  int64_t top = FViewport.TopRow();
  int left = FViewport.LeftCol();
  if (Hit.Row <= top && top > 2)
    --top;
  else if (Row >= FViewport.LastVisibleRow() && Row < layout.RowCount() - 1)
    ++top;
  if (Hit.Col <= left && left > 2)
    --left;
  else if (Col >= FViewport.LastVisibleCol() && Col < layout.ColCount() - 1)
    ++left;
  FViewport.SetTopLeft(left, top);
}

bool THexDropTarget::Clear() {
  const bool shown = FState.DropShown;
  FState.DropShown = false;
  return shown;
}

int64_t THexDropTarget::MarkerPosition() const {
  if (!FState.DropShown) return -1;
  // The layout may have changed under a marker left from before.
  const int64_t pos =
      std::min(FView.Layout().CellToPosition(FState.DropCol, FState.DropRow), FView.Document().DataSize());
  return pos - pos % FView.BytesPerUnit();
}
