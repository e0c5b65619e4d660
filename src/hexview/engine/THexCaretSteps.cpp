#include "hexview/engine/THexCaretSteps.h"

#include <algorithm>
#include <cstdint>

#include "hexview/engine/THexCellSelector.h"
#include "hexview/engine/THexDocument.h"
#include "hexview/engine/THexInputState.h"

THexCaretSteps::THexCaretSteps(THexDocument& Document, const THexInputState& State, THexCellSelector& Cells)
    : FDocument(Document), FState(State), FCells(Cells) {}

bool THexCaretSteps::StepsByUnit() const {
  return FState.ShiftSelecting || (FDocument.UnicodeChars() && FDocument.CaretInCharField());
}

bool THexCaretSteps::Left() {
  const int p = FDocument.UnclampedCaretPos();
  const int unit = FDocument.BytesPerUnit();
  int target = StepsByUnit() ? p - unit : p - 1;
  if (FDocument.CaretInCharField()) return FCells.MoveToPosition(std::max(0, target), true);
  if (FState.ShiftSelecting) {
    target = std::max(0, target);
    return FCells.MoveToPosition(target - target % unit, false);
  }
  if (FDocument.CaretSecondNibble()) return FCells.MoveToPosition(p, false);
  if (p <= 0) return false;
  return FCells.MoveToPosition(p - 1, false, true);
}

bool THexCaretSteps::Right() {
  const int p = FDocument.UnclampedCaretPos();
  const int unit = FDocument.BytesPerUnit();
  const int n = FDocument.DataSize();
  const int limit = FDocument.InsertMode() ? n : n - 1;
  // 64 bits: a step from the last positions of the largest document must not overflow.
  int64_t target = int64_t{p} + (StepsByUnit() ? unit : 1);
  if (FDocument.CaretInCharField())
    return FCells.MoveToPosition(static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(target, limit))),
                                 true);
  if (FState.ShiftSelecting) {
    target = std::max<int64_t>(0, std::min<int64_t>(target - target % unit, limit));
    return FCells.MoveToPosition(static_cast<int>(target), false);
  }
  if (!FDocument.CaretSecondNibble() && p < n) return FCells.MoveToPosition(p, false, true);
  if (p >= limit) return false;
  return FCells.MoveToPosition(p + 1, false);
}
