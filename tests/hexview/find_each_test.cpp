// FindEach against Find called again after each match: the same positions in the same
// order, over data that defeats the candidate filter too, with and without folding.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "hexview/engine/THexFinder.h"

namespace {

std::vector<int64_t> ByRepeatedFind(const THexFindPattern& Pattern, const std::vector<uint8_t>& Data,
                                    int64_t From, int64_t To) {
  std::vector<int64_t> hits;
  // Going on from hit + 1 keeps overlapping matches: "aaa" over the uniform data in 10..4000 is
  // found at each start from 10 to 3998.
  for (int64_t at = From;;) {
    const int64_t hit = THexFinder::Find(Pattern, Data.data(), static_cast<int64_t>(Data.size()), at, To);
    if (hit < 0) return hits;
    hits.push_back(hit);
    at = hit + 1;
  }
}

TEST(FindEach, ReportsWhatRepeatedFindsReport) {
  std::vector<uint8_t> random(20000);
  std::mt19937 rng(7);
  // The index stays in 0..3, so the literal's terminating zero is never drawn.
  for (auto& b : random) b = static_cast<uint8_t>("abAB"[rng() % 4]);
  const std::vector<uint8_t> uniform(5000, 'a');
  struct TCase {
    std::string Pattern;
    // Points at one of the two vectors above, which must outlive the cases.
    const std::vector<uint8_t>* Data;
    // The bounds include a negative From, a From equal to the data size, a To far past the end and
    // a reversed range.
    int64_t From, To;
    bool IgnoreCase;
  } cases[] = {
      {"ab", &random, 0, INT64_MAX, false},   {"aB", &random, 0, INT64_MAX, true},
      {"abba", &random, 17, 15000, false},    {"aaaaaaaaaaab", &uniform, 0, INT64_MAX, false},
      {"aaa", &uniform, 10, 4000, false},     {"A", &uniform, 0, INT64_MAX, true},
      {"abab", &random, -5, INT64_MAX, true}, {"b", &random, 20000, INT64_MAX, false},
      {"ab", &random, 100, 50, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pattern);
    const THexFindPattern pattern =
        THexFinder::PrepareFindData(c.Pattern, c.IgnoreCase, true, tkAsIs, false, false);
    std::vector<int64_t> hits;
    // The callback returns true to go on to the next match, so this run covers the whole range,
    // and the returned count must equal the number of calls.
    const int64_t count = THexFinder::FindEach(pattern, c.Data->data(), static_cast<int64_t>(c.Data->size()),
                                               c.From, c.To, [&](int64_t p) {
                                                 hits.push_back(p);
                                                 return true;
                                               });
    EXPECT_EQ(hits, ByRepeatedFind(pattern, *c.Data, c.From, c.To));
    EXPECT_EQ(count, static_cast<int64_t>(hits.size()));
  }
  // Stopping after the third match.
  const THexFindPattern a = THexFinder::PrepareFindData("a", false, false, tkAsIs, false, false);
  // The callback returns true for the first two matches and false for the third. The match that
  // stops the search is still counted, hence 3 out of 5000 possible.
  int64_t seen = 0;
  EXPECT_EQ(THexFinder::FindEach(a, uniform.data(), 5000, 0, INT64_MAX, [&](int64_t) { return ++seen < 3; }),
            3);
}

}  // namespace
