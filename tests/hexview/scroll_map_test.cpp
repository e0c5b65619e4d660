// Rows to scroll-bar values and back, for documents whose rows do not fit an int.
#include <gtest/gtest.h>

#include <climits>

#include "hexview/engine/THexScrollMap.h"

namespace {

TEST(ScrollMap, SmallDocumentsMapOneRowToOneValue) {
  const THexScrollMap map(1000);
  EXPECT_EQ(map.RowsPerStep(), 1);
  EXPECT_EQ(map.Maximum(), 1000);
  for (const int64_t row : {0, 1, 999, 1000}) {
    EXPECT_EQ(map.ToBar(row), row);
    EXPECT_EQ(map.FromBar(static_cast<int>(row)), row);
  }
  EXPECT_EQ(map.BarStep(25), 25);
  EXPECT_EQ(THexScrollMap(-5).Maximum(), 0);
  EXPECT_EQ(THexScrollMap(THexScrollMap::Limit).RowsPerStep(), 1);
}

TEST(ScrollMap, RowsBeyondAnIntMoveInStepsAndKeepBothEnds) {
  struct TCase {
    int64_t MaxRow;
    int64_t Scale;
  };
  for (const TCase c :
       {TCase{THexScrollMap::Limit + 1, 2}, TCase{int64_t(1) << 33, 8}, TCase{(int64_t(1) << 36) + 3, 65},
        TCase{INT64_MAX / 2, (INT64_MAX / 2) / THexScrollMap::Limit + 1}}) {
    const THexScrollMap map(c.MaxRow);
    EXPECT_EQ(map.RowsPerStep(), c.Scale) << c.MaxRow;
    EXPECT_LE(map.Maximum(), THexScrollMap::Limit) << c.MaxRow;
    EXPECT_LT(int64_t(map.Maximum()) + map.BarStep(1000 * c.Scale), int64_t(INT_MAX)) << c.MaxRow;
    // Both ends, and every value maps to a row it shows again.
    EXPECT_EQ(map.ToBar(0), 0);
    EXPECT_EQ(map.FromBar(0), 0);
    EXPECT_EQ(map.ToBar(c.MaxRow), map.Maximum());
    EXPECT_EQ(map.FromBar(map.Maximum()), c.MaxRow);
    for (const int value : {1, 2, map.Maximum() / 2, map.Maximum() - 1}) {
      EXPECT_EQ(map.ToBar(map.FromBar(value)), value) << c.MaxRow << " value " << value;
      EXPECT_LE(map.FromBar(value), c.MaxRow);
    }
    // Positions past the ends stay on the bar.
    EXPECT_EQ(map.ToBar(-1), 0);
    EXPECT_EQ(map.ToBar(c.MaxRow + 1), map.Maximum());
    // A page is at least one value.
    EXPECT_EQ(map.BarStep(1), 1);
    EXPECT_EQ(map.BarStep(40 * c.Scale), 40);
  }
}

}  // namespace
