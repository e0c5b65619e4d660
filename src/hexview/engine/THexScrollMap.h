#pragma once
// Between row positions and the value of a scroll bar. Rows are 64-bit, but a scroll bar
// holds an int; past Limit positions the bar moves in steps of several rows, so its whole
// length still spans the whole document, its last value shows the last page, and moving
// the thumb back and forth lands on the rows the bar shows.
#include <cstdint>

class THexScrollMap {
 public:
  // Well inside int, so the scroll bar's own sums (value + page step) cannot overflow.
  static constexpr int64_t Limit = int64_t(1) << 30;

  // Positions 0 .. MaxPosition (a negative maximum counts as 0).
  explicit THexScrollMap(int64_t MaxPosition = 0);

  int64_t RowsPerStep() const { return FScale; }
  // The scroll bar's maximum.
  int Maximum() const;
  // The bar value that shows Position.
  int ToBar(int64_t Position) const;
  // The position a bar value stands for: its maximum is always the last position.
  int64_t FromBar(int Value) const;
  // A step of Rows rows in bar values, at least 1.
  int BarStep(int64_t Rows) const;

 private:
  int64_t FMax;
  int64_t FScale;
};
