#include "hexview/widgets/THexPixelShift.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "hexview/widgets/THexGridMetrics.h"

std::optional<THexPixelShift> HexPixelShift(const THexGridMetrics& Metrics, QSize Client,
                                            qreal DevicePixelRatio, THexScrollPosition Before,
                                            THexScrollPosition After) {
  const bool rowsMoved = Before.TopRow != After.TopRow;
  const bool colsMoved = Before.LeftCol != After.LeftCol;
  if (!rowsMoved && !colsMoved) return THexPixelShift{};
  if (rowsMoved && colsMoved) return std::nullopt;
  if (DevicePixelRatio <= 0 || std::floor(DevicePixelRatio) != DevicePixelRatio) return std::nullopt;
  const int width = Client.width();
  const int height = Client.height();
  if (rowsMoved) {
    const int64_t rows = Before.TopRow - After.TopRow;
    const int dataHeight = height - Metrics.DataTop();
    if (dataHeight <= 0 || std::llabs(rows) * Metrics.RowHeight() >= dataHeight) return std::nullopt;
    return THexPixelShift{QRect(0, Metrics.DataTop(), width, dataHeight), 0,
                          static_cast<int>(rows) * Metrics.RowHeight()};
  }
  const int firstCol = std::min(Before.LeftCol, After.LeftCol);
  if (firstCol < 2 || std::max(Before.LeftCol, After.LeftCol) >= Metrics.ColCount()) return std::nullopt;
  // A column's left edge is the fixed columns' width plus the columns from LeftCol to it.
  const int dx = Metrics.ColLeft(Before.LeftCol, After.LeftCol) - Metrics.FixedWidth();
  const int dataWidth = width - Metrics.FixedWidth();
  if (dataWidth <= 0 || std::abs(dx) >= dataWidth) return std::nullopt;
  return THexPixelShift{QRect(Metrics.FixedWidth(), 0, dataWidth, height), dx, 0};
}
