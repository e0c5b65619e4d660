#include "hexview/widgets/THexPixelShift.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "hexview/widgets/THexGridMetrics.h"

namespace {

// The data rows with their offsets, under the ruler.
std::optional<THexPixelShift> RowShift(const THexGridMetrics& Metrics, QSize Client, int64_t Before,
                                       int64_t After) {
  if (Before == After) return THexPixelShift{};
  const int64_t rows = Before - After;
  const int dataHeight = Client.height() - Metrics.DataTop();
  if (dataHeight <= 0 || std::llabs(rows) * Metrics.RowHeight() >= dataHeight) return std::nullopt;
  return THexPixelShift{QRect(0, Metrics.DataTop(), Client.width(), dataHeight), 0,
                        static_cast<int>(rows) * Metrics.RowHeight()};
}

// The scrolling columns with their ruler cells, beside the offsets.
std::optional<THexPixelShift> ColShift(const THexGridMetrics& Metrics, QSize Client, int Before, int After) {
  if (Before == After) return THexPixelShift{};
  if (std::min(Before, After) < 2 || std::max(Before, After) >= Metrics.ColCount()) return std::nullopt;
  // A column's left edge is the fixed columns' width plus the columns from LeftCol to it.
  const int dx = Metrics.ColLeft(Before, After) - Metrics.FixedWidth();
  const int dataWidth = Client.width() - Metrics.FixedWidth();
  if (dataWidth <= 0 || std::abs(dx) >= dataWidth) return std::nullopt;
  return THexPixelShift{QRect(Metrics.FixedWidth(), 0, dataWidth, Client.height()), dx, 0};
}

}  // namespace

std::optional<THexPixelShifts> HexPixelShift(const THexGridMetrics& Metrics, QSize Client,
                                             qreal DevicePixelRatio, THexScrollPosition Before,
                                             THexScrollPosition After) {
  if (DevicePixelRatio <= 0 || std::floor(DevicePixelRatio) != DevicePixelRatio) return std::nullopt;
  const std::optional<THexPixelShift> rows = RowShift(Metrics, Client, Before.TopRow, After.TopRow);
  const std::optional<THexPixelShift> cols = ColShift(Metrics, Client, Before.LeftCol, After.LeftCol);
  if (!rows || !cols) return std::nullopt;
  return THexPixelShifts{*rows, *cols};
}
