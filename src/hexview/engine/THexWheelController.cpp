#include "hexview/engine/THexWheelController.h"

#include "hexview/engine/THexCellSelector.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexInputState.h"
#include "hexview/engine/THexViewport.h"

bool THexWheelController::Wheel(int Notches, THexShiftState Shift, THexInputResult& Result) {
  for (int i = 0; i < Notches; ++i) Notch(true, Shift, Result);
  for (int i = 0; i > Notches; --i) Notch(false, Shift, Result);
  Result.Handled = true;
  return true;
}

void THexWheelController::Notch(bool Up, THexShiftState Shift, THexInputResult& Result) {
  const THexInputState& state = FContext.State;
  if (state.ZoomOnWheel && Shift == ssCtrl) {
    ZoomBytesPerRow(Up);
    return;
  }
  if (state.ZoomOnWheel && Shift == (ssCtrl | ssShift)) {
    // Below 3 points the font does not shrink further and the wheel scrolls instead.
    const int size = state.FontPointSize + Result.FontSizeStep;
    if (Up || size >= 3) {
      Result.FontSizeStep += Up ? 1 : -1;
      return;
    }
    Shift = 0;
  }
  if (Shift == 0)
    Page(Up, Result);
  else
    MoveCaretRow(Up);
}

bool THexWheelController::ZoomBytesPerRow(bool Up) {
  THexEditView& view = FContext.View;
  // Unicode mode only takes even widths, so it zooms by whole characters.
  const int step = view.UnicodeChars() ? 2 : 1;
  const int now = view.BytesPerRow();
  const int next = Up ? now + step : now - step;
  if (next < step || next > 256) return false;
  view.SetBytesPerRow(next);
  FContext.Viewport.Clamp();
  return true;
}

void THexWheelController::Page(bool Up, THexInputResult& Result) {
  THexViewport& view = FContext.Viewport;
  if (Up)
    view.PageUp();
  else
    view.PageDown();
  // The caret keeps its cell; the widget places it again (off the window when scrolled away).
  Result.CaretMoved = true;
}

void THexWheelController::MoveCaretRow(bool Up) {
  const THexLayout::TCell cell = FContext.Cells.CaretCell();
  const int64_t row = Up ? cell.Row - 1 : cell.Row + 1;
  if (row >= 2 && row < FContext.View.Layout().RowCount()) FContext.Cells.MoveTo(cell.Col, row);
}
