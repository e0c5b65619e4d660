#pragma once
// One link of the input chain of a hex view. Each event is offered to the links in turn;
// a link that takes it returns true and the walk ends, one that does not returns false and
// the event passes on. The default of every event is to pass it on.
#include "hexview/engine/HexInputTypes.h"

class THexEditView;
class THexViewport;
class THexCellSelector;
class THexCaretSteps;
struct THexInputState;

// What every link works on, owned by THexInput.
struct THexInputContext {
  THexEditView& View;
  THexViewport& Viewport;
  THexInputState& State;
  THexCellSelector& Cells;
  THexCaretSteps& Steps;
};

class THexInputController {
 public:
  explicit THexInputController(const THexInputContext& Context) : FContext(Context) {}
  virtual ~THexInputController() = default;
  THexInputController(const THexInputController&) = delete;
  THexInputController& operator=(const THexInputController&) = delete;

  virtual bool KeyDown(THexKey Key, THexShiftState Shift, THexInputResult& Result);
  virtual bool KeyPress(char16_t Char, THexInputResult& Result);
  virtual bool MouseDown(THexMouseButton Button, const THexCellHit& Hit, bool DoubleClick,
                         THexInputResult& Result);
  virtual bool MouseMove(const THexCellHit& Hit, bool LeftButtonHeld, THexInputResult& Result);
  virtual bool MouseUp(THexMouseButton Button, const THexCellHit& Hit, THexInputResult& Result);
  virtual bool Wheel(int Notches, THexShiftState Shift, THexInputResult& Result);

 protected:
  THexInputContext FContext;
};
