// When a move of the view's scroll position may shift the pixels on screen, and by how much:
// rows under the ruler, columns beside the offsets (both when both moved), less than a
// window's worth either way, at whole device pixel ratios only.
#include <gtest/gtest.h>

#include <optional>

#include "hexview/engine/THexLayout.h"
#include "hexview/widgets/THexGridMetrics.h"
#include "hexview/widgets/THexPixelShift.h"

TEST(HexPixelShift, MovesRowsOrColumnsOrAsksForEverything) {
  THexLayout layout;
  layout.SetExtent(4096, false);
  layout.SetShowRuler(true);
  THexGridMetrics m;
  m.Update(layout, 8, 14);  // rows 16 high, the ruler 19
  const QSize client(300, 19 + 10 * 16 + 5);
  const int data = client.height() - m.DataTop();
  const QRect rows(0, m.DataTop(), client.width(), data);
  const QRect cols(m.FixedWidth(), 0, client.width() - m.FixedWidth(), client.height());
  const int col2 = m.ColWidth(2);
  const struct {
    const char* Name;
    qreal Ratio;
    THexScrollPosition Before, After;
    std::optional<THexPixelShifts> Want;  // nothing: paint everything
  } cases[] = {
      {"no move", 1, {5, 2}, {5, 2}, THexPixelShifts{}},
      {"a row down", 1, {5, 2}, {6, 2}, THexPixelShifts{{rows, 0, -16}, {}}},
      {"three rows up", 2, {9, 2}, {6, 2}, THexPixelShifts{{rows, 0, 48}, {}}},
      {"all but the partial row", 1, {5, 2}, {15, 2}, THexPixelShifts{{rows, 0, -160}, {}}},
      {"a screen", 1, {5, 2}, {16, 2}, std::nullopt},
      {"far", 1, {5, 2}, {5000, 2}, std::nullopt},
      {"a column right", 1, {5, 2}, {5, 3}, THexPixelShifts{{}, {cols, -col2, 0}}},
      {"a column left", 3, {5, 3}, {5, 2}, THexPixelShifts{{}, {cols, col2, 0}}},
      {"columns wider than the window", 1, {5, 2}, {5, 40}, std::nullopt},
      {"a row and a column", 1, {5, 2}, {6, 3}, THexPixelShifts{{rows, 0, -16}, {cols, -col2, 0}}},
      {"a row, and columns wider than the window", 1, {5, 2}, {6, 40}, std::nullopt},
      {"a screen, and a column", 1, {5, 2}, {16, 3}, std::nullopt},
      {"a ratio of 1.5", 1.5, {5, 2}, {6, 2}, std::nullopt},
      {"a ratio of 1.25, columns", 1.25, {5, 2}, {5, 3}, std::nullopt},
  };
  auto same = [](const THexPixelShift& A, const THexPixelShift& B) {
    return A.Area == B.Area && A.Dx == B.Dx && A.Dy == B.Dy;
  };
  for (const auto& c : cases) {
    const std::optional<THexPixelShifts> got = HexPixelShift(m, client, c.Ratio, c.Before, c.After);
    ASSERT_EQ(got.has_value(), c.Want.has_value()) << c.Name;
    if (!got) continue;
    EXPECT_TRUE(same(got->Rows, c.Want->Rows)) << c.Name << ": rows";
    EXPECT_TRUE(same(got->Cols, c.Want->Cols)) << c.Name << ": columns";
  }
}
