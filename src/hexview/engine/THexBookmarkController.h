#pragma once
// Ctrl+digit jumps to a bookmark; Ctrl+Shift+digit sets it on the caret (or clears it when
// it already marks the caret's byte in the caret's field).
#include "hexview/engine/THexInputController.h"

class THexBookmarkController : public THexInputController {
 public:
  using THexInputController::THexInputController;

  bool KeyDown(THexKey Key, THexShiftState Shift, THexInputResult& Result) override;
};
