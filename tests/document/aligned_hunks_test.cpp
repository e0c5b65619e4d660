// One window's view of an aligned comparison: the kind of each byte, the difference that
// holds it, the next and previous difference, and the partner's position lined up with it.
#include <gtest/gtest.h>

#include <vector>

#include "document/engine/TAlignedHunks.h"

namespace {

using K = TAlignKind;
using S = TAlignSide;

// A: 0-3 equal, 4-5 changed into B 4-6, 6-15 equal, an insertion of 5 bytes before A 16
// (B 17-21), 16-25 equal, 26-28 deleted, 29-33 equal. B has 37 bytes.
const std::vector<TAlignHunk> Hunks = {{K::Equal, 0, 4, 0, 4},     {K::Changed, 4, 2, 4, 3},
                                       {K::Equal, 6, 10, 7, 10},   {K::Inserted, 16, 0, 17, 5},
                                       {K::Equal, 16, 10, 22, 10}, {K::Deleted, 26, 3, 32, 0},
                                       {K::Equal, 29, 5, 32, 5}};

TEST(AlignedHunksTest, EachPositionOfEachSide) {
  const TAlignedHunks hunks(Hunks);
  ASSERT_EQ(hunks.Differences().size(), 3u);
  const struct {
    S Side;
    int64_t Pos;
    K Kind;
    int64_t Difference, Next, Previous, Partner;
  } cases[] = {
      {S::A, 0, K::Equal, -1, 4, -1, 0},      {S::A, 4, K::Changed, 0, 16, -1, 4},
      {S::A, 5, K::Changed, 0, 16, 4, 5},     {S::A, 6, K::Equal, -1, 16, 4, 7},
      {S::A, 15, K::Equal, -1, 16, 4, 16},    {S::A, 16, K::Equal, 1, 26, 4, 22},
      {S::A, 26, K::Deleted, 2, -1, 16, 32},  {S::A, 28, K::Deleted, 2, -1, 26, 32},
      {S::A, 29, K::Equal, -1, -1, 26, 32},   {S::A, 33, K::Equal, -1, -1, 26, 36},
      {S::B, 3, K::Equal, -1, 4, -1, 3},      {S::B, 6, K::Changed, 0, 17, 4, 5},
      {S::B, 7, K::Equal, -1, 17, 4, 6},      {S::B, 17, K::Inserted, 1, 32, 4, 16},
      {S::B, 21, K::Inserted, 1, 32, 17, 16}, {S::B, 22, K::Equal, -1, 32, 17, 16},
      {S::B, 32, K::Equal, 2, -1, 17, 29},    {S::B, 36, K::Equal, -1, -1, 32, 33},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Side == S::A ? "A " : "B ") + std::to_string(c.Pos));
    EXPECT_EQ(hunks.KindAt(c.Side, c.Pos), c.Kind);
    EXPECT_EQ(hunks.DifferenceAt(c.Side, c.Pos), c.Difference);
    EXPECT_EQ(hunks.NextStart(c.Side, c.Pos), c.Next);
    EXPECT_EQ(hunks.PreviousStart(c.Side, c.Pos), c.Previous);
    EXPECT_EQ(hunks.PartnerPosition(c.Side, c.Pos), c.Partner);
  }
}

TEST(AlignedHunksTest, EqualInputsHaveNoDifferences) {
  const TAlignedHunks hunks({{K::Equal, 0, 9, 0, 9}});
  EXPECT_TRUE(hunks.Empty());
  EXPECT_EQ(hunks.KindAt(S::A, 3), K::Equal);
  EXPECT_EQ(hunks.NextStart(S::B, 0), -1);
  EXPECT_EQ(hunks.PreviousStart(S::B, 8), -1);
  EXPECT_EQ(hunks.PartnerPosition(S::B, 8), 8);
}

}  // namespace
