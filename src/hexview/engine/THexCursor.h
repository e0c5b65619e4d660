#pragma once
// The caret and the selection of one document: where the caret stands (a byte position, the
// field, and in the hex field which nibble column), and the selected bytes with the end the
// selection was started from.
//
// The cursor reads the data size, insert mode, unit and Unicode mode from the layout it is
// handed, whose extent the document keeps current, and changes nothing but itself. Every
// setter clamps what it is given to the document as the layout describes it and returns
// whether the state changed.
#include <cstdint>

#include "hexview/engine/THexLayout.h"

struct THexCursorState {
  // The byte position of the caret's cell: DataSize in insert mode after the last byte.
  int64_t CaretPos = 0;
  bool InCharField = false;
  // The caret is on the second nibble column of its byte (hex field only).
  bool SecondNibble = false;
  // The selection, both ends inclusive, or -1 for none; Anchor is the end it started from.
  int64_t SelFirst = -1;
  int64_t SelLast = -1;
  int64_t SelAnchor = -1;

  bool operator==(const THexCursorState&) const = default;
};

class THexCursor {
 public:
  explicit THexCursor(const THexLayout& Layout) : FLayout(Layout) {}
  THexCursor(const THexCursor&) = delete;
  THexCursor& operator=(const THexCursor&) = delete;

  const THexCursorState& State() const { return FState; }

  // ---- caret ------------------------------------------------------------------------------
  // The caret's cell as a byte position (DataSize in insert mode after the last byte).
  int64_t UnclampedCaretPos() const { return FState.CaretPos; }
  // The caret position clamped to 0 .. max(0, DataSize - 1).
  int64_t CaretPos() const;
  // The field of the caret's cell, even for an empty document.
  bool CaretInCharField() const { return FState.InCharField; }
  // False for an empty document, else the caret's field.
  bool InCharField() const { return FLayout.DataSize() > 0 && FState.InCharField; }
  bool CaretSecondNibble() const { return FState.SecondNibble; }
  // Moves the caret to the cell of Pos in a field, on its second nibble column when asked
  // (hex field only). Pos is clamped to the data (DataSize allowed in insert mode); in Unicode
  // mode a character-field position snaps to its character's first byte; an empty document
  // only has the first cell of each field.
  bool SetCaret(int64_t Pos, bool InCharField, bool SecondNibble = false);
  // Puts the caret where it stands again, clamped to what the layout now says.
  bool ClampCaret() { return SetCaret(FState.CaretPos, FState.InCharField, FState.SecondNibble); }

  // ---- selection --------------------------------------------------------------------------
  int64_t SelFirst() const { return FState.SelFirst; }
  int64_t SelLast() const { return FState.SelLast; }
  int64_t SelAnchor() const { return FState.SelAnchor; }
  bool HasSelection() const { return FState.SelFirst >= 0 && FState.SelLast >= 0; }
  // The end the selection started from, or the caret without a selection.
  int64_t SelStart() const;
  // The other end, or the caret without a selection.
  int64_t SelEnd() const;
  int64_t SelCount() const { return HasSelection() ? FState.SelLast - FState.SelFirst + 1 : 0; }
  bool IsSelected(int64_t Pos) const {
    return HasSelection() && FState.SelFirst <= Pos && Pos <= FState.SelLast;
  }
  // Orders A and B, widens them to whole units, clamps them to the data and selects, the
  // anchor at the end A gave. An empty document gets no selection.
  bool SelectRange(int64_t A, int64_t B);
  // Stores a selection as given, each value clamped to -1 .. DataSize - 1.
  bool SetSelection(int64_t First, int64_t Last, int64_t Anchor);
  bool ResetSelection() { return SetSelection(-1, -1, -1); }

 private:
  const THexLayout& FLayout;
  THexCursorState FState;
};
