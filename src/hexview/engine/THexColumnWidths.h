#pragma once
// The width of every column of a layout's grid, in units decidable without a screen: half
// character widths plus whole pixels. The widget scales them by its font's character width;
// the viewport scrolls and hit-tests by the same table, so the width rules are applied once
// per layout change instead of once per question.
#include <cstdint>
#include <vector>

class THexLayout;

// One column's width: HalfChars half character widths (rounded down together) and Pixels.
struct THexColumnWidth {
  int HalfChars = 0;
  int Pixels = 0;

  int At(int CharWidth) const { return HalfChars * CharWidth / 2 + Pixels; }
  bool operator==(const THexColumnWidth&) const = default;
};

class THexColumnWidths {
 public:
  // An empty table (no columns), built from no layout.
  THexColumnWidths() = default;
  // The table of every column of Layout as it is now; it does not follow later changes.
  explicit THexColumnWidths(const THexLayout& Layout);

  int ColCount() const { return static_cast<int>(FCols.size()); }
  // A column outside the table has no width.
  THexColumnWidth Width(int Col) const;
  int Pixels(int Col, int CharWidth) const { return Width(Col).At(CharWidth); }
  // The layout revision the table was built from.
  uint64_t Revision() const { return FRevision; }

 private:
  std::vector<THexColumnWidth> FCols;
  uint64_t FRevision = 0;
};
