#include "hexview/widgets/THexGridMetrics.h"

#include <algorithm>
#include <cstdint>

void THexGridMetrics::Update(const THexLayout& Layout, int CharWidth, int TextHeight) {
  FCharWidth = std::max(1, CharWidth);
  FRowHeight = THexLayout::RowHeight(std::max(1, TextHeight));
  FRulerHeight = Layout.RulerRowHeight(std::max(1, TextHeight));
  FRowCount = Layout.RowCount();
  const int cols = Layout.ColCount();
  FWidths.resize(static_cast<size_t>(cols));
  FSums.resize(static_cast<size_t>(cols) + 1);
  FSums[0] = 0;
  for (int c = 0; c < cols; ++c) {
    FWidths[static_cast<size_t>(c)] = std::max(0, Layout.ColWidth(c, FCharWidth));
    FSums[static_cast<size_t>(c) + 1] = FSums[static_cast<size_t>(c)] + FWidths[static_cast<size_t>(c)];
  }
}

int THexGridMetrics::ScrollWidthFrom(int LeftCol) const {
  LeftCol = std::clamp(LeftCol, 2, ColCount());
  return FSums.back() - FSums[static_cast<size_t>(LeftCol)];
}

int THexGridMetrics::ColLeft(int Col, int LeftCol) const {
  if (Col < 2) return FSums[static_cast<size_t>(std::max(0, Col))];
  return FixedWidth() + FSums[static_cast<size_t>(std::min(Col, ColCount()))] -
         FSums[static_cast<size_t>(std::clamp(LeftCol, 2, ColCount()))];
}

int THexGridMetrics::RowTop(int Row, int TopRow) const {
  if (Row <= 0) return 0;
  if (Row == 1) return FRulerHeight;
  const int64_t top = DataTop() + (static_cast<int64_t>(Row) - TopRow) * FRowHeight;
  return static_cast<int>(std::clamp<int64_t>(top, INT32_MIN / 2, INT32_MAX / 2));
}

QRect THexGridMetrics::CellRect(int Col, int Row, int LeftCol, int TopRow) const {
  const int height = Row == 0 ? FRulerHeight : Row == 1 ? 0 : FRowHeight;
  return QRect(ColLeft(Col, LeftCol), RowTop(Row, TopRow), ColWidth(Col), height);
}

THexLayout::TCell THexGridMetrics::CellAt(QPoint Point, int LeftCol, int TopRow) const {
  int col;
  if (Point.x() < FSums[1]) {
    col = 0;
  } else if (Point.x() < FixedWidth()) {
    col = 1;
  } else {
    const int target =
        Point.x() - FixedWidth() + FSums[static_cast<size_t>(std::clamp(LeftCol, 2, ColCount()))];
    const auto it = std::upper_bound(FSums.begin(), FSums.end(), target);
    col = std::clamp(static_cast<int>(it - FSums.begin()) - 1, 2, ColCount() - 1);
  }
  int row;
  if (Point.y() < FRulerHeight) {
    row = 0;
  } else {
    const int64_t r = TopRow + static_cast<int64_t>(Point.y() - DataTop()) / FRowHeight;
    row = static_cast<int>(std::clamp<int64_t>(r, 2, std::max(2, FRowCount - 1)));
  }
  return {col, row};
}

int THexGridMetrics::VisibleRows(int ClientHeight) const {
  return std::max(1, (ClientHeight - DataTop()) / FRowHeight);
}

int THexGridMetrics::VisibleCols(int ClientWidth, int LeftCol) const {
  LeftCol = std::clamp(LeftCol, 2, ColCount() - 1);
  const int avail = ClientWidth - FixedWidth();
  int n = 0;
  for (int c = LeftCol; c < ColCount(); ++c) {
    const int right = FSums[static_cast<size_t>(c) + 1] - FSums[static_cast<size_t>(LeftCol)];
    if (right > avail) break;
    ++n;
  }
  return std::max(1, n);
}

int THexGridMetrics::MaxTopRow(int ClientHeight) const {
  return std::max(2, FRowCount - VisibleRows(ClientHeight));
}

int THexGridMetrics::MaxLeftCol(int ClientWidth) const {
  const int avail = ClientWidth - FixedWidth();
  int left = ColCount() - 1;
  while (left > 2 && FSums.back() - FSums[static_cast<size_t>(left) - 1] <= avail) --left;
  return std::max(2, left);
}
