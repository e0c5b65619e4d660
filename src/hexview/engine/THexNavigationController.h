#pragma once
// Caret movement keys: arrows, Backspace as a step left, paging, Home and End, and the field
// switch (Tab, Ctrl+T).
#include "hexview/engine/THexInputController.h"

class THexNavigationController : public THexInputController {
 public:
  using THexInputController::THexInputController;

  bool KeyDown(THexKey Key, THexShiftState Shift, THexInputResult& Result) override;

 private:
  void Horizontal(THexKey Key, bool Ctrl);
  void Vertical(THexKey Key, bool Ctrl);
  void Page(bool Down, bool Ctrl);
  void Home(bool Ctrl);
  void End(bool Ctrl);
  void SwitchField();
  // The caret's column on another row (the cell rules decide where it really lands).
  void MoveCaretToRow(int64_t Row);
};
