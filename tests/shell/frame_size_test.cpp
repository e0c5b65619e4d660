// The frame's first size: four fifths of a large screen, most or all of a small one.
#include <gtest/gtest.h>

#include "shell/engine/FrameSize.h"

namespace {

TEST(FrameSize, FirstFrameSize) {
  const struct {
    int AreaWidth, AreaHeight;
    TFrameSize Want;
  } cases[] = {
      {2560, 1400, {2048, 1120}},  // four fifths
      {1920, 1050, {1536, 840}},
      {1600, 870, {1280, 800}},  // four fifths would be smaller than the least size
      {1366, 740, {1280, 740}},  // the whole height
      {1280, 770, {1280, 770}},  // the whole area
      {1024, 740, {1024, 740}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FirstFrameSize(c.AreaWidth, c.AreaHeight), c.Want) << c.AreaWidth << "x" << c.AreaHeight;
}

}  // namespace
