/*
 * Works out where one caret step leads and leaves the move, with its effect on the selection, to
 * the cell selector. In the hex field a plain step alternates between the two nibbles of a byte,
 * while an extending step goes from unit start to unit start. In the character field the UTF-8
 * layout steps by whole characters instead of a fixed width.
 */
#include "hexview/engine/THexCaretSteps.h"

#include <algorithm>
#include <cstdint>

#include "hexview/engine/HexUtf8Cells.h"
#include "hexview/engine/THexCellSelector.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexInputState.h"

THexCaretSteps::THexCaretSteps(THexEditView& View, const THexInputState& State, THexCellSelector& Cells)
    : FView(View), FState(State), FCells(Cells) {}

bool THexCaretSteps::StepsByUnit() const {
  return FState.ShiftSelecting || (FView.UnicodeChars() && FView.CaretInCharField());
}

bool THexCaretSteps::Left() {
  const int64_t p = FView.UnclampedCaretPos();
  if (FView.CaretInCharField() && FView.Layout().Utf8Chars()) {
    if (p <= 0) return false;
    return FCells.MoveToPosition(Utf8PreviousCharStart(FView.Document(), p), true);
  }
  const int64_t unit = FView.BytesPerUnit();
  int64_t target = StepsByUnit() ? p - unit : p - 1;
  if (FView.CaretInCharField()) return FCells.MoveToPosition(std::max<int64_t>(0, target), true);
  if (FState.ShiftSelecting) {
    target = std::max<int64_t>(0, target);
    // Rounds down to a unit start: from 10 with unit 4, the target 6 becomes 4.
    return FCells.MoveToPosition(target - target % unit, false);
  }
  // The second nibble steps back to the first of the same byte; from there the next step takes the
  // second nibble of the byte before.
  if (FView.CaretSecondNibble()) return FCells.MoveToPosition(p, false);
  if (p <= 0) return false;
  return FCells.MoveToPosition(p - 1, false, true);
}

bool THexCaretSteps::Right() {
  const int64_t p = FView.UnclampedCaretPos();
  const int64_t unit = FView.BytesPerUnit();
  const int64_t n = FView.Document().DataSize();
  // In insert mode the caret may also stand behind the last byte. Otherwise an empty document
  // gives -1, which the clamps to 0 below catch.
  const int64_t limit = FView.Document().InsertMode() ? n : n - 1;
  int64_t target = p + (StepsByUnit() ? unit : 1);
  if (FView.CaretInCharField() && FView.Layout().Utf8Chars()) target = Utf8NextCharStart(FView.Document(), p);
  if (FView.CaretInCharField())
    return FCells.MoveToPosition(std::max<int64_t>(0, std::min<int64_t>(target, limit)), true);
  if (FState.ShiftSelecting) {
    // From 5 with unit 4, 9 rounds down to 8, the next unit start.
    target = std::max<int64_t>(0, std::min<int64_t>(target - target % unit, limit));
    return FCells.MoveToPosition(target, false);
  }
  // Position n has no byte and so no second nibble, hence p < n.
  if (!FView.CaretSecondNibble() && p < n) return FCells.MoveToPosition(p, false, true);
  if (p >= limit) return false;
  return FCells.MoveToPosition(p + 1, false);
}
