// THexFinder::FindBackward against Find on the same inputs: in every range, the last of
// the positions Find reports one after another, whatever the translation, folding, data
// and pattern; progress and Cancel as Find reports them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexFinder.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Each char becomes one uint8_t, so "\xAA" stays AAh whether or not char is signed.
TBytes Bytes(std::string_view s) {
  return TBytes(s.begin(), s.end());
}

// Every position forward Find reports in From..To, in turn.
std::vector<int64_t> ForwardHits(const THexFindPattern& Pattern, const TBytes& Data, int64_t From,
                                 int64_t To) {
  std::vector<int64_t> hits;
  // Going on one byte after the hit, not after its end, keeps overlapping matches: "aa" in "aaaa"
  // over 0..3 gives 0, 1 and 2.
  for (int64_t at = From;; at = hits.back() + 1) {
    const int64_t hit = THexFinder::Find(Pattern, Data.data(), static_cast<int64_t>(Data.size()), at, To);
    if (hit < 0) return hits;
    hits.push_back(hit);
  }
}

// Every position FindBackward reports, each search ending where the previous match began
// (less one byte), in increasing order.
std::vector<int64_t> BackwardHits(const THexFindPattern& Pattern, const TBytes& Data, int64_t From,
                                  int64_t To) {
  std::vector<int64_t> hits;
  const auto size = static_cast<int64_t>(Data.size());
  for (int64_t end = To;;) {
    const int64_t hit = THexFinder::FindBackward(Pattern, Data.data(), size, From, end);
    if (hit < 0) break;
    hits.insert(hits.begin(), hit);
    // The range end is inclusive, and a match at hit ends at hit + Size - 1, so one byte less
    // rules out that match but keeps those overlapping it. For "aa" in "aaaa" the ends 3, 2 and 1
    // give hits 2, 1 and 0, and end 0 gives none. A one-byte pattern found at 0 makes the next end
    // -1, which must also come back as not found.
    end = hit + Pattern.Size() - 2;
  }
  return hits;
}

TEST(FindBackward, FindsWhatForwardFindFindsOnTheSameInputs) {
  auto repeat = [](std::string_view unit, size_t times) {
    std::string s;
    for (size_t i = 0; i < times; ++i) s += unit;
    return s;
  };
  // From and To are both inclusive, and a match must lie wholly between them: "45" at 4 is found
  // in 0..5 but not in 0..4, where its last byte falls outside, nor in 5..9. In the 3..11 row, of
  // the matches at 2, 7 and 12 just 7 remains. Ends such as 100 or 1 << 30 lie beyond the data and
  // must act like its last byte. The long repetitive rows give many partial or overlapping
  // matches.
  const struct {
    std::string Data, Text;
    bool IgnoreCase;
    THexTranslationKind Kind;
    int64_t From, To;
  } cases[] = {
      {"aaaa", "aa", false, tkAsIs, 0, 3},
      {"xxABCxxaBcxxabc", "abc", true, tkAsIs, 0, 100},
      {"xxABCxxaBcxxabc", "abc", false, tkAsIs, 0, 100},
      {"xxABCxxaBcxxabc", "abc", true, tkAsIs, 3, 11},
      {"\xAA\xAA\xAB", "\xAA\xAB", false, tkAsIs, 0, 2},
      {"0123456789", "45", false, tkAsIs, -7, 5},
      {"0123456789", "45", false, tkAsIs, 0, 4},
      {"0123456789", "45", false, tkAsIs, 5, 9},
      {"0123456789", "9", false, tkAsIs, 9, 9},
      {"\xC1\x81\x41", "a", true, tkBCD, 0, 2},
      {std::string(20000, 'a'), "aaaaaaab", false, tkAsIs, 0, 1 << 30},
      {std::string(20000, 'a') + "b", "aaaaaaab", false, tkAsIs, 0, 1 << 30},
      {std::string(9000, 'a'), std::string(500, 'a'), false, tkAsIs, 0, 1 << 30},
      {repeat("ab", 5000) + std::string(29, 'a'), "ab" + std::string(29, 'a'), false, tkAsIs, 0, 1 << 30},
      {repeat("aab", 3000), repeat("aab", 40) + "aa", false, tkAsIs, 0, 1 << 30},
      {repeat("AaAa", 3000) + "aAaB", "aaab", true, tkAsIs, 0, 1 << 30},
      {"", "a", false, tkAsIs, 0, 10},
  };
  for (const auto& c : cases) {
    // Some texts run to thousands of characters, so the trace shows the first 20 of each.
    SCOPED_TRACE(c.Text.substr(0, 20) + " in " + c.Data.substr(0, 20));
    const THexFindPattern pattern =
        THexFinder::PrepareFindData(c.Text, c.IgnoreCase, true, c.Kind, false, false);
    const TBytes data = Bytes(c.Data);
    const std::vector<int64_t> forward = ForwardHits(pattern, data, c.From, c.To);
    EXPECT_EQ(BackwardHits(pattern, data, c.From, c.To), forward);
    const int64_t last = forward.empty() ? -1 : forward.back();
    // The same search again with a callback that does nothing: asking for progress must not change
    // the result, which is the last forward hit or -1.
    EXPECT_EQ(THexFinder::FindBackward(pattern, data.data(), static_cast<int64_t>(data.size()), c.From, c.To,
                                       [](int, bool&) {}),
              last);
  }
}

TEST(FindBackward, AgreesWithForwardFindOnRandomInputsInEveryTranslation) {
  // A fixed seed lets a failing round be repeated.
  std::mt19937 rng(2718);
  const THexTranslationKind kinds[] = {tkAsIs, tkDos8, tkASCII, tkMac, tkBCD, tkCustom};
  const std::string alphabets[] = {"aA", "abAB", "ab", "aAbBcC\xC0\xE0", "+-|\xB3\xC4\xC5\xDA\xBF"};
  for (int round = 0; round < 1500; ++round) {
    const THexTranslationKind kind = kinds[rng() % 6];
    const std::string& alphabet = alphabets[rng() % std::size(alphabets)];
    // One round in ten may draw up to 29999 bytes, the others at most 299. Zero is possible, so
    // empty data is covered too.
    TBytes data(rng() % (round % 10 == 0 ? 30000 : 300));
    for (auto& b : data) b = static_cast<uint8_t>(alphabet[rng() % alphabet.size()]);
    std::string text(1 + rng() % (rng() % 4 == 0 ? 30 : 5), ' ');
    for (auto& ch : text) ch = alphabet[rng() % alphabet.size()];
    const bool ignoreCase = rng() % 2;
    // Translate is false because the alphabets hold raw bytes such as C0h that are to be searched
    // for as they stand, not read as UTF-8.
    const THexFindPattern pattern = THexFinder::PrepareFindData(text, ignoreCase, false, kind, false, false);
    const auto size = static_cast<int64_t>(data.size());
    // From runs from -1 to size + 1 and To from -1 to size, or size + 5, so ranges that are
    // reversed, empty or beyond the data occur as well.
    const int64_t from = static_cast<int64_t>(rng() % (data.size() + 3)) - 1;
    const int64_t to = rng() % 3 == 0 ? size + 5 : static_cast<int64_t>(rng() % (data.size() + 2)) - 1;
    const std::vector<int64_t> forward = ForwardHits(pattern, data, from, to);
    ASSERT_EQ(BackwardHits(pattern, data, from, to), forward)
        << "round " << round << " kind " << int(kind) << " ignore " << ignoreCase;
  }
}

TEST(FindBackward, ReportsProgressFromTheEndAndStopsOnCancel) {
  TBytes data(100000, 'x');
  // The sole 'y' makes 4999 the one match, far from the end where the backward search starts.
  data[5000] = 'y';
  const THexFindPattern pattern = THexFinder::PrepareFindData("xy", false, true, tkAsIs, false, false);
  std::vector<int> percents;
  auto record = [&](int percent, bool&) { percents.push_back(percent); };
  EXPECT_EQ(THexFinder::FindBackward(pattern, data.data(), 100000, 0, 99999, record), 4999);
  ASSERT_FALSE(percents.empty());
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_EQ(percents.front(), 0);
  // Progress counts the part already searched: from 99999 down to about 5000 is 95000 of 100000
  // bytes, or 95 percent.
  EXPECT_NEAR(percents.back(), 95, 1);
  // About 500 reports for the whole data is one per 200 bytes, so 95000 bytes give 475, plus the
  // one at the start.
  EXPECT_NEAR(static_cast<double>(percents.size()), 476.0, 5.0);

  int calls = 0;
  // The tenth report sets cancel long before the search gets down to 4999, so the result is -1
  // although the pattern is there. The count staying at 10 shows that no report follows a cancel.
  EXPECT_EQ(THexFinder::FindBackward(pattern, data.data(), 100000, 0, 99999,
                                     [&](int, bool& cancel) { cancel = ++calls == 10; }),
            -1);
  EXPECT_EQ(calls, 10);
}

TEST(FindBackward, DocumentSearchesBackwardUnderTheSameRules) {
  THexViewedDocument doc;
  const std::string text = "abcABCabc";
  doc.AppendBuffer(text.data(), static_cast<int>(text.size()), false);
  const THexFindPattern abc = doc.PrepareFindData("abc", true, true);
  // Ignoring case, the matches begin at 0, 3 and 6. Ending at 7 cuts off the last byte of the one
  // at 6, and starting at 4 also drops the one at 3. With case kept, "ABC" at 3 does not count, so
  // 0..5 gives 0.
  EXPECT_EQ(doc.FindBackward(abc, 0, 8), 6);
  EXPECT_EQ(doc.FindBackward(abc, 0, 7), 3);
  EXPECT_EQ(doc.FindBackward(abc, 4, 7), -1);
  EXPECT_EQ(doc.FindBackward(doc.PrepareFindData("abc", false, true), 0, 5), 0);
  EXPECT_EQ(doc.WaitCursorDepth(), 0);
}

}  // namespace
