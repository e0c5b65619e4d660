/*
 * Scales a table of column widths to pixels and answers position queries from their running sums.
 * Update has to run before any query, because the sums are empty until then.
 */
#include "hexview/widgets/THexGridMetrics.h"

#include <algorithm>
#include <cstdint>

void THexGridMetrics::Update(const THexLayout& Layout, int CharWidth, int TextHeight) {
  Update(THexColumnWidths(Layout), Layout, CharWidth, TextHeight);
}

void THexGridMetrics::Update(const THexColumnWidths& Widths, const THexLayout& Layout, int CharWidth,
                             int TextHeight) {
  FCharWidth = std::max(1, CharWidth);
  FRowHeight = THexLayout::RowHeight(std::max(1, TextHeight));
  FRulerHeight = Layout.RulerRowHeight(std::max(1, TextHeight));
  FRowCount = Layout.RowCount();
  const int cols = Widths.ColCount();
  FWidths.resize(static_cast<size_t>(cols));
  FSums.resize(static_cast<size_t>(cols) + 1);
  FSums[0] = 0;
  for (int c = 0; c < cols; ++c) {
    FWidths[static_cast<size_t>(c)] = std::max(0, Widths.Pixels(c, FCharWidth));
    FSums[static_cast<size_t>(c) + 1] = FSums[static_cast<size_t>(c)] + FWidths[static_cast<size_t>(c)];
  }
}

// With widths 80, 4, 10, 10, 10 the sums are 0, 80, 84, 94, 104, 114. For LeftCol 3, column 4
// starts at 84 + 104 - 94 = 94; column 2 comes out at 74, underneath the fixed columns.
int THexGridMetrics::ColLeft(int Col, int LeftCol) const {
  if (Col < 2) return FSums[static_cast<size_t>(std::max(0, Col))];
  return FixedWidth() + FSums[static_cast<size_t>(std::min(Col, ColCount()))] -
         FSums[static_cast<size_t>(std::clamp(LeftCol, 2, ColCount()))];
}

int THexGridMetrics::RowTop(int64_t Row, int64_t TopRow) const {
  if (Row <= 0) return 0;
  if (Row == 1) return FRulerHeight;
  // Clamping the row difference first keeps the product within 64 bits; the second clamp to half
  // the int range leaves callers room to add a height.
  const int64_t rows = std::clamp<int64_t>(Row - TopRow, INT32_MIN, INT32_MAX);
  const int64_t top = DataTop() + rows * FRowHeight;
  return static_cast<int>(std::clamp<int64_t>(top, INT32_MIN / 2, INT32_MAX / 2));
}

QRect THexGridMetrics::CellRect(int Col, int64_t Row, int LeftCol, int64_t TopRow) const {
  const int height = Row == 0 ? FRulerHeight : Row == 1 ? 0 : FRowHeight;
  return QRect(ColLeft(Col, LeftCol), RowTop(Row, TopRow), ColWidth(Col), height);
}

int THexGridMetrics::ColAt(int X, int LeftCol) const {
  if (X < FSums[1]) return 0;
  if (X < FixedWidth()) return 1;
  const int target = X - FixedWidth() + FSums[static_cast<size_t>(std::clamp(LeftCol, 2, ColCount()))];
  // The first sum above the target belongs to the column after the one hit. With the widths 80, 4,
  // 10, 10, 10 and LeftCol 3, x = 100 gives target 110, the sum 114 at index 5 and so column 4.
  // Columns of width 0 are passed over.
  const auto it = std::upper_bound(FSums.begin(), FSums.end(), target);
  return std::clamp(static_cast<int>(it - FSums.begin()) - 1, 2, ColCount() - 1);
}
