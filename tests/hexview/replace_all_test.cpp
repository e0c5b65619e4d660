// A replace-all loop over the document engine, the way the replace dialog drives it:
// find from Start, select the match, replace it, continue behind the replacement.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexUndoStorage.h"

namespace {

std::string Contents(const THexViewedDocument& document) {
  std::string bytes(static_cast<size_t>(document.Size()), '\0');
  document.Read(0, bytes.data(), document.Size());
  return bytes;
}

// Returns the number of replacements; fails the test instead of looping without end.
int ReplaceAll(THexViewedDocument& document, const std::string& findText, const std::string& replaceText,
               bool ignoreCase) {
  const std::vector<uint8_t> replacement = document.PrepareFindData(replaceText, false, true).Bytes;
  const THexFindPattern pattern = document.PrepareFindData(findText, ignoreCase, true);
  const auto length = static_cast<int>(pattern.Size());
  int count = 0;
  for (int start = 0;;) {
    const int found = document.Find(pattern, start, document.DataSize() - 1);
    if (found < 0) break;
    const int f = static_cast<int>(found);
    if (++count > 1000) {
      ADD_FAILURE() << "replace all does not end";
      break;
    }
    document.SetCaret(f, false);
    document.SelectRange(f, f + length - 1);
    if (replacement.empty())
      document.DeleteSelection();
    else
      document.ReplaceSelection(replacement.data(), static_cast<int>(replacement.size()), false);
    start = f + static_cast<int>(replacement.size());
  }
  return count;
}

TEST(ReplaceAll, EndsAndRecordsOneUndoStepPerReplacement) {
  const struct {
    std::string Data, Find, Replace;
    bool IgnoreCase;
    std::string Want;
    int Count;
  } cases[] = {
      // The replacement contains the search text: the search goes on behind it.
      {"ab ab ab", "ab", "xaby", false, "xaby xaby xaby", 3},
      {"aaaa", "aa", "aa", false, "aaaa", 2},
      {"aaa", "aa", "aaaa", false, "aaaaa", 1},
      {"abc", "b", "bbbbbbbb", false, "abbbbbbbbc", 1},
      // An empty replacement deletes; the search goes on at the deletion point.
      {"aXbXXc", "X", "", false, "abc", 3},
      {"XXXX", "XX", "", false, "", 2},
      {"AB ab aB", "ab", "--", true, "-- -- --", 3},
      {"Ab", "ab", "AB", false, "Ab", 0},
  };
  for (const auto& c : cases) {
    THexViewedDocument document;
    std::istringstream in(c.Data);
    document.LoadFromStream(in);
    ASSERT_FALSE(document.CanUndo());

    EXPECT_EQ(ReplaceAll(document, c.Find, c.Replace, c.IgnoreCase), c.Count) << c.Data << " / " << c.Find;
    EXPECT_EQ(Contents(document), c.Want) << c.Data << " / " << c.Find;
    EXPECT_EQ(document.UndoStorage().Count(), c.Count) << c.Data << " / " << c.Find;

    // Each undo step takes back exactly one replacement, the last one first.
    for (int step = 0; step < c.Count; ++step) {
      ASSERT_TRUE(document.CanUndo()) << c.Data << " step " << step;
      document.Undo();
    }
    EXPECT_FALSE(document.CanUndo()) << c.Data;
    EXPECT_EQ(Contents(document), c.Data) << c.Data << " / " << c.Find;
  }
}

TEST(ReplaceAll, UndoingOneStepLeavesTheEarlierReplacements) {
  THexViewedDocument document;
  std::istringstream in("cat cat cat");
  document.LoadFromStream(in);
  EXPECT_EQ(ReplaceAll(document, "cat", "dog", false), 3);
  document.Undo();
  EXPECT_EQ(Contents(document), "dog dog cat");
  document.Undo();
  EXPECT_EQ(Contents(document), "dog cat cat");
}

}  // namespace
