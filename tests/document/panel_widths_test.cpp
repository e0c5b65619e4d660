// The inspector's first width: its own when there is room, narrowed for whole hex rows on a
// small screen, never below its minimum.
#include <gtest/gtest.h>

#include "document/engine/PanelWidths.h"

namespace {

TEST(PanelWidths, FirstInspectorWidth) {
  const struct {
    int Available, Preferred, HexNeeds, Want;
  } cases[] = {
      {1600, 450, 600, 450},                         // room for both
      {1050, 450, 600, 450},                         // exactly enough
      {1000, 450, 600, 400},                         // narrowed so that the rows fit
      {800, 450, 600, 242},                          // not below the minimum: the rows scroll
      {300, 450, 600, 242},  {1000, 200, 600, 200},  // a preferred width under the minimum stands
      {500, 200, 600, 200},  {0, 450, 600, 242},     // not laid out yet
  };
  for (const auto& c : cases)
    EXPECT_EQ(FirstInspectorWidth(c.Available, c.Preferred, c.HexNeeds), c.Want)
        << c.Available << " " << c.Preferred << " " << c.HexNeeds;
}

}  // namespace
