/*
 * Clamps caret and selection to the layout's current data size, comparing the state before and
 * after each store to give setters their result.
 */
#include "hexview/engine/THexCursor.h"

#include <algorithm>

int64_t THexCursor::CaretPos() const {
  return std::clamp<int64_t>(FState.CaretPos, 0, std::max<int64_t>(0, FLayout.DataSize() - 1));
}

bool THexCursor::SetCaret(int64_t Pos, bool InCharField, bool SecondNibble) {
  const int64_t n = FLayout.DataSize();
  if (n == 0) {
    Pos = 0;
    SecondNibble = false;
  } else {
    const int64_t limit = FLayout.InsertMode() ? n : n - 1;
    Pos = std::clamp<int64_t>(Pos, 0, limit);
    if (Pos == n) SecondNibble = false;
  }
  if (InCharField) {
    SecondNibble = false;
    // An odd position drops to the even one below: with 7 bytes in insert mode, the end position 7
    // becomes 6.
    if (FLayout.UnicodeChars()) Pos -= Pos % 2;
  }
  const THexCursorState was = FState;
  FState.CaretPos = Pos;
  FState.InCharField = InCharField;
  FState.SecondNibble = SecondNibble;
  return !(FState == was);
}

int64_t THexCursor::SelStart() const {
  return HasSelection() ? FState.SelAnchor : FState.CaretPos;
}

int64_t THexCursor::SelEnd() const {
  if (!HasSelection()) return FState.CaretPos;
  return FState.SelAnchor == FState.SelLast ? FState.SelFirst : FState.SelLast;
}

bool THexCursor::SelectRange(int64_t A, int64_t B) {
  const int64_t n = FLayout.DataSize();
  if (n == 0) return ResetSelection();
  const int64_t u = FLayout.BytesPerUnit();
  int64_t lo = std::max<int64_t>(0, std::min(A, B));
  int64_t hi = std::max<int64_t>(0, std::max(A, B));
  lo -= lo % u;
  // Rounds hi up to its unit's last byte: with u = 4, A = 5 and B = 9 give lo 4 and hi 8 + 3 = 11,
  // cut to 9 when n is 10.
  hi = hi - hi % u + u - 1;
  lo = std::min(lo, n - 1);
  hi = std::min(hi, n - 1);
  return SetSelection(lo, hi, A <= B ? lo : hi);
}

bool THexCursor::SetSelection(int64_t First, int64_t Last, int64_t Anchor) {
  // Without data top is -1, so all three values clamp to -1, no selection.
  const int64_t top = FLayout.DataSize() - 1;
  const THexCursorState was = FState;
  FState.SelFirst = std::clamp<int64_t>(First, -1, top);
  FState.SelLast = std::clamp<int64_t>(Last, -1, top);
  FState.SelAnchor = std::clamp<int64_t>(Anchor, -1, top);
  return !(FState == was);
}
