// Aligned comparison: the hunks rebuild B from A for random files with planted inserts,
// deletes, overwrites and block moves; planted edits give few hunks, not one per shifted
// byte; the bounded difference algorithm finds shortest scripts; Cancel and read failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/engine/TAlignedCompare.h"
#include "document/engine/TByteDiff.h"
#include "document/engine/TByteSource.h"
#include "document/engine/TContentChunker.h"
#include "document/engine/TGapAligner.h"

void PrintTo(const TAlignHunk& H, std::ostream* Out) {
  static const char* const kinds[] = {"equal", "changed", "inserted", "deleted"};
  *Out << H.PosA << "+" << H.LengthA << " " << H.PosB << "+" << H.LengthB << " "
       << kinds[static_cast<int>(H.Kind)];
}

namespace {

using TBytes = std::vector<uint8_t>;

TBytes Bytes(const std::string& Text) {
  return TBytes(Text.begin(), Text.end());
}

TBytes RandomBytes(std::mt19937_64& Random, size_t Count, int Alphabet = 256) {
  TBytes out(Count);
  uint64_t bits = 0;
  for (size_t i = 0; i < Count; ++i, bits >>= 8) {
    if (i % 8 == 0) bits = Random();
    out[i] = static_cast<uint8_t>((bits & 0xFF) % static_cast<unsigned>(Alphabet));
  }
  return out;
}

// Checks that the hunks cover both inputs in order without gaps, that their kinds fit their
// lengths and equal hunks hold equal bytes, that no two differences touch, and that A with
// every changed and inserted range taken from B (and deleted ranges left out) is B. Returns
// the number of hunks that are not equal.
int CheckHunks(const TBytes& A, const TBytes& B, const std::vector<TAlignHunk>& Hunks) {
  TBytes rebuilt;
  int64_t posA = 0, posB = 0;
  int differences = 0;
  bool lastDiffered = false;
  for (const TAlignHunk& h : Hunks) {
    EXPECT_EQ(h.PosA, posA);
    EXPECT_EQ(h.PosB, posB);
    EXPECT_TRUE(h.LengthA > 0 || h.LengthB > 0);
    switch (h.Kind) {
      case TAlignKind::Equal:
        EXPECT_EQ(h.LengthA, h.LengthB);
        EXPECT_TRUE(std::equal(A.begin() + h.PosA, A.begin() + h.PosA + h.LengthA, B.begin() + h.PosB));
        rebuilt.insert(rebuilt.end(), A.begin() + h.PosA, A.begin() + h.PosA + h.LengthA);
        break;
      case TAlignKind::Changed:
      case TAlignKind::Inserted:
      case TAlignKind::Deleted:
        EXPECT_EQ(h.Kind == TAlignKind::Inserted, h.LengthA == 0);
        EXPECT_EQ(h.Kind == TAlignKind::Deleted, h.LengthB == 0);
        EXPECT_FALSE(lastDiffered) << "two differences in a row at " << h.PosA;
        rebuilt.insert(rebuilt.end(), B.begin() + h.PosB, B.begin() + h.PosB + h.LengthB);
        ++differences;
        break;
    }
    lastDiffered = h.Kind != TAlignKind::Equal;
    posA += h.LengthA;
    posB += h.LengthB;
  }
  EXPECT_EQ(posA, static_cast<int64_t>(A.size()));
  EXPECT_EQ(posB, static_cast<int64_t>(B.size()));
  EXPECT_TRUE(rebuilt == B) << "the hunks do not turn A into B";
  return differences;
}

std::vector<TAlignHunk> Align(const TBytes& A, const TBytes& B, const TAlignOptions& Options = {}) {
  return TAlignedCompare::Hunks(TMemoryByteSource(A), TMemoryByteSource(B), Options);
}

enum class TEdit { Insert, Delete, Overwrite, Move };

// Plants Count edits of 1..MaxLength bytes at random places of a copy of A.
TBytes Plant(std::mt19937_64& Random, const TBytes& A, int Count, size_t MaxLength,
             const std::vector<TEdit>& Kinds) {
  TBytes b = A;
  for (int e = 0; e < Count; ++e) {
    const size_t length = 1 + Random() % MaxLength;
    const size_t at = b.empty() ? 0 : Random() % b.size();
    const size_t cut = std::min(length, b.size() - at);
    switch (Kinds[Random() % Kinds.size()]) {
      case TEdit::Insert: {
        const TBytes fresh = RandomBytes(Random, length);
        b.insert(b.begin() + at, fresh.begin(), fresh.end());
        break;
      }
      case TEdit::Delete:
        b.erase(b.begin() + at, b.begin() + at + cut);
        break;
      case TEdit::Overwrite:
        // Every byte really changes, so the edit is as long as planted.
        for (size_t i = at; i < at + cut; ++i) b[i] = static_cast<uint8_t>(b[i] ^ (1 + Random() % 255));
        break;
      case TEdit::Move: {
        const TBytes block(b.begin() + at, b.begin() + at + cut);
        b.erase(b.begin() + at, b.begin() + at + cut);
        const size_t to = b.empty() ? 0 : Random() % b.size();
        b.insert(b.begin() + to, block.begin(), block.end());
        break;
      }
    }
  }
  return b;
}

TEST(AlignedCompareTest, SmallCasesGiveTheirHunks) {
  using K = TAlignKind;
  const struct {
    std::string A, B;
    std::vector<TAlignHunk> Hunks;
  } cases[] = {
      {"", "", {}},
      {"", "abc", {{K::Inserted, 0, 0, 0, 3}}},
      {"abc", "", {{K::Deleted, 0, 3, 0, 0}}},
      {"same bytes", "same bytes", {{K::Equal, 0, 10, 0, 10}}},
      {"abcdef", "abXdef", {{K::Equal, 0, 2, 0, 2}, {K::Changed, 2, 1, 2, 1}, {K::Equal, 3, 3, 3, 3}}},
      {"0123456789",
       "01234xx56789",
       {{K::Equal, 0, 5, 0, 5}, {K::Inserted, 5, 0, 5, 2}, {K::Equal, 5, 5, 7, 5}}},
      {"0123456789", "0156789", {{K::Equal, 0, 2, 0, 2}, {K::Deleted, 2, 3, 2, 0}, {K::Equal, 5, 5, 2, 5}}},
      {"abcd", "wxyz", {{K::Changed, 0, 4, 0, 4}}},
      {"abcd", "wxyz12", {{K::Changed, 0, 4, 0, 6}}},
      // Fewer than eight equal bytes between two changes join them into one hunk; eight do not.
      {"aXbcdefgYh",
       "aPbcdefgQh",
       {{K::Equal, 0, 1, 0, 1}, {K::Changed, 1, 8, 1, 8}, {K::Equal, 9, 1, 9, 1}}},
      {"aXbcdefghiYj",
       "aPbcdefghiQj",
       {{K::Equal, 0, 1, 0, 1},
        {K::Changed, 1, 1, 1, 1},
        {K::Equal, 2, 8, 2, 8},
        {K::Changed, 10, 1, 10, 1},
        {K::Equal, 11, 1, 11, 1}}},
  };
  for (const auto& c : cases) {
    const TBytes a = Bytes(c.A), b = Bytes(c.B);
    const auto hunks = Align(a, b);
    EXPECT_EQ(hunks, c.Hunks) << c.A << " -> " << c.B;
    CheckHunks(a, b, hunks);
  }
}

TEST(AlignedCompareTest, HunksTurnAIntoBForPlantedEdits) {
  std::mt19937_64 random(31);
  const std::vector<TEdit> all = {TEdit::Insert, TEdit::Delete, TEdit::Overwrite, TEdit::Move};
  TAlignOptions smallChunks;
  smallChunks.MinAverageChunkBits = 8;
  const struct {
    size_t Size;
    int Edits;
    size_t MaxLength;
    int Alphabet;
    TAlignOptions Options;
  } cases[] = {
      {0, 0, 1, 256, {}},
      {0, 3, 50, 256, {}},
      {1, 1, 1, 256, {}},
      {5000, 0, 1, 256, {}},
      {5000, 1, 1, 256, {}},
      {70000, 4, 300, 256, smallChunks},
      {70000, 30, 64, 2, smallChunks},
      {300000, 12, 4096, 256, {}},
      {300000, 20, 4096, 256, smallChunks},
      {2000000, 25, 4096, 256, {}},
      {200000, 40, 100, 4, smallChunks},
  };
  for (const auto& c : cases) {
    for (int round = 0; round < 3; ++round) {
      const TBytes a = RandomBytes(random, c.Size, c.Alphabet);
      const TBytes b = Plant(random, a, c.Edits, c.MaxLength, all);
      SCOPED_TRACE("size " + std::to_string(c.Size) + ", " + std::to_string(c.Edits) + " edits, alphabet " +
                   std::to_string(c.Alphabet));
      CheckHunks(a, b, Align(a, b, c.Options));
      CheckHunks(b, a, Align(b, a, c.Options));
    }
  }
}

TEST(AlignedCompareTest, PlantedEditsGiveAtMostTwoHunksEach) {
  std::mt19937_64 random(32);
  TAlignOptions smallChunks;
  smallChunks.MinAverageChunkBits = 8;
  const struct {
    size_t Size;
    int Edits;
    std::vector<TEdit> Kinds;
    TAlignOptions Options;
  } cases[] = {
      {4 << 20, 40, {TEdit::Insert, TEdit::Delete}, {}},
      {4 << 20, 40, {TEdit::Insert, TEdit::Delete, TEdit::Overwrite, TEdit::Move}, {}},
      {1 << 20, 60, {TEdit::Insert, TEdit::Delete, TEdit::Overwrite, TEdit::Move}, smallChunks},
      {1 << 20, 20, {TEdit::Overwrite}, {}},
  };
  for (const auto& c : cases) {
    const TBytes a = RandomBytes(random, c.Size);
    const TBytes b = Plant(random, a, c.Edits, 4096, c.Kinds);
    const int hunks = CheckHunks(a, b, Align(a, b, c.Options));
    EXPECT_GE(hunks, 1);
    EXPECT_LE(hunks, 2 * c.Edits) << c.Size << " bytes, " << c.Edits << " edits";
  }
}

TEST(AlignedCompareTest, AnInsertedBlockIsOneInsertedRange) {
  // A firmware image and its next build with one block inserted near the start.
  std::mt19937_64 random(33);
  const TBytes a = RandomBytes(random, 3 << 20);
  const TBytes block = RandomBytes(random, 1000);
  TBytes b = a;
  b.insert(b.begin() + 777, block.begin(), block.end());
  // The last byte differs too, so the block is not the only difference.
  b.back() = static_cast<uint8_t>(b.back() ^ 1);
  const auto hunks = Align(a, b);
  const int64_t n = static_cast<int64_t>(a.size());
  const std::vector<TAlignHunk> expected = {{TAlignKind::Equal, 0, 777, 0, 777},
                                            {TAlignKind::Inserted, 777, 0, 777, 1000},
                                            {TAlignKind::Equal, 777, n - 778, 1777, n - 778},
                                            {TAlignKind::Changed, n - 1, 1, n + 999, 1}};
  EXPECT_EQ(hunks, expected);
}

TEST(AlignedCompareTest, EditsAFewKilobytesApartAreEachTheirOwnRange) {
  // Too many edits over too many bytes for the difference algorithm at once, yet each edit
  // is a hunk of its own: the firmware's inserted block, then a changed version field.
  std::mt19937_64 random(34);
  const TBytes a = RandomBytes(random, 1 << 20);
  const int64_t n = static_cast<int64_t>(a.size());
  const struct {
    int64_t Inserted, Gap, Changed;
  } cases[] = {{300, 8192, 3}, {1000, 3000, 16}, {2000, 12000, 1}, {64, 40000, 40}};
  for (const auto& c : cases) {
    const int64_t at = 0x1000, change = at + c.Gap;
    const TBytes block = RandomBytes(random, static_cast<size_t>(c.Inserted));
    TBytes b = a;
    for (int64_t i = change; i < change + c.Changed; ++i) b[static_cast<size_t>(i)] ^= 0x5A;
    b.insert(b.begin() + at, block.begin(), block.end());
    const int64_t shifted = change + c.Inserted;
    const std::vector<TAlignHunk> expected = {{TAlignKind::Equal, 0, at, 0, at},
                                              {TAlignKind::Inserted, at, 0, at, c.Inserted},
                                              {TAlignKind::Equal, at, c.Gap, at + c.Inserted, c.Gap},
                                              {TAlignKind::Changed, change, c.Changed, shifted, c.Changed},
                                              {TAlignKind::Equal, change + c.Changed, n - change - c.Changed,
                                               shifted + c.Changed, n - change - c.Changed}};
    EXPECT_EQ(Align(a, b), expected) << c.Inserted << " inserted, " << c.Changed << " changed " << c.Gap
                                     << " later";
  }
}

TEST(AlignedCompareTest, PaddingBetweenTwoEditsIsNoPlaceToSplitAt) {
  // 0xFF padding between an inserted block and a changed field: a run of padding is found
  // everywhere in the padding of the other side, so the middle is not split at it.
  std::mt19937_64 random(35);
  TBytes a = RandomBytes(random, 1 << 20);
  std::fill(a.begin() + 0x1000, a.begin() + 0x5000, uint8_t{0xFF});
  TBytes b = a;
  for (size_t i = 0x5800; i < 0x5803; ++i) b[i] ^= 0x5A;
  const TBytes block = RandomBytes(random, 300);
  b.insert(b.begin() + 0x800, block.begin(), block.end());
  EXPECT_LE(CheckHunks(a, b, Align(a, b)), 2 * 2);
}

TEST(AlignedCompareTest, ARunFoundTwiceIsNoPlaceToSplitAt) {
  // Chunks far larger than the inputs leave no anchor: the whole of both is one stretch,
  // too many edits apart for the difference algorithm. The inserted block starts with a copy
  // of the run in the middle of A's differing part, so that run is found twice in B and a
  // split there would pair it with the copy; the next run tried is found once.
  TAlignOptions noAnchors;
  noAnchors.MinAverageChunkBits = 16;
  std::mt19937_64 random(36);
  const TBytes a = RandomBytes(random, 6000);
  const int64_t at = 100, change = 5000, middle = at + (change + 3 - at) / 2;
  TBytes block = RandomBytes(random, 1500);
  std::copy(a.begin() + middle, a.begin() + middle + 32, block.begin());
  TBytes b = a;
  for (int64_t i = change; i < change + 3; ++i) b[static_cast<size_t>(i)] ^= 0x5A;
  b.insert(b.begin() + at, block.begin(), block.end());
  const std::vector<TAlignHunk> expected = {{TAlignKind::Equal, 0, at, 0, at},
                                            {TAlignKind::Inserted, at, 0, at, 1500},
                                            {TAlignKind::Equal, at, change - at, at + 1500, change - at},
                                            {TAlignKind::Changed, change, 3, change + 1500, 3},
                                            {TAlignKind::Equal, change + 3, 997, change + 1503, 997}};
  EXPECT_EQ(Align(a, b, noAnchors), expected);
}

TEST(AlignedCompareTest, WhollyDifferentInputsAreOneChangedRange) {
  std::mt19937_64 random(34);
  for (const auto& [sizeA, sizeB] :
       {std::pair<size_t, size_t>{1 << 20, 1 << 20}, {3 << 20, 1 << 20}, {100, 5000}}) {
    const TBytes a = RandomBytes(random, sizeA), b = RandomBytes(random, sizeB);
    const auto hunks = Align(a, b);
    ASSERT_EQ(hunks.size(), 1u) << sizeA << " " << sizeB;
    EXPECT_EQ(hunks[0], (TAlignHunk{TAlignKind::Changed, 0, int64_t(sizeA), 0, int64_t(sizeB)}));
  }
}

TEST(AlignedCompareTest, RepeatedContentStillAligns) {
  // Zero-filled pages have no unique chunks; equal ends and the exact alignment carry it.
  TBytes a(1 << 20, 0);
  a[1000] = 1;
  TBytes b = a;
  b.insert(b.begin() + 500000, 300, 0);
  b[b.size() - 10] = 7;
  EXPECT_LE(CheckHunks(a, b, Align(a, b)), 2);
}

TEST(AlignedCompareTest, ARepeatedBlockIsNoAnchor) {
  // A holds block X twice, B only its second copy. X is not unique in A, so its first copy
  // cannot pair with B's copy and push the shorter Q out of place; it is one deleted range.
  std::mt19937_64 random(39);
  const TBytes p = RandomBytes(random, 30000), q = RandomBytes(random, 20000), r = RandomBytes(random, 30000),
               x = RandomBytes(random, 40000);
  TBytes a, b;
  for (const TBytes* part : {&p, &x, &q, &x, &r}) a.insert(a.end(), part->begin(), part->end());
  for (const TBytes* part : {&p, &q, &x, &r}) b.insert(b.end(), part->begin(), part->end());
  TAlignOptions smallChunks;
  smallChunks.MinAverageChunkBits = 9;
  const auto hunks = Align(a, b, smallChunks);
  EXPECT_EQ(CheckHunks(a, b, hunks), 1);
  EXPECT_EQ(hunks, (std::vector<TAlignHunk>{{TAlignKind::Equal, 0, 30000, 0, 30000},
                                            {TAlignKind::Deleted, 30000, 40000, 30000, 0},
                                            {TAlignKind::Equal, 70000, 90000, 30000, 90000}}));
}

TEST(AlignedCompareTest, ProgressRisesToTheTotalAndCancelStops) {
  std::mt19937_64 random(35);
  const TBytes a = RandomBytes(random, 6 << 20);
  const TBytes b = Plant(random, a, 10, 4096, {TEdit::Insert, TEdit::Delete});
  const TMemoryByteSource sourceA(a), sourceB(b);
  TAlignedCompare compare(sourceA, sourceB);
  std::vector<int64_t> seen;
  std::vector<TAlignHunk> hunks;
  EXPECT_TRUE(compare.Run([&](const TAlignHunk& h) { hunks.push_back(h); },
                          [&](int64_t Position) {
                            seen.push_back(Position);
                            return true;
                          }));
  CheckHunks(a, b, hunks);
  ASSERT_GE(seen.size(), 4u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), compare.WorkTotal());

  const int n = static_cast<int>(seen.size());
  for (const int stopAfter : {1, n / 2, n - 1}) {
    int calls = 0;
    hunks.clear();
    EXPECT_FALSE(compare.Run([&](const TAlignHunk& h) { hunks.push_back(h); },
                             [&](int64_t) { return ++calls < stopAfter; }));
    EXPECT_EQ(calls, stopAfter);
  }
}

TEST(AlignedCompareTest, AReadFailureReachesTheCaller) {
  class TFailingSource : public TByteSource {
   public:
    int64_t Size() const override { return 1 << 20; }
    void Read(int64_t, uint8_t*, size_t) const override { throw std::runtime_error("the file shrank"); }
  };
  const TBytes b(100, 1);
  EXPECT_THROW(TAlignedCompare::Hunks(TFailingSource(), TMemoryByteSource(b)), std::runtime_error);
  EXPECT_THROW(TAlignedCompare::Hunks(TMemoryByteSource(b), TFailingSource()), std::runtime_error);
}

TEST(AlignedCompareTest, ChunksAreCutByContent) {
  // The same bytes after a different prefix are cut at the same places.
  std::mt19937_64 random(36);
  const TBytes body = RandomBytes(random, 200000);
  TBytes a = RandomBytes(random, 3000), b = RandomBytes(random, 5555);
  a.insert(a.end(), body.begin(), body.end());
  b.insert(b.end(), body.begin(), body.end());
  const TContentChunker chunker(10);
  std::vector<TContentChunk> chunksA, chunksB;
  const auto always = [](int64_t) { return true; };
  ASSERT_TRUE(chunker.Split(TMemoryByteSource(a), chunksA, always));
  ASSERT_TRUE(chunker.Split(TMemoryByteSource(b), chunksB, always));
  std::vector<std::pair<int64_t, uint64_t>> tailA, tailB;
  int64_t covered = 0;
  for (const auto& c : chunksA) {
    EXPECT_EQ(c.Pos, covered);
    EXPECT_LE(c.Length, chunker.MaxLength());
    covered += c.Length;
    if (c.Pos >= 20000) tailA.emplace_back(c.Pos - 3000, c.Hash);
  }
  EXPECT_EQ(covered, static_cast<int64_t>(a.size()));
  for (const auto& c : chunksB)
    if (c.Pos >= 20000 - 3000 + 5555) tailB.emplace_back(c.Pos - 5555, c.Hash);
  ASSERT_GT(tailA.size(), 50u);
  EXPECT_EQ(tailA, tailB);
}

TEST(AlignedCompareTest, PositionByPositionHunksMatchAByteByByteWalk) {
  // The word-at-a-time walk must give what feeding every byte to the builder gives: equal runs
  // of eight or more at any offset within a word kept, shorter ones folded into the change.
  std::mt19937_64 random(38);
  for (int round = 0; round < 400; ++round) {
    const size_t size = random() % 200;
    const TBytes a = RandomBytes(random, size);
    TBytes b = a;
    // Stretches of differences and equal runs of random lengths around eight.
    for (size_t i = 0; i < size;) {
      const size_t equal = random() % 12, differing = 1 + random() % 10;
      for (size_t k = i + equal; k < std::min(size, i + equal + differing); ++k)
        b[k] = static_cast<uint8_t>(~a[k]);
      i += equal + differing;
    }
    std::vector<TAlignHunk> walked, expected;
    THunkBuilder out([&](const TAlignHunk& h) { walked.push_back(h); });
    TGapAligner::CompareSpans(a.data(), b.data(), int64_t(size), out);
    out.Finish();
    THunkBuilder oneByOne([&](const TAlignHunk& h) { expected.push_back(h); });
    for (size_t i = 0; i < size; ++i) a[i] == b[i] ? oneByOne.Equal(1) : oneByOne.Differ(1, 1);
    oneByOne.Finish();
    ASSERT_EQ(walked, expected) << "round " << round;
  }
}

// Edits of a shortest script: N + M - 2 * (longest common subsequence).
int64_t ShortestEdits(const TBytes& A, const TBytes& B) {
  std::vector<std::vector<int>> lcs(A.size() + 1, std::vector<int>(B.size() + 1, 0));
  for (size_t i = 1; i <= A.size(); ++i)
    for (size_t j = 1; j <= B.size(); ++j)
      lcs[i][j] = A[i - 1] == B[j - 1] ? lcs[i - 1][j - 1] + 1 : std::max(lcs[i - 1][j], lcs[i][j - 1]);
  return static_cast<int64_t>(A.size() + B.size()) - 2 * lcs[A.size()][B.size()];
}

TEST(AlignedCompareTest, DifferenceAlgorithmFindsShortestScriptsWithinItsBound) {
  std::mt19937_64 random(37);
  for (int round = 0; round < 300; ++round) {
    const TBytes a = RandomBytes(random, random() % 40, 1 + static_cast<int>(random() % 4));
    const TBytes b = RandomBytes(random, random() % 40, 1 + static_cast<int>(random() % 4));
    const int64_t edits = ShortestEdits(a, b);
    std::vector<TAlignHunk> hunks;
    // Every equal run kept, so the equal hunks add up to the matched bytes.
    THunkBuilder out([&](const TAlignHunk& h) { hunks.push_back(h); }, 1);
    TByteDiff diff;
    ASSERT_TRUE(diff.Run(a.data(), int64_t(a.size()), b.data(), int64_t(b.size()), edits, out));
    out.Finish();
    CheckHunks(a, b, hunks);
    int64_t equal = 0;
    for (const auto& h : hunks) equal += h.Kind == TAlignKind::Equal ? h.LengthA : 0;
    EXPECT_EQ(int64_t(a.size() + b.size()) - 2 * equal, edits);
    if (edits >= 2) {
      THunkBuilder unused([](const TAlignHunk&) { ADD_FAILURE() << "a failed run wrote a hunk"; });
      EXPECT_FALSE(diff.Run(a.data(), int64_t(a.size()), b.data(), int64_t(b.size()), edits - 2, unused));
    }
  }
}

}  // namespace
