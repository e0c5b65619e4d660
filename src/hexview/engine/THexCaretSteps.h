#pragma once
// One step of the caret to the left or right, as the arrow keys, Backspace and typing take
// it: nibble by nibble in the hex field, character by character in the character field,
// unit by unit while a selection is being extended.
class THexEditView;
class THexCellSelector;
struct THexInputState;

class THexCaretSteps {
 public:
  THexCaretSteps(THexEditView& View, const THexInputState& State, THexCellSelector& Cells);

  // Return whether the caret moved to a cell (false when there is nowhere to go).
  bool Left();
  bool Right();

 private:
  // Whole units, not bytes: while extending, and for Unicode characters.
  bool StepsByUnit() const;

  THexEditView& FView;
  const THexInputState& FState;
  THexCellSelector& FCells;
};
