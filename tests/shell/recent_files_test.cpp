/*
 * Checks the recent-files list, its menu captions and the window tiling with plain values, so no
 * window or settings are needed. Most checks run as tables whose failure message names the row.
 * The list is driven by adding paths one by one and by loading a stored list whole, since the two
 * treat repeats differently.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/engine/TRecentFiles.h"
#include "shell/engine/TTileLayout.h"

namespace {

using TStrings = std::vector<std::string>;

// Counts down with both ends included: Numbered(13, 4) gives the ten paths /f13 to /f4.
TStrings Numbered(int from, int to) {
  TStrings out;
  for (int i = from; i >= to; --i) out.push_back("/f" + std::to_string(i));
  return out;
}

TEST(RecentFiles, NewestFirstEachPathOnceAtMostTen) {
  struct TCase {
    const char* Name;
    TStrings Added;
    TStrings Items;
  };
  const TCase cases[] = {
      {"empty", {}, {}},
      {"newest first", {"/a", "/b", "/c"}, {"/c", "/b", "/a"}},
      {"repeat moves to the top", {"/a", "/b", "/c", "/a"}, {"/a", "/c", "/b"}},
      {"repeat of the newest", {"/a", "/b", "/b"}, {"/b", "/a"}},
      {"empty path ignored", {"/a", ""}, {"/a"}},
      {"paths differ by case", {"/A", "/a"}, {"/a", "/A"}},
  };
  for (const auto& c : cases) {
    TRecentFiles recent;
    for (const auto& path : c.Added) recent.Add(path);
    EXPECT_EQ(recent.Items(), c.Items) << c.Name;
  }
  TRecentFiles recent;
  for (int i = 1; i <= 13; ++i) recent.Add("/f" + std::to_string(i));
  // Thirteen adds leave ten places, so /f1 to /f3 have fallen off.
  EXPECT_EQ(recent.Items(), Numbered(13, 4));
  recent.Add("/f4");  // the oldest comes back to the top, nothing falls off
  EXPECT_EQ(recent.Items().front(), "/f4");
  EXPECT_EQ(recent.Items().size(), 10u);
}

TEST(RecentFiles, StoredListIsCleanedOnLoad) {
  TRecentFiles recent;
  recent.Add("/old");
  // Loading replaces the list, so /old goes. The given order stays and the first /a wins, where
  // Add would move a repeat to the top.
  recent.Assign({"/a", "", "/b", "/a", "/c"});
  EXPECT_EQ(recent.Items(), (TStrings{"/a", "/b", "/c"}));
  recent.Assign(Numbered(20, 1));
  EXPECT_EQ(recent.Items(), Numbered(20, 11));
}

TEST(RecentFiles, CaptionIsNumberSpacePath) {
  EXPECT_EQ(TRecentFiles::Caption(0, "/a b/c"), "1 /a b/c");
  EXPECT_EQ(TRecentFiles::Caption(9, "/x"), "10 /x");
}

TEST(TileLayout, StripsShareTheAreaExactly) {
  using TDir = TTileLayout::TDirection;
  struct TCase {
    int Count, Width, Height;
    TDir Direction;
    std::vector<TTileRect> Rects;
  };
  // Leftover pixels go to the first strips: 61 over 3 gives 21, 20, 20. No windows or no width
  // gives no rectangles.
  const TCase cases[] = {
      {0, 100, 100, TDir::Horizontal, {}},
      {2, 0, 100, TDir::Vertical, {}},
      {1, 100, 60, TDir::Horizontal, {{0, 0, 100, 60}}},
      {2, 100, 60, TDir::Horizontal, {{0, 0, 100, 30}, {0, 30, 100, 30}}},
      {3, 100, 61, TDir::Horizontal, {{0, 0, 100, 21}, {0, 21, 100, 20}, {0, 41, 100, 20}}},
      {2, 101, 60, TDir::Vertical, {{0, 0, 51, 60}, {51, 0, 50, 60}}},
      {3, 90, 10, TDir::Vertical, {{0, 0, 30, 10}, {30, 0, 30, 10}, {60, 0, 30, 10}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TTileLayout::Tile(c.Count, c.Width, c.Height, c.Direction), c.Rects)
        << c.Count << " in " << c.Width << "x" << c.Height;
  }
}

}  // namespace
