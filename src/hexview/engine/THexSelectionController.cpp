/*
 * Handles the Shift key and the mouse through flags in the shared input state, which one event
 * sets and the next reads. A left press picks one of two courses: DragCandidate on selected bytes,
 * Tracking on another data cell. Moves with the button held then ask for a drag or pull the caret
 * along, and the release ends whichever is pending.
 */
#include "hexview/engine/THexSelectionController.h"

#include "hexview/engine/THexCellSelector.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexInputState.h"
#include "hexview/engine/THexViewport.h"

bool THexSelectionController::KeyDown(THexKey Key, THexShiftState Shift, THexInputResult& Result) {
  if (Key != hkShift) return false;
  // With Alt held the press is still consumed, but no extension starts.
  if ((Shift & ssAlt) == 0) FContext.Cells.StartExtending();
  Result.Handled = true;
  return true;
}

// A data cell may lie after the last byte, so the position is checked against the size before the
// view is asked about it.
bool THexSelectionController::OverSelection(const THexCellHit& Hit) const {
  const THexEditView& view = FContext.View;
  const THexDocument& doc = view.Document();
  if (doc.DataSize() == 0 || !FContext.Cells.IsDataCell(Hit.Col, Hit.Row)) return false;
  if (Hit.Col == view.Layout().SeparatorCol()) return false;
  const int64_t pos = view.Layout().CellToPosition(Hit.Col, Hit.Row);
  return pos < doc.DataSize() && view.IsSelected(pos);
}

bool THexSelectionController::MouseDown(THexMouseButton Button, const THexCellHit& Hit, bool DoubleClick,
                                        THexInputResult& Result) {
  THexInputState& state = FContext.State;
  // Reset for every button, so a right press also clears a pending drag or Shift extension.
  state.ShiftSelecting = false;
  state.ExtensionAnchor = -1;
  state.DragCandidate = false;
  Result.Handled = true;
  if (Button != mbLeft) return true;
  state.LeftButtonDown = true;
  if (OverSelection(Hit)) {
    // Pressed inside the selection: it may be dragged away, so the caret stays.
    state.DragCandidate = !DoubleClick;
  } else if (FContext.Cells.IsDataCell(Hit.Col, Hit.Row)) {
    // The caret moves first and the old selection goes next, so the extension started last begins
    // at the pressed cell.
    const THexLayout::TCell cell = FContext.Cells.AdjustedCell(Hit);
    FContext.Cells.MoveTo(cell.Col, cell.Row);
    FContext.Cells.DropSelection();
    state.Tracking = true;
    if (!DoubleClick) FContext.Cells.StartExtending();
  }
  if (DoubleClick && state.EditorKeys) SelectByteAt(Hit);
  return true;
}

void THexSelectionController::SelectByteAt(const THexCellHit& Hit) {
  THexEditView& view = FContext.View;
  THexDocument& doc = view.Document();
  if (doc.DataSize() == 0 || !FContext.Cells.IsDataCell(Hit.Col, Hit.Row)) return;
  if (Hit.Col == view.Layout().SeparatorCol()) return;
  const int64_t pos = view.Layout().CellToPosition(Hit.Col, Hit.Row);
  if (pos >= doc.DataSize()) return;
  // Tracking may have been set earlier in the same press; left on, a small move before the release
  // would stretch the one-byte selection.
  FContext.State.Tracking = false;
  FContext.State.ShiftSelecting = false;
  view.SelectRange(pos, pos);
}

bool THexSelectionController::MouseMove(const THexCellHit& Hit, bool LeftButtonHeld,
                                        THexInputResult& Result) {
  THexInputState& state = FContext.State;
  Result.Handled = true;
  if (!LeftButtonHeld) {
    // The first two columns and rows get the arrow whatever is selected, for example column 1 on
    // any row.
    const bool fixed = Hit.Col < 2 || Hit.Row < 2;
    Result.Cursor = fixed || OverSelection(Hit) ? mcArrow : mcIBeam;
    return true;
  }
  // The first move of a held press asks for the drag, whatever the distance. Clearing the flag
  // makes the request once and keeps MouseUp from taking the release for a click.
  if (state.DragCandidate) {
    state.DragCandidate = false;
    Result.StartDrag = true;
    return true;
  }
  if (!state.Tracking) return true;
  // The caret follows the pointer over the visible cells; beyond them the timer scrolls.
  const THexViewport& view = FContext.Viewport;
  THexLayout::TCell cell = FContext.Cells.AdjustedCell(Hit);
  // With columns 5 to 20 visible, a pointer over column 30 puts the caret in column 20.
  cell.Col = std::clamp(cell.Col, view.LeftCol(), view.LastVisibleCol());
  cell.Row = std::clamp(cell.Row, view.TopRow(), view.LastVisibleRow());
  const THexLayout::TCell caret = FContext.Cells.CaretCell();
  if (cell.Col != caret.Col || cell.Row != caret.Row) FContext.Cells.MoveTo(cell.Col, cell.Row);
  return true;
}

bool THexSelectionController::MouseUp(THexMouseButton Button, const THexCellHit& Hit,
                                      THexInputResult& Result) {
  THexInputState& state = FContext.State;
  Result.Handled = true;
  if (Button != mbLeft) return true;
  state.LeftButtonDown = false;
  state.Tracking = false;
  if (state.DragCandidate) {
    // Pressed inside the selection and released without moving: a plain click after all.
    state.DragCandidate = false;
    FContext.Cells.DropSelection();
    const THexLayout::TCell cell = FContext.Cells.AdjustedCell(Hit);
    FContext.Cells.MoveTo(cell.Col, cell.Row);
  }
  return true;
}
