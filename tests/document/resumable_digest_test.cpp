// The whole-document digests across edits: after bytes change from some position on, the
// pass reads again only from the last state it kept at or before that position, and its
// digests equal those of the bytes as they are now.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "document/engine/TDigestPass.h"
#include "document/engine/TResumableDigest.h"
#include "hexview/engine/THexByteSource.h"

namespace {

using TBytes = std::vector<uint8_t>;

// The bytes of a vector as they are at each read, in small chunks, so that the model can
// change under the digest the way a document does.
class TVectorSource : public THexByteSource {
 public:
  explicit TVectorSource(const TBytes& Bytes, int64_t Chunk = 7) : FBytes(Bytes), FChunk(Chunk) {}
  int64_t Size() const override { return static_cast<int64_t>(FBytes.size()); }
  void Read(int64_t Pos, void* Dest, int64_t Count) const override {
    CheckSourceRange(Pos, Count, Size());
    if (Count > 0) std::memcpy(Dest, FBytes.data() + Pos, static_cast<size_t>(Count));
  }
  bool VisitChunks(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const override {
    CheckSourceRange(Pos, Count, Size());
    return VisitInChunks(FBytes.data(), Pos, Count, FChunk, Visitor);
  }

 private:
  const TBytes& FBytes;
  int64_t FChunk;
};

TBytes Pattern(size_t Size, uint32_t Seed) {
  std::mt19937 rng(Seed);
  TBytes bytes(Size);
  for (auto& b : bytes) b = static_cast<uint8_t>(rng());
  return bytes;
}

enum TEditKind { ekOverwrite, ekInsert, ekRemove };

// Edits Model as a document would and returns the position its change record names.
int64_t Edit(TBytes& Model, TEditKind Kind, int64_t Pos, int64_t Count) {
  const auto at = Model.begin() + Pos;
  switch (Kind) {
    case ekOverwrite:
      for (int64_t i = 0; i < Count; ++i) Model[static_cast<size_t>(Pos + i)] ^= 0x5A;
      break;
    case ekInsert:
      Model.insert(at, static_cast<size_t>(Count), uint8_t{0xC3});
      break;
    case ekRemove:
      Model.erase(at, at + Count);
      break;
  }
  return Pos;
}

void RunToEnd(TResumableDigest& Digest) {
  while (!Digest.Step(1)) {
  }
}

void ExpectDigestsOf(const TResumableDigest& Digest, const TBytes& Model) {
  const TDigestTexts oracle = TDigestPass::Of(Model.data(), Model.size());
  EXPECT_TRUE(Digest.Done());
  EXPECT_EQ(Digest.Texts().Crc32, oracle.Crc32);
  EXPECT_EQ(Digest.Texts().Md5, oracle.Md5);
}

TEST(ResumableDigest, AnEditAfterAFinishedPassReadsAgainFromTheLastKeptStateBeforeIt) {
  // States are kept every 64 bytes of a 1000-byte source: at 64, 128, .., 960.
  struct {
    const char* Name;
    TEditKind Kind;
    int64_t Pos, Count;
    int64_t ReadAgain;
  } const cases[] = {
      {"last byte", ekOverwrite, 999, 1, 1000 - 960},
      {"first byte", ekOverwrite, 0, 1, 1000},
      {"on a kept state", ekOverwrite, 64, 1, 1000 - 64},
      {"just before one", ekOverwrite, 63, 1, 1000},
      {"insert in the middle", ekInsert, 500, 10, 1010 - 448},
      {"remove near the end", ekRemove, 900, 100, 900 - 896},
      {"append at the end", ekInsert, 1000, 5, 5},
      {"remove everything", ekRemove, 0, 1000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TBytes model = Pattern(1000, 1);
    const TVectorSource source(model);
    TResumableDigest digest(64);
    digest.Start(source);
    RunToEnd(digest);
    ExpectDigestsOf(digest, model);
    EXPECT_EQ(digest.BytesRead(), 1000);

    digest.Changed(Edit(model, c.Kind, c.Pos, c.Count));
    EXPECT_FALSE(digest.Done());
    RunToEnd(digest);
    ExpectDigestsOf(digest, model);
    EXPECT_EQ(digest.BytesRead() - 1000, c.ReadAgain);
  }
}

TEST(ResumableDigest, APassUnderWayGoesBackOnlyForAChangeBeforeWhereItIs) {
  constexpr int64_t size = 200000, spacing = 4096;
  struct {
    const char* Name;
    int64_t ChangeAt;
    int64_t TotalRead;
  } const cases[] = {
      // One step reads 32 KiB; a change past that costs nothing more than the pass.
      {"ahead of the pass", 100000, size},
      {"where the pass stands", 32768, size},
      {"behind the pass", 10000, 32768 + size - 8192},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TBytes model = Pattern(size, 2);
    const TVectorSource source(model, 4096);
    TResumableDigest digest(spacing);
    digest.Start(source);
    EXPECT_FALSE(digest.Step(1));
    EXPECT_EQ(digest.Position(), 32768);
    EXPECT_EQ(digest.Percent(), 16);
    digest.Changed(Edit(model, ekOverwrite, c.ChangeAt, 3));
    RunToEnd(digest);
    ExpectDigestsOf(digest, model);
    EXPECT_EQ(digest.BytesRead(), c.TotalRead);
  }
}

TEST(ResumableDigest, KeptStatesStayFewAndAnEditReadsAtMostOneSpacingAgain) {
  TBytes model = Pattern(100000, 3);
  const TVectorSource source(model, 1000);
  TResumableDigest digest(64, 4);
  digest.Start(source);
  RunToEnd(digest);
  ExpectDigestsOf(digest, model);
  EXPECT_LE(digest.KeptCount(), 4u);
  EXPECT_GE(digest.KeptCount(), 2u);
  EXPECT_GE(digest.Spacing() * 5, 100000);
  const int64_t before = digest.BytesRead();
  digest.Changed(Edit(model, ekOverwrite, 99999, 1));
  RunToEnd(digest);
  ExpectDigestsOf(digest, model);
  EXPECT_LE(digest.BytesRead() - before, digest.Spacing());
}

TEST(ResumableDigest, EditsBetweenStepsOfAnySizeAlwaysEndInTheDigestsOfTheBytesThen) {
  std::mt19937 rng(4);
  TBytes model = Pattern(5000, 5);
  const TVectorSource source(model, 3);
  TResumableDigest digest(64, 8);
  digest.Start(source);
  EXPECT_TRUE(digest.Running());
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    if (rng() % 3 == 0) digest.Step(1);
    const auto kind = static_cast<TEditKind>(rng() % 3);
    const auto size = static_cast<int64_t>(model.size());
    const int64_t pos = static_cast<int64_t>(rng() % static_cast<uint32_t>(size + 1));
    const int64_t room = kind == ekInsert ? 40 : size - pos;
    const int64_t count =
        room == 0 ? 0 : static_cast<int64_t>(rng() % static_cast<uint32_t>(std::min<int64_t>(room, 40) + 1));
    digest.Changed(Edit(model, kind, pos, count));
    if (rng() % 4 == 0) {
      RunToEnd(digest);
      ExpectDigestsOf(digest, model);
    }
  }
  RunToEnd(digest);
  ExpectDigestsOf(digest, model);
  // No change at all: nothing to undo of what is known.
  const int64_t read = digest.BytesRead();
  digest.Changed(-1);
  EXPECT_TRUE(digest.Done());
  EXPECT_EQ(digest.BytesRead(), read);
}

}  // namespace
