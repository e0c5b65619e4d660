// The document engines that walk a source chunk by chunk, each against its one-block form
// over the same bytes: with chunks and blocks of a few bytes, strings, date-time readings,
// differences and digests all straddle chunk edges, so a lost or doubled byte at an edge
// shows as a different answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "document/engine/CompareBytes.h"
#include "document/engine/TDateReadings.h"
#include "document/engine/TDateScanner.h"
#include "document/engine/TDigestPass.h"
#include "document/engine/TDisasmListing.h"
#include "document/engine/TInspectorWindow.h"
#include "document/engine/TStringScanner.h"
#include "document/engine/TX86Disassembler.h"
#include "hexview/engine/THexByteSource.h"

namespace {

using TBytes = std::vector<uint8_t>;
// Used as chunk sizes in some tests and block sizes in others. Size 1 puts an edge after every
// byte, and 7, 8 and 9 fall just short of, on and just past an eight-byte value. 4096 holds the
// small inputs in one piece but still splits the 70000 bytes of the digest test.
constexpr int64_t ChunkSizes[] = {1, 2, 3, 7, 8, 9, 4096};

// Text runs with breaks and stray bytes, so runs begin and end everywhere.
TBytes Mixed(std::mt19937& Rng, size_t Size) {
  TBytes bytes(Size);
  // About one byte in four is fully random. The rest come from six characters, the last being the
  // explicit zero, so the index stops short of the literal's own terminator.
  for (auto& b : bytes) b = static_cast<uint8_t>(Rng() % 4 == 0 ? Rng() % 256 : "ab: 0\0"[Rng() % 6]);
  return bytes;
}

std::vector<std::pair<int64_t, std::string>> Strings(const TStringScanOptions& Options, bool Wide,
                                                     const THexByteSource& Source) {
  // Each text is copied into a string, so the result doesn't depend on how long the scanner's view
  // stays valid.
  std::vector<std::pair<int64_t, std::string>> found;
  TStringScanner::ScanAll(Options, Wide, Source,
                          [&](int64_t Offset, std::string_view Text) { found.emplace_back(Offset, Text); },
                          {});
  return found;
}

TEST(ChunkEdges, StringScanFindsTheSameRunsWhateverTheChunks) {
  // The fixed seed gives the same data on every run, so the round number in a failure message is
  // enough to reproduce it.
  std::mt19937 rng(5);
  const TStringScanOptions options{2, 6, false};
  for (int round = 0; round < 40; ++round) {
    const TBytes data = Mixed(rng, 1 + rng() % 200);
    // The data is at most 200 bytes, so a chunk of 1 << 20 holds it all and serves as the
    // reference.
    const THexSpanSource whole(data.data(), static_cast<int64_t>(data.size()), 1 << 20);
    for (const bool wide : {false, true})
      for (const int64_t chunk : ChunkSizes) {
        const THexSpanSource pieces(data.data(), static_cast<int64_t>(data.size()), chunk);
        EXPECT_EQ(Strings(options, wide, pieces), Strings(options, wide, whole))
            << "round " << round << " wide " << wide << " chunk " << chunk;
      }
  }
}

TEST(ChunkEdges, StringScanReportsProgressAtEveryStepWhateverTheChunks) {
  // Chunks of 1000 bytes end away from the steps, so chunks are split at each step.
  std::mt19937 rng(9);
  // The ten extra bytes put the third step boundary inside the data, with a short tail after it.
  const TBytes data = Mixed(rng, 3 * ScanProgressStep + 10);
  const THexSpanSource source(data.data(), static_cast<int64_t>(data.size()), 1000);
  std::vector<int64_t> calls;
  std::vector<std::pair<int64_t, std::string>> found;
  EXPECT_TRUE(TStringScanner::ScanAll(
      {2, 6, false}, false, source,
      [&](int64_t Offset, std::string_view Text) { found.emplace_back(Offset, Text); },
      [&](int64_t Pos) {
        calls.push_back(Pos);
        return true;
      }));
  // Progress starts at 0 and comes at exact multiples of the step, although 1000-byte chunks end
  // elsewhere. The ten-byte tail adds no closing call.
  EXPECT_EQ(calls, (std::vector<int64_t>{0, ScanProgressStep, 2 * ScanProgressStep, 3 * ScanProgressStep}));
  const THexSpanSource whole(data.data(), static_cast<int64_t>(data.size()), 1 << 20);
  // Strings passes no progress callback, so this also shows that splitting chunks at the steps
  // leaves the runs unchanged.
  EXPECT_EQ(found, Strings({2, 6, false}, false, whole));
}

TEST(ChunkEdges, DateScanFindsAReadingAcrossEveryBlockEdge) {
  // The stamp below lies one day before this date, so the scan has to accept a near date, not just
  // an equal one.
  const int64_t search = *TDateReadings::Encode(2024, 6, 1);
  // 2024-05-31 as an OLE date (a double of 45443 days, little-endian) placed at every
  // offset of a short run: all eight bytes matter, the last one most.
  const uint8_t stamp[8] = {0, 0, 0, 0, 0x60, 0x30, 0xE6, 0x40};
  // Offsets run from 0 to 16, where the stamp ends on the last byte. With blocks of 8, only
  // offsets 0, 8 and 16 keep it within one block.
  for (size_t at = 0; at + 8 <= 24; ++at) {
    TBytes data(24, 0xFF);
    std::copy(stamp, stamp + 8, data.begin() + static_cast<std::ptrdiff_t>(at));
    const THexSpanSource source(data.data(), 24);
    // The source is the same for every call. Here the block size given to ScanAll sets the edges.
    const auto hits = [&](int64_t Block) {
      std::vector<std::pair<int64_t, int>> found;
      TDateScanner(search, 3, false)
          .ScanAll(
              source, [&](const TDateHit& Hit) { found.emplace_back(Hit.Offset, Hit.Kind); }, {}, Block);
      return found;
    };
    const auto oneBlock = hits(1 << 20);
    // Without this, two empty lists would compare equal and the test would pass having found
    // nothing.
    ASSERT_FALSE(oneBlock.empty()) << at;
    for (const int64_t block : ChunkSizes)
      EXPECT_EQ(hits(block), oneBlock) << "at " << at << " block " << block;
  }
}

TEST(ChunkEdges, DifferencesAreFoundAcrossBlockEdges) {
  std::mt19937 rng(11);
  for (int round = 0; round < 30; ++round) {
    const size_t size = 1 + rng() % 50;
    TBytes a(size), b;
    for (auto& x : a) x = static_cast<uint8_t>(rng());
    b = a;
    // Makes zero to three flips. Each changes its byte, but two on the same index cancel out, so
    // equal inputs occur as well.
    for (int n = static_cast<int>(rng() % 4); n > 0; --n) b[rng() % size] ^= 0x10;
    const THexSpanSource sa(a.data(), static_cast<int64_t>(size)), sb(b.data(), static_cast<int64_t>(size));
    const auto count = static_cast<int64_t>(size);
    // Starts one before the first byte and ends one past the last, so both forms must also agree
    // on starts outside the data.
    for (int64_t from = -1; from <= count; ++from)
      for (const int64_t block : ChunkSizes) {
        EXPECT_EQ(NextDifference(sa, sb, count, from, block), NextDifference(a.data(), b.data(), count, from))
            << "round " << round << " from " << from << " block " << block;
        EXPECT_EQ(PreviousDifference(sa, sb, count, from, block),
                  PreviousDifference(a.data(), b.data(), count, from))
            << "round " << round << " from " << from << " block " << block;
      }
  }
}

TEST(ChunkEdges, DigestsInTinyChunksEqualTheOneShotDigest) {
  std::mt19937 rng(3);
  TBytes data(70000);
  for (auto& x : data) x = static_cast<uint8_t>(rng());
  // The ranges are the whole data, all but the first and last byte, a single byte, and nothing at
  // all.
  for (const auto& [pos, count] :
       std::vector<std::pair<int64_t, int64_t>>{{0, 70000}, {1, 69998}, {333, 1}, {5, 0}}) {
    const TDigestTexts oneShot = TDigestPass::Of(data.data() + pos, static_cast<size_t>(count));
    for (const int64_t chunk : ChunkSizes) {
      const THexSpanSource source(data.data(), 70000, chunk);
      TDigestPass pass;
      pass.Start(source, pos, count);
      // Counts only the calls that return false, so the finishing call is left out.
      int steps = 0;
      while (!pass.Step(1)) ++steps;
      EXPECT_EQ(pass.Texts().Crc32, oneShot.Crc32) << pos << "+" << count << " chunk " << chunk;
      EXPECT_EQ(pass.Texts().Md5, oneShot.Md5) << pos << "+" << count << " chunk " << chunk;
      // Each step covers 32 KB whatever the chunk size, even with one-byte chunks. For 70000
      // bytes, 69999 / 32768 gives 2 unfinished steps, and the third call finishes. Ranges of one
      // byte or none finish on the first call.
      EXPECT_EQ(steps, count > 0 ? (count - 1) / (32 << 10) : 0);
    }
  }
}

TEST(ChunkEdges, InspectorAndListingReadOnlyWhatTheyNeedWithTheSameResult) {
  TBytes data(40);
  // 0x90 to 0x92 are all one-byte x86 instructions, so decoding can start at any offset.
  // Neighbouring bytes differ, so a read that is off by one gives a different result.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0x90 + i % 3);
  const THexSpanSource source(data.data(), 40, 3);
  // Covers a position before the data, the first and last bytes, and one past the end.
  for (const int64_t pos : {-1, 0, 20, 30, 39, 40})
    EXPECT_EQ(TInspectorWindow::Read(source, pos).Bytes, TInspectorWindow::Read(data.data(), 40, pos).Bytes)
        << pos;

  const TX86Disassembler disassembler(false);
  std::vector<std::string> fromSource, fromSpan;
  TDisasmListing::ListAll(disassembler, source, 5, false,
                          [&](std::string_view L) { fromSource.emplace_back(L); }, {});
  // The span starts at byte 5 and holds the remaining 35 bytes. The 5 is passed again as the
  // position, so that the lines can match those listed from the source.
  TDisasmListing::ListAll(disassembler, data.data() + 5, 35, 5, false,
                          [&](std::string_view L) { fromSpan.emplace_back(L); }, {});
  EXPECT_EQ(fromSource, fromSpan);
  // Rules out a match between two empty or cut-off listings; the 35 bytes hold 35 instructions.
  EXPECT_GT(fromSource.size(), 10u);
}

}  // namespace
