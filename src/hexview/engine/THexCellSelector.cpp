#include "hexview/engine/THexCellSelector.h"

#include <algorithm>

#include "hexview/engine/HexUtf8Cells.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexInputState.h"

namespace {
// Round down to a multiple of Unit, also for negative values.
int64_t FloorToUnit(int64_t Pos, int64_t Unit) {
  const int64_t rest = Pos % Unit;
  return rest < 0 ? Pos - rest - Unit : Pos - rest;
}
}  // namespace

THexCellSelector::THexCellSelector(THexViewedDocument& Document, THexInputState& State)
    : FDocument(Document), FState(State) {}

bool THexCellSelector::IsDataCell(int Col, int64_t Row) const {
  const THexLayout& layout = FDocument.Layout();
  return Col >= THexLayout::FixedCols && Row >= THexLayout::FixedRows && Col < layout.ColCount() &&
         Row < layout.RowCount();
}

bool THexCellSelector::MoveTo(int Col, int64_t Row) {
  if (!IsDataCell(Col, Row)) return false;
  const THexLayout& layout = FDocument.Layout();
  if (!FState.InCellRules && (FState.Shift & ssShift) == 0 && !FState.LeftButtonDown) DropSelection();
  bool inChar = false;
  int64_t pos = layout.CellToPosition(Col, Row, &inChar);
  if (FDocument.DataSize() == 0) {
    // An empty document has the first cell of each field and nothing else.
    const int first = inChar ? layout.FirstCharCol() : 2;
    if (Col != first || Row != 2) return Redirect(first, 2);
  } else if (Beyond(pos, Col, inChar)) {
    const int64_t limit = FDocument.InsertMode() ? FDocument.DataSize() : FDocument.DataSize() - 1;
    const THexLayout::TCell end = layout.PositionToCell(limit, inChar);
    return Redirect(end.Col, end.Row);
  }
  if (Col == layout.SeparatorCol()) return FState.LeftButtonDown && Redirect(Col - 1, Row);
  // A UTF-8 character is one place for the caret: its first byte.
  if (inChar && layout.Utf8Chars()) pos = Utf8CharStart(FDocument, pos);
  if (FState.ShiftSelecting) {
    Extend(pos, inChar);
  } else {
    FDocument.ResetSelection(true);
    FState.ExtensionAnchor = -1;
  }
  FDocument.SelectionChanged();
  const bool second = !inChar && (Col - 2) % 2 == 1;
  FDocument.SetCaret(pos, inChar, second);
  return true;
}

bool THexCellSelector::Beyond(int64_t Pos, int Col, bool InCharField) const {
  const int64_t n = FDocument.DataSize();
  if (FDocument.InsertMode()) return Pos > n || (Pos == n && !InCharField && (Col - 2) % 2 == 1);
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
    FState.InCellRules = false;
    throw;
  }
  FState.InCellRules = false;
  return moved;
}

bool THexCellSelector::MoveToPosition(int64_t Pos, bool InCharField, bool SecondNibble) {
  THexLayout::TCell cell = FDocument.Layout().PositionToCell(Pos, InCharField);
  if (SecondNibble && !InCharField) ++cell.Col;
  return MoveTo(cell.Col, cell.Row);
}

void THexCellSelector::Extend(int64_t NewPos, bool InCharField) {
  if (FState.ExtensionAnchor < 0) FState.ExtensionAnchor = FDocument.UnclampedCaretPos();
  if (FDocument.InsertMode()) {
    ExtendBetweenBytes(NewPos);
    return;
  }
  if (InCharField && FDocument.Layout().Utf8Chars()) {
    ExtendOverCharacters(NewPos);
    return;
  }
  // The caret stands on a byte: the selection holds the anchor's byte and the caret's.
  const int unit = FDocument.BytesPerUnit();
  int64_t anchor = FState.ExtensionAnchor;
  if (anchor > NewPos) {
    anchor = FloorToUnit(anchor, unit) + unit - 1;
    FState.ExtensionAnchor = anchor;
  }
  FDocument.SelectRange(anchor, NewPos);
}

void THexCellSelector::ExtendOverCharacters(int64_t NewPos) {
  // The anchor's character and the caret's, whole.
  const int64_t anchor = FState.ExtensionAnchor;
  const auto start = [this](int64_t Pos) { return Utf8CharStart(FDocument, Pos); };
  const auto last = [this](int64_t Pos) { return Utf8NextCharStart(FDocument, Pos) - 1; };
  if (NewPos >= anchor)
    FDocument.SelectRange(start(anchor), last(NewPos));
  else
    FDocument.SelectRange(last(anchor), start(NewPos));
}

void THexCellSelector::ExtendBetweenBytes(int64_t NewPos) {
  // The caret stands between bytes: the selection runs up to the byte before the later end.
  const int unit = FDocument.BytesPerUnit();
  const int64_t anchor = FloorToUnit(FState.ExtensionAnchor, unit);
  const int64_t target = FloorToUnit(NewPos, unit);
  if (target == anchor) {
    RestartExtending(NewPos);
  } else if (target < anchor) {
    FDocument.SelectRange(anchor - unit, target);
  } else {
    FDocument.SelectRange(anchor, target - unit);
  }
}

void THexCellSelector::RestartExtending(int64_t NewPos) {
  FDocument.ResetSelection(true);
  FState.ExtensionAnchor = NewPos;
}

THexLayout::TCell THexCellSelector::CaretCell() const {
  THexLayout::TCell cell =
      FDocument.Layout().PositionToCell(FDocument.UnclampedCaretPos(), FDocument.CaretInCharField());
  if (FDocument.CaretSecondNibble() && !FDocument.CaretInCharField()) ++cell.Col;
  return cell;
}

THexLayout::TCell THexCellSelector::AdjustedCell(const THexCellHit& Hit) const {
  THexLayout::TCell cell{Hit.Col, Hit.Row};
  if (!FDocument.InsertModeChosen() || !IsDataCell(Hit.Col, Hit.Row)) return cell;
  const THexLayout& layout = FDocument.Layout();
  const int lastNibble = layout.SeparatorCol() - 1;
  const int lastCol = layout.ColCount() - 1;
  // Twice the offset against the width: exact halves without rounding.
  const int twice = 2 * Hit.XInCell;
  if (Hit.Col == lastNibble || Hit.Col == lastCol) {
    if (twice > Hit.CharWidth) cell = {Hit.Col == lastNibble ? 2 : layout.FirstCharCol(), Hit.Row + 1};
  } else if (twice >= Hit.CharWidth) {
    ++cell.Col;
  }
  return cell;
}

void THexCellSelector::DropSelection() {
  FDocument.ResetSelection(true);
  FState.ShiftSelecting = false;
  FState.ExtensionAnchor = -1;
}

void THexCellSelector::StartExtending() {
  FState.ShiftSelecting = true;
}
