/*
 * Turns navigation keys into caret moves. KeyDown picks one handler per group of keys; the handler
 * works out a target cell or byte position from the caret's cell, the layout and the viewport, and
 * hands it to FContext.Cells. Plain steps left and right go to FContext.Steps instead. Cell
 * coordinates count from 2 for data, so row 2 shows byte 0.
 */
#include "hexview/engine/THexNavigationController.h"

#include <algorithm>

#include "hexview/engine/THexCaretSteps.h"
#include "hexview/engine/THexCellSelector.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexInputState.h"
#include "hexview/engine/THexViewport.h"

// Returns false and leaves Result alone for keys it does not take, such as T without Ctrl. A key
// it takes counts as handled even if the caret stays put, as with Ctrl+Up or Ctrl+Tab.
bool THexNavigationController::KeyDown(THexKey Key, THexShiftState Shift, THexInputResult& Result) {
  const bool ctrl = (Shift & ssCtrl) != 0;
  switch (Key) {
    case hkLeft:
    case hkRight:
    case hkBackspace:
      Horizontal(Key, ctrl);
      break;
    case hkUp:
    case hkDown:
      Vertical(Key, ctrl);
      break;
    case hkPageUp:
    case hkPageDown:
      Page(Key == hkPageDown, ctrl);
      break;
    case hkHome:
      Home(ctrl);
      break;
    case hkEnd:
      End(ctrl);
      break;
    case hkTab:
      // Tab belongs to the widget's focus chain unless the view wants it.
      if (!FContext.State.WantTabs) return false;
      if (Shift == 0 || Shift == ssShift) SwitchField();
      break;
    case hkT:
      if (!ctrl) return false;
      SwitchField();
      break;
    default:
      return false;
  }
  Result.Handled = true;
  return true;
}

void THexNavigationController::Horizontal(THexKey Key, bool Ctrl) {
  if (!Ctrl) {
    if (Key == hkRight)
      FContext.Steps.Right();
    else
      FContext.Steps.Left();
    return;
  }
  // Ctrl+Backspace matches neither test below, so it is handled without moving the caret.
  const int64_t row = FContext.Cells.CaretCell().Row;
  if (Key == hkLeft) FContext.Cells.MoveTo(2, row);
  if (Key == hkRight) FContext.Cells.MoveTo(FContext.View.Layout().ColCount() - 1, row);
}

void THexNavigationController::Vertical(THexKey Key, bool Ctrl) {
  if (Ctrl) return;
  const int64_t row = FContext.Cells.CaretCell().Row;
  if (Key == hkUp && row > 2) MoveCaretToRow(row - 1);
  if (Key == hkDown && row < FContext.View.Layout().RowCount() - 1) MoveCaretToRow(row + 1);
}

void THexNavigationController::Page(bool Down, bool Ctrl) {
  THexViewport& view = FContext.Viewport;
  if (Ctrl) {
    MoveCaretToRow(Down ? view.LastVisibleRow() : view.TopRow());
    return;
  }
  const int64_t row = FContext.Cells.CaretCell().Row;
  // One row less than the view shows: with 20 visible rows and the caret on row 30, paging down
  // aims at row 49, or at the last row if that comes first.
  const int64_t step = view.VisibleRows() - 1;
  if (Down) {
    const int64_t last = FContext.View.Layout().RowCount() - 1;
    view.PageDown();
    MoveCaretToRow(std::min(row + step, last));
  } else {
    view.PageUp();
    MoveCaretToRow(std::max<int64_t>(row - step, 2));
  }
}

void THexNavigationController::Home(bool Ctrl) {
  const THexLayout& layout = FContext.View.Layout();
  const int col = FContext.View.CaretInCharField() ? layout.FirstCharCol() : 2;
  FContext.Cells.MoveTo(col, Ctrl ? 2 : FContext.Cells.CaretCell().Row);
}

void THexNavigationController::End(bool Ctrl) {
  THexEditView& view = FContext.View;
  THexDocument& doc = view.Document();
  const int64_t n = doc.DataSize();
  // An empty document in overwrite mode gives -1 here, which is why both uses below clamp to 0.
  const int64_t limit = doc.InsertMode() ? n : n - 1;
  const bool inChar = view.CaretInCharField();
  if (Ctrl) {
    FContext.Cells.MoveToPosition(std::max<int64_t>(0, limit), inChar);
    return;
  }
  // With 16 bytes per row, 40 bytes and the caret on row 4, rowStart is 32 and the row's end, 47,
  // is cut to 39, or to 40 in insert mode.
  const int64_t rowStart = (FContext.Cells.CaretCell().Row - 2) * view.BytesPerRow();
  const int64_t last = std::max<int64_t>(0, std::min<int64_t>(rowStart + view.BytesPerRow() - 1, limit));
  // The position after the last byte has only its first nibble.
  FContext.Cells.MoveToPosition(last, inChar, last < n);
}

void THexNavigationController::SwitchField() {
  const THexLayout::TCell cell = FContext.Cells.CaretCell();
  const int col = std::max(2, FContext.View.Layout().OtherFieldCol(cell.Col));
  FContext.Cells.MoveTo(col, cell.Row);
}

void THexNavigationController::MoveCaretToRow(int64_t Row) {
  FContext.Cells.MoveTo(FContext.Cells.CaretCell().Col, Row);
}
