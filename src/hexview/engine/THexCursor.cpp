#include "hexview/engine/THexCursor.h"

#include <algorithm>

int THexCursor::CaretPos() const {
  return std::clamp(FState.CaretPos, 0, std::max(0, FLayout.DataSize() - 1));
}

bool THexCursor::SetCaret(int Pos, bool InCharField, bool SecondNibble) {
  const int n = FLayout.DataSize();
  if (n == 0) {
    Pos = 0;
    SecondNibble = false;
  } else {
    const int limit = FLayout.InsertMode() ? n : n - 1;
    Pos = std::clamp(Pos, 0, limit);
    if (Pos == n) SecondNibble = false;
  }
  if (InCharField) {
    SecondNibble = false;
    if (FLayout.UnicodeChars()) Pos -= Pos % 2;
  }
  const THexCursorState was = FState;
  FState.CaretPos = Pos;
  FState.InCharField = InCharField;
  FState.SecondNibble = SecondNibble;
  return !(FState == was);
}

int THexCursor::SelStart() const {
  return HasSelection() ? FState.SelAnchor : FState.CaretPos;
}

int THexCursor::SelEnd() const {
  if (!HasSelection()) return FState.CaretPos;
  return FState.SelAnchor == FState.SelLast ? FState.SelFirst : FState.SelLast;
}

bool THexCursor::SelectRange(int A, int B) {
  const int n = FLayout.DataSize();
  if (n == 0) return ResetSelection();
  const int u = FLayout.BytesPerUnit();
  int lo = std::max(0, std::min(A, B));
  int hi = std::max(0, std::max(A, B));
  lo -= lo % u;
  hi = hi - hi % u + u - 1;
  lo = std::min(lo, n - 1);
  hi = std::min(hi, n - 1);
  return SetSelection(lo, hi, A <= B ? lo : hi);
}

bool THexCursor::SetSelection(int First, int Last, int Anchor) {
  const int top = FLayout.DataSize() - 1;
  const THexCursorState was = FState;
  FState.SelFirst = std::clamp(First, -1, top);
  FState.SelLast = std::clamp(Last, -1, top);
  FState.SelAnchor = std::clamp(Anchor, -1, top);
  return !(FState == was);
}
