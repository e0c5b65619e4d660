// The block-by-block finder against THexFinder over the same bytes in one block: with
// blocks as small as one byte every match straddles block edges, so any slip in the carried
// overlap, the window arithmetic or the chain's restart shows as a different answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/HexReplace.h"
#include "hexview/engine/THexByteSource.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexSourceFinder.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Few distinct bytes, so short patterns match often and overlap.
TBytes RandomBytes(std::mt19937& Rng, size_t Size) {
  TBytes bytes(Size);
  // Both cases of two letters are in play, so a pattern that ignores case finds matches an exact
  // one misses.
  for (auto& b : bytes) b = static_cast<uint8_t>("abAB"[Rng() % 4]);
  return bytes;
}

THexFindPattern PatternOf(const std::string& Text, bool IgnoreCase) {
  return THexFinder::PrepareFindData(Text, IgnoreCase, true, tkAsIs, false, false);
}

// Run starts a chain search with the callback built here, which answers each hit with the position
// to resume from, or with -1 once Stop hits are in. What Run itself returns is dropped, so two
// searches are compared by their hits alone. Stop has to be at least 1: the count is tested after
// the push, so 0 would never match.
std::vector<int64_t> ChainOf(const std::function<int64_t(const std::function<int64_t(int64_t)>&)>& Run,
                             int64_t Advance, size_t Stop) {
  std::vector<int64_t> hits;
  Run([&](int64_t Hit) {
    hits.push_back(Hit);
    return hits.size() == Stop ? int64_t{-1} : Hit + Advance;
  });
  return hits;
}

TEST(SourceFinder, AgreesWithTheOneBlockFinderWhateverTheBlockSize) {
  std::mt19937 rng(28);
  for (int round = 0; round < 300; ++round) {
    const TBytes data = RandomBytes(rng, 1 + rng() % 90);
    const auto size = static_cast<int64_t>(data.size());
    std::string text;
    for (size_t n = 1 + rng() % 4; n > 0; --n) text += "abAB"[rng() % 4];
    const THexFindPattern pattern = PatternOf(text, rng() % 2 == 0);
    // The start runs from -1 to size and the end from -1 to size + 1, so both fall outside the
    // data at times and the range can be empty or reversed. Both finders must treat such ranges
    // alike.
    const int64_t start = static_cast<int64_t>(rng() % (data.size() + 2)) - 1;
    const int64_t end = static_cast<int64_t>(rng() % (data.size() + 3)) - 1;
    // An advance shorter than the pattern lets the chain report overlapping matches, a longer one
    // skips some: for "aa" in "aaaa", advance 1 gives 0, 1 and 2, while advance 3 gives 0 alone.
    const int64_t advance = 1 + static_cast<int64_t>(rng() % 4);
    const size_t stop = 1 + rng() % 6;
    const int64_t block = std::vector<int64_t>{1, 2, 3, 5, 8, 64}[rng() % 6];
    const THexSpanSource source(data.data(), size, 1 + static_cast<int64_t>(rng() % 7));
    const THexSourceFinder finder(source, block);
    SCOPED_TRACE("round " + std::to_string(round) + " block " + std::to_string(block) + " text " + text);

    EXPECT_EQ(finder.Find(pattern, start, end), THexFinder::Find(pattern, data.data(), size, start, end));
    EXPECT_EQ(finder.FindBackward(pattern, start, end),
              THexFinder::FindBackward(pattern, data.data(), size, start, end));
    // With progress the search goes in steps too, and a chain may jump past a step's end.
    const THexFindProgress progress = [](int, bool&) {};
    for (const bool withProgress : {false, true}) {
      // The conditional makes a temporary on either branch, and binding it to a const reference
      // keeps it alive to the end of the loop body.
      const THexFindProgress& watch = withProgress ? progress : THexFindProgress{};
      const auto chunked =
          ChainOf([&](const auto& OnMatch) { return finder.FindChain(pattern, start, end, OnMatch, watch); },
                  advance, stop);
      const auto whole = ChainOf(
          [&](const auto& OnMatch) {
            return THexFinder::FindChain(pattern, data.data(), size, start, end, OnMatch, watch);
          },
          advance, stop);
      EXPECT_EQ(chunked, whole) << "advance " << advance << " stop " << stop << " progress " << withProgress;
    }
  }
}

TEST(SourceFinder, FindsAMatchAcrossEveryBlockEdgeOnce) {
  // "needle" placed across each edge of 4-byte blocks in turn.
  for (int64_t at = 0; at + 6 <= 40; ++at) {
    std::string text(40, '.');
    text.replace(static_cast<size_t>(at), 6, "needle");
    const THexSpanSource source(reinterpret_cast<const uint8_t*>(text.data()), 40);
    const THexSourceFinder finder(source, 4);
    std::vector<int64_t> hits;
    // Each report is collected, so a match found again in the overlap carried to the next block
    // would show as a second entry.
    finder.FindEach(PatternOf("needle", false), 0, 39, [&](int64_t Hit) {
      hits.push_back(Hit);
      return true;
    });
    EXPECT_EQ(hits, std::vector<int64_t>{at});
    EXPECT_EQ(finder.FindBackward(PatternOf("needle", false), 0, 39), at);
  }
}

TEST(SourceFinder, FilterSeesEachByteOnceWithTheByteBeforeIt) {
  // Upper-cases a letter only after "^": the byte before a block must be the source's own.
  const std::string text = "^x^y..^z^w";
  const THexSpanSource source(reinterpret_cast<const uint8_t*>(text.data()), 10);
  // The filter is not repeatable: 'x' after '^' becomes 'X' (0x58), and a second pass over it
  // would give 0x38, the digit 8. Filtering carried bytes again would therefore lose matches.
  const auto filter = [](uint8_t* Data, size_t Count, uint8_t Prev) {
    for (size_t i = 0; i < Count; ++i) {
      const uint8_t b = Data[i];
      if (Prev == '^') Data[i] = static_cast<uint8_t>(b - 0x20);
      // Prev takes the byte as it was before the change, so the outcome depends on source bytes
      // and not on where a block begins.
      Prev = b;
    }
  };
  for (const int64_t block : {1, 2, 3, 10}) {
    const THexSourceFinder finder(source, block, filter);
    EXPECT_EQ(finder.Find(PatternOf("Z^W", false), 0, 9), 7) << block;
    // The search starts at 1, but 'x' turns into 'X' only if the filter is told of the '^' at 0,
    // outside the range.
    EXPECT_EQ(finder.Find(PatternOf("X^Y", false), 1, 9), 1) << block;
    EXPECT_EQ(finder.FindBackward(PatternOf("Y", false), 0, 9), 3) << block;
    EXPECT_EQ(finder.Find(PatternOf("x", false), 0, 9), -1) << block;
  }
}

TEST(SourceFinder, ReportsProgressAboutFiveHundredTimesAndStopsOnCancel) {
  TBytes data(100000, 'x');
  data[90000] = 'y';
  const THexSpanSource source(data.data(), 100000);
  const THexSourceFinder finder(source, 4096);
  std::vector<int> percents;
  const THexFindProgress record = [&](int Percent, bool&) { percents.push_back(Percent); };
  EXPECT_EQ(finder.Find(PatternOf("zz", false), 0, 99999, record), -1);
  // About 500 reports over 100000 bytes is one for each 200 bytes, far more than the 25 blocks of
  // 4096, so reports don't follow block edges.
  EXPECT_GE(percents.size(), 450u);
  EXPECT_LE(percents.size(), 510u);
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_EQ(percents.front(), 0);
  EXPECT_GE(percents.back(), 99);

  percents.clear();
  EXPECT_EQ(finder.FindBackward(PatternOf("zz", false), 0, 99999, record), -1);
  EXPECT_NEAR(static_cast<double>(percents.size()), 500.0, 10.0);
  // The percentages rise in a backward search too: they measure the work done, not the position
  // reached.
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));

  for (const bool backward : {false, true}) {
    int calls = 0;
    // Cancel is set on the tenth call, some 2000 bytes into the search. The match at 89999 lies
    // beyond that from either end, so -1 comes from the cancel, and a count of exactly 10 shows
    // that no report follows it.
    const THexFindProgress cancel = [&](int, bool& Cancel) { Cancel = ++calls == 10; };
    const THexFindPattern xy = PatternOf("xy", false);
    EXPECT_EQ(backward ? finder.FindBackward(xy, 0, 99999, cancel) : finder.Find(xy, 0, 99999, cancel), -1);
    EXPECT_EQ(calls, 10);
  }
}

}  // namespace

namespace {

TEST(SourceFinder, ReplaceAllGivesTheSameDocumentWhateverTheBlockSize) {
  std::mt19937 rng(280);
  for (int round = 0; round < 200; ++round) {
    const TBytes data = RandomBytes(rng, 1 + rng() % 60);
    std::string text;
    for (size_t n = 1 + rng() % 3; n > 0; --n) text += "abAB"[rng() % 4];
    // Zero to three bytes against a pattern of one to three, so the document may shrink, grow or
    // keep its size.
    const TBytes replacement = RandomBytes(rng, rng() % 4);
    const bool locked = rng() % 3 == 0, ignoreCase = rng() % 2 == 0;
    const int start = static_cast<int>(rng() % data.size());
    const int64_t block = 1 + static_cast<int64_t>(rng() % 5);
    // One document searched in tiny blocks, one in a single block.
    std::vector<TBytes> results;
    std::vector<int64_t> counts, carets;
    for (const int64_t size : {block, THexSourceFinder::DefaultBlockSize}) {
      THexViewedDocument doc;
      doc.AppendBuffer(data.data(), static_cast<int>(data.size()), false);
      doc.SetNoSizeChange(locked);
      const THexFindPattern pattern = PatternOf(text, ignoreCase);
      try {
        counts.push_back(ReplaceAll(doc, pattern, replacement, start, "Replace", {}, size));
      } catch (const EHexEditor&) {
        // A refused replacement is recorded as -1, a value no count can take. The bytes and the
        // caret are still compared afterwards, so both documents must also be left in the same
        // state by a refusal.
        counts.push_back(-1);
      }
      TBytes bytes(static_cast<size_t>(doc.Size()));
      doc.Read(0, bytes.data(), doc.Size());
      results.push_back(bytes);
      carets.push_back(doc.CaretPos());
    }
    SCOPED_TRACE("round " + std::to_string(round) + " block " + std::to_string(block) + " text " + text);
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(carets[0], carets[1]);
  }
}

TEST(SourceFinder, ReplaceAllReplacesAMatchAcrossABlockEdge) {
  THexViewedDocument doc;
  const std::string text = "..needle..needle";  // matches at 2 and 10, across edges of 4-byte blocks
  doc.AppendBuffer(text.data(), static_cast<int>(text.size()), false);
  const std::vector<uint8_t> pin{'p', 'i', 'n'};
  // The first replacement shortens the document by 3, so the match found at 10 ends up at 7, and
  // 16 bytes become 10.
  EXPECT_EQ(ReplaceAll(doc, PatternOf("needle", false), pin, 0, "Replace", {}, 4), 2);
  std::string now(static_cast<size_t>(doc.Size()), '\0');
  doc.Read(0, now.data(), doc.Size());
  EXPECT_EQ(now, "..pin..pin");
}

}  // namespace
