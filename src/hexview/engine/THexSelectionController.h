#pragma once
// Selecting with Shift and the mouse: a press of Shift starts extending the selection; a
// left press on a data cell moves the caret there and extends from it while the button is
// held; a press inside the selection may start dragging it; a double click selects one byte
// (with the editor keys).
#include "hexview/engine/THexInputController.h"

class THexSelectionController : public THexInputController {
 public:
  using THexInputController::THexInputController;

  bool KeyDown(THexKey Key, THexShiftState Shift, THexInputResult& Result) override;
  bool MouseDown(THexMouseButton Button, const THexCellHit& Hit, bool DoubleClick,
                 THexInputResult& Result) override;
  bool MouseMove(const THexCellHit& Hit, bool LeftButtonHeld, THexInputResult& Result) override;
  bool MouseUp(THexMouseButton Button, const THexCellHit& Hit, THexInputResult& Result) override;

 private:
  // The byte under a data cell that is selected.
  bool OverSelection(const THexCellHit& Hit) const;
  void SelectByteAt(const THexCellHit& Hit);
};
