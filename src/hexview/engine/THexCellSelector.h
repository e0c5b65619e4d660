#pragma once
// The rules that decide whether the caret may move to a grid cell, where it goes instead,
// and what that move does to the selection (extending it while a selection is being
// extended, dropping it otherwise). Every caret move of the input rules goes through MoveTo,
// as a request of the grid to change its current cell.
#include "hexview/engine/HexInputTypes.h"
#include "hexview/engine/THexLayout.h"

class THexEditView;
struct THexInputState;

class THexCellSelector {
 public:
  THexCellSelector(THexEditView& View, THexInputState& State);

  // Requests the caret on (Col, Row). Returns whether a cell (this one or the one a refused
  // cell redirects to) was accepted and the caret put there.
  bool MoveTo(int Col, int64_t Row);
  // The cell of Pos in a field (its second nibble column when asked), through MoveTo.
  bool MoveToPosition(int64_t Pos, bool InCharField, bool SecondNibble = false);

  // The caret's grid cell.
  THexLayout::TCell CaretCell() const;
  // The cell a pointer at Hit stands for: with the insert flag set a point in the right half
  // of a cell counts as the next cell (the caret goes between bytes), and past the middle of
  // a row's last nibble or last character as the first cell of the next row in that field.
  THexLayout::TCell AdjustedCell(const THexCellHit& Hit) const;
  // A data cell of the grid (not fixed, not past its end).
  bool IsDataCell(int Col, int64_t Row) const;

  // Drops the selection and ends extending it.
  void DropSelection();
  // Starts extending from the next move on.
  void StartExtending();

 private:
  bool Redirect(int Col, int64_t Row);
  bool Beyond(int64_t Pos, int Col, bool InCharField) const;
  void Extend(int64_t NewPos, bool InCharField);
  void ExtendOverCharacters(int64_t NewPos);
  void ExtendBetweenBytes(int64_t NewPos);
  void RestartExtending(int64_t NewPos);

  THexEditView& FView;
  THexInputState& FState;
};
