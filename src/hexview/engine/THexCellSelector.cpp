/*
 * Turns a request for a grid cell into a caret position and a matching selection, or refuses it.
 * MoveTo maps the cell to a byte, sends cells beyond the data to the last allowed one through
 * Redirect, then extends or clears the selection before it places the caret. That order matters:
 * the first extending move takes its anchor from the caret's old position. The shared input state
 * carries the extending flag, the anchor (-1 for none) and the flag that limits redirection to one
 * level.
 */
#include "hexview/engine/THexCellSelector.h"

#include <algorithm>

#include "hexview/engine/HexUtf8Cells.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexInputState.h"

namespace {
// Round down to a multiple of Unit, also for negative values.
int64_t FloorToUnit(int64_t Pos, int64_t Unit) {
  // The remainder has the sign of Pos, so a negative one needs a further unit: -3 with unit 4
  // leaves rest -3 and gives -4.
  const int64_t rest = Pos % Unit;
  return rest < 0 ? Pos - rest - Unit : Pos - rest;
}
}  // namespace

THexCellSelector::THexCellSelector(THexEditView& View, THexInputState& State) : FView(View), FState(State) {}

bool THexCellSelector::IsDataCell(int Col, int64_t Row) const {
  const THexLayout& layout = FView.Layout();
  return Col >= THexLayout::FixedCols && Row >= THexLayout::FixedRows && Col < layout.ColCount() &&
         Row < layout.RowCount();
}

bool THexCellSelector::MoveTo(int Col, int64_t Row) {
  if (!IsDataCell(Col, Row)) return false;
  const THexLayout& layout = FView.Layout();
  // A plain move ends extending, while Shift or a held left button keeps it. A redirected call
  // skips this, as the outer call has already decided it.
  if (!FState.InCellRules && (FState.Shift & ssShift) == 0 && !FState.LeftButtonDown) DropSelection();
  bool inChar = false;
  int64_t pos = layout.CellToPosition(Col, Row, &inChar);
  if (FView.Document().DataSize() == 0) {
    // An empty document has the first cell of each field and nothing else.
    const int first = inChar ? layout.FirstCharCol() : 2;
    if (Col != first || Row != 2) return Redirect(first, 2);
  } else if (Beyond(pos, Col, inChar)) {
    // The empty document was handled above, so the limit is at least 0 in either mode.
    const int64_t limit =
        FView.Document().InsertMode() ? FView.Document().DataSize() : FView.Document().DataSize() - 1;
    const THexLayout::TCell end = layout.PositionToCell(limit, inChar);
    return Redirect(end.Col, end.Row);
  }
  // The separator holds no byte. Only a mouse drag may pass over it, and then it counts as the
  // last nibble column to its left.
  if (Col == layout.SeparatorCol()) return FState.LeftButtonDown && Redirect(Col - 1, Row);
  // A UTF-8 character is one place for the caret: its first byte.
  if (inChar && layout.Utf8Chars()) pos = Utf8CharStart(FView.Document(), pos);
  if (FState.ShiftSelecting) {
    Extend(pos, inChar);
  } else {
    FView.ResetSelection(true);
    FState.ExtensionAnchor = -1;
  }
  FView.SelectionChanged();
  // Hex columns start at 2 and go in pairs, so an odd distance is a second nibble: column 5 gives
  // 3, column 4 gives 2.
  const bool second = !inChar && (Col - 2) % 2 == 1;
  FView.SetCaret(pos, inChar, second);
  return true;
}

bool THexCellSelector::Beyond(int64_t Pos, int Col, bool InCharField) const {
  const int64_t n = FView.Document().DataSize();
  // Insert mode allows the place behind the last byte, but only its first nibble column in the hex
  // field, as there is no byte to have a second.
  if (FView.Document().InsertMode()) return Pos > n || (Pos == n && !InCharField && (Col - 2) % 2 == 1);
  return Pos >= n;
}

bool THexCellSelector::Redirect(int Col, int64_t Row) {
  // A redirected cell is never redirected again.
  if (FState.InCellRules) return false;
  FState.InCellRules = true;
  bool moved = false;
  try {
    moved = MoveTo(Col, Row);
  } catch (...) {
    // Without this, an exception would leave the flag set and every later redirect would be
    // refused.
    FState.InCellRules = false;
    throw;
  }
  FState.InCellRules = false;
  return moved;
}

bool THexCellSelector::MoveToPosition(int64_t Pos, bool InCharField, bool SecondNibble) {
  THexLayout::TCell cell = FView.Layout().PositionToCell(Pos, InCharField);
  if (SecondNibble && !InCharField) ++cell.Col;
  return MoveTo(cell.Col, cell.Row);
}

void THexCellSelector::Extend(int64_t NewPos, bool InCharField) {
  // Set once per extension, while the caret still stands where extending began; later moves
  // measure from the same anchor.
  if (FState.ExtensionAnchor < 0) FState.ExtensionAnchor = FView.UnclampedCaretPos();
  if (FView.Document().InsertMode()) {
    ExtendBetweenBytes(NewPos);
    return;
  }
  if (InCharField && FView.Layout().Utf8Chars()) {
    ExtendOverCharacters(NewPos);
    return;
  }
  // The caret stands on a byte: the selection holds the anchor's byte and the caret's.
  const int unit = FView.BytesPerUnit();
  int64_t anchor = FState.ExtensionAnchor;
  if (anchor > NewPos) {
    // Extending backwards starts from the last byte of the anchor's unit so that the unit stays
    // whole. With unit 4, anchors 4 to 7 all give 7, so repeating this on the stored value changes
    // nothing.
    anchor = FloorToUnit(anchor, unit) + unit - 1;
    FState.ExtensionAnchor = anchor;
  }
  FView.SelectRange(anchor, NewPos);
}

void THexCellSelector::ExtendOverCharacters(int64_t NewPos) {
  // The anchor's character and the caret's, whole.
  const int64_t anchor = FState.ExtensionAnchor;
  const auto start = [this](int64_t Pos) { return Utf8CharStart(FView.Document(), Pos); };
  // The last byte of a character is the one before the next character's start.
  const auto last = [this](int64_t Pos) { return Utf8NextCharStart(FView.Document(), Pos) - 1; };
  if (NewPos >= anchor)
    FView.SelectRange(start(anchor), last(NewPos));
  else
    FView.SelectRange(last(anchor), start(NewPos));
}

void THexCellSelector::ExtendBetweenBytes(int64_t NewPos) {
  // The caret stands between bytes: the selection runs up to the byte before the later end.
  const int unit = FView.BytesPerUnit();
  const int64_t anchor = FloorToUnit(FState.ExtensionAnchor, unit);
  const int64_t target = FloorToUnit(NewPos, unit);
  // Both ends in one unit enclose nothing, so the selection is cleared and the anchor starts
  // afresh at the new position.
  if (target == anchor) {
    RestartExtending(NewPos);
  } else if (target < anchor) {
    // With unit 1, anchor 8 and target 5 select 7 down to 5: the byte behind the anchor stays out.
    FView.SelectRange(anchor - unit, target);
  } else {
    // With unit 1, anchor 5 and target 8 select 5 to 7, leaving out the byte behind the caret.
    FView.SelectRange(anchor, target - unit);
  }
}

void THexCellSelector::RestartExtending(int64_t NewPos) {
  FView.ResetSelection(true);
  FState.ExtensionAnchor = NewPos;
}

THexLayout::TCell THexCellSelector::CaretCell() const {
  THexLayout::TCell cell = FView.Layout().PositionToCell(FView.UnclampedCaretPos(), FView.CaretInCharField());
  if (FView.CaretSecondNibble() && !FView.CaretInCharField()) ++cell.Col;
  return cell;
}

THexLayout::TCell THexCellSelector::AdjustedCell(const THexCellHit& Hit) const {
  THexLayout::TCell cell{Hit.Col, Hit.Row};
  if (!FView.Document().InsertModeChosen() || !IsDataCell(Hit.Col, Hit.Row)) return cell;
  const THexLayout& layout = FView.Layout();
  const int lastNibble = layout.SeparatorCol() - 1;
  const int lastCol = layout.ColCount() - 1;
  // Twice the offset against the width: exact halves without rounding.
  const int twice = 2 * Hit.XInCell;
  if (Hit.Col == lastNibble || Hit.Col == lastCol) {
    // At a row's end an exact half stays on the cell, while elsewhere it moves on: with width 10,
    // X 5 gives 10, which is not above 10 but reaches it. On the last row, Row + 1 lies outside
    // the grid and MoveTo refuses it.
    if (twice > Hit.CharWidth) cell = {Hit.Col == lastNibble ? 2 : layout.FirstCharCol(), Hit.Row + 1};
  } else if (twice >= Hit.CharWidth) {
    ++cell.Col;
  }
  return cell;
}

void THexCellSelector::DropSelection() {
  FView.ResetSelection(true);
  FState.ShiftSelecting = false;
  // The anchor is cleared with the flag, or the next extension would start from the old place.
  FState.ExtensionAnchor = -1;
}

void THexCellSelector::StartExtending() {
  // The anchor is left to Extend, which takes it from the caret at the next move.
  FState.ShiftSelecting = true;
}
