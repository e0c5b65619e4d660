#pragma once
// The editor's command keys: Ctrl+A selects everything, Ctrl+C/X/V ask the widget for the
// clipboard command, Ctrl+Z undoes and Ctrl+Shift+Z redoes. Only with the editor keys on.
#include "hexview/engine/THexInputController.h"

class THexCommandController : public THexInputController {
 public:
  using THexInputController::THexInputController;

  bool KeyDown(THexKey Key, THexShiftState Shift, THexInputResult& Result) override;
};
