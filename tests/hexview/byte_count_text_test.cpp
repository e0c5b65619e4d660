// Sizes in messages are grouped alike, so that two of them side by side compare at a glance.
#include <gtest/gtest.h>

#include <cstdint>

#include "hexview/engine/ByteCountText.h"

TEST(ByteCountText, GroupsDigitsInThrees) {
  const struct {
    int64_t Count;
    const char* Text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {2147483647, "2,147,483,647"},
      {3221225472, "3,221,225,472"},
      {-1234, "-1,234"},
      {INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(ByteCountText(c.Count), c.Text) << c.Count;
}
