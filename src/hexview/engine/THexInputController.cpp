/*
 * Passes each event on by returning false and leaves the result untouched, so a link overrides
 * just the events it handles and the walk down the chain continues past it otherwise.
 */
#include "hexview/engine/THexInputController.h"

bool THexInputController::KeyDown(THexKey, THexShiftState, THexInputResult&) {
  return false;
}

bool THexInputController::KeyPress(char16_t, THexInputResult&) {
  return false;
}

bool THexInputController::MouseDown(THexMouseButton, const THexCellHit&, bool, THexInputResult&) {
  return false;
}

bool THexInputController::MouseMove(const THexCellHit&, bool, THexInputResult&) {
  return false;
}

bool THexInputController::MouseUp(THexMouseButton, const THexCellHit&, THexInputResult&) {
  return false;
}

bool THexInputController::Wheel(int, THexShiftState, THexInputResult&) {
  return false;
}
