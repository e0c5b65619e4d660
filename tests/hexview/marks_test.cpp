// THexMarks on its own: the changed marks end at their last mark, a tail saved before an
// edit puts back exactly what the edit dropped, and bookmarks shift and fall off the end.
// The marks are runs, so a mark far out costs what a mark near the start does.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexMarks.h"

TEST(Marks, ChangedMarksEndAtTheLastMarkAndTailsComeBack) {
  THexMarks marks;
  for (int p : {2, 5, 9}) marks.SetChanged(p, true);
  marks.SetChanged(40, false);  // clearing beyond the set does nothing
  marks.SetChanged(-1, true);   // nor does a negative position
  EXPECT_EQ(marks.End(), 10);
  marks.SetChanged(9, false);
  EXPECT_EQ(marks.End(), 6);

  const THexMarks::TTail tail = marks.TailFrom(3);
  EXPECT_EQ(tail, (THexMarks::TTail{3, {{5, 6}}}));
  const THexMarks before = marks;
  marks.Truncate(3);
  EXPECT_EQ(marks.End(), 3);
  marks.RestoreTail(tail);
  EXPECT_EQ(marks, before);
  marks.Truncate(0);
  EXPECT_TRUE(marks.Empty());
}

TEST(Marks, BookmarksShiftAndFallOffTheEnd) {
  const struct {
    const char* Name;
    int FromPos, Delta;
    int SizeAfter;
    bool EndAllowed;
    std::vector<int> Want;  // positions of bookmarks 0..3 afterwards
    bool Reported;
  } cases[] = {
      {"insertion before some", 5, 3, 24, false, {2, 9, 15, 23}, true},
      {"one exactly at the position moves too", 6, 3, 24, false, {2, 9, 15, 23}, true},
      {"one just before the position stays", 7, -2, 19, false, {2, 6, 10, 18}, true},
      {"removal: the last one lies past the end", 4, -2, 18, false, {2, 4, 10, -1}, true},
      {"at the end only in insert mode", 4, -1, 19, true, {2, 5, 11, 19}, true},
      {"nothing at or after the position", 30, 5, 25, false, {2, 6, 12, 20}, false},
      {"negative position moves nothing", -1, 5, 25, false, {2, 6, 12, 20}, false},
  };
  for (const auto& c : cases) {
    THexMarks marks;
    const int at[] = {2, 6, 12, 20};
    for (int i = 0; i < 4; ++i) marks.ToggleBookmark(i, at[i], i == 1);
    EXPECT_EQ(marks.Shift(c.FromPos, c.Delta, c.SizeAfter, c.EndAllowed), c.Reported) << c.Name;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(marks.Bookmark(i).Position, c.Want[static_cast<size_t>(i)]) << c.Name;
  }

  THexMarks far;
  far.ToggleBookmark(0, INT_MAX, false);
  EXPECT_TRUE(far.Shift(0, 3, 100, false));  // no overflow: it goes
  EXPECT_EQ(far.Bookmark(0).Position, -1);
  EXPECT_THROW(far.ToggleBookmark(10, 1, false), EHexEditor);
  EXPECT_THROW(far.Bookmark(-1), EHexEditor);
}

TEST(Marks, RevisionCountsOnlyRealChanges) {
  THexMarks marks;
  const auto r0 = marks.Revision();
  marks.SetChanged(3, false);
  marks.ClearChanges();
  marks.Truncate(5);
  marks.SetBookmarks(THexBookmarks{});
  EXPECT_EQ(marks.Revision(), r0);
  marks.SetChanged(3, true);
  marks.ToggleBookmark(0, 1, false);
  EXPECT_EQ(marks.Revision(), r0 + 2);
}

TEST(Marks, RunsFollowASetOfPositionsWhereverTheyLie) {
  // Random marks set, cleared, truncated and put back against a plain set, near the start
  // and past 4 GiB alike: the runs must hold exactly the set, joined where they touch.
  const int64_t bases[] = {0, int64_t(5) << 30};
  for (int64_t base : bases) {
    THexMarks marks;
    std::set<int64_t> model;
    std::mt19937 rng(7);
    auto pick = [&](int Hi) { return std::uniform_int_distribution<int>(0, Hi)(rng); };
    for (int i = 0; i < 4000; ++i) {
      const int64_t p = base + pick(60);
      switch (pick(9)) {
        case 0: {
          const THexMarks::TTail tail = marks.TailFrom(p);
          marks.Truncate(p);
          model.erase(model.lower_bound(p), model.end());
          if (pick(1) == 0) {
            marks.RestoreTail(tail);
            for (const auto& r : tail.Marked)
              for (int64_t q = r.Start; q < r.End; ++q) model.insert(q);
          }
          break;
        }
        case 1:
        case 2:
        case 3:
          marks.SetChanged(p, false);
          model.erase(p);
          break;
        default:
          marks.SetChanged(p, true);
          model.insert(p);
          break;
      }
      ASSERT_EQ(marks.End(), model.empty() ? 0 : *model.rbegin() + 1) << base << " step " << i;
      for (int64_t q = base - 1; q <= base + 61; ++q) ASSERT_EQ(marks.IsChanged(q), model.count(q) > 0) << q;
      // Canonical runs: none empty, none touching the next.
      const std::vector<THexMarks::TRange> runs = marks.RangesFrom(0);
      for (size_t k = 0; k < runs.size(); ++k) {
        ASSERT_LT(runs[k].Start, runs[k].End);
        if (k > 0) {
          ASSERT_LT(runs[k - 1].End, runs[k].Start);
        }
      }
    }
  }
  // A mark far out is one run, not a bit for every byte before it.
  THexMarks far;
  far.SetChanged(int64_t(5) << 30, true);
  far.SetChanged((int64_t(5) << 30) + 1, true);
  EXPECT_EQ(far.RunCount(), 1u);
  EXPECT_EQ(far.End(), (int64_t(5) << 30) + 2);
  EXPECT_FALSE(far.IsChanged(0));
}
