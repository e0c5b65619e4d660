#pragma once
// The mouse wheel: a notch without modifiers scrolls a page; with the zoom on, Ctrl+wheel
// changes the bytes per row and Ctrl+Shift+wheel the font size; with any other modifiers a
// notch moves the caret a row, as Up and Down do.
#include "hexview/engine/THexInputController.h"

class THexWheelController : public THexInputController {
 public:
  using THexInputController::THexInputController;

  bool Wheel(int Notches, THexShiftState Shift, THexInputResult& Result) override;

 private:
  // One notch; Up rolls away from the user.
  void Notch(bool Up, THexShiftState Shift, THexInputResult& Result);
  bool ZoomBytesPerRow(bool Up);
  void Page(bool Up, THexInputResult& Result);
  void MoveCaretRow(bool Up);
};
