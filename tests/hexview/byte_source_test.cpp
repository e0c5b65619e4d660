// The narrow read interface: a read or a visit of any range hands out exactly the bytes of
// that range, in order, whatever the chunk size; ranges outside the bytes are refused
// before anything is handed out; a visitor can stop a visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "DocumentTestSupport.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexByteSource.h"
#include "hexview/engine/THexEditView.h"

namespace {

using hexview_test::TBytes;

// Multiples of 7 repeat modulo 256 every 256 bytes, so the i / 256 term shifts each such stretch
// by one: byte 0 is 0 and byte 256 is 1. A read that lands a whole stretch off therefore shows up
// as wrong bytes.
TBytes Pattern(size_t Size) {
  TBytes bytes(Size);
  for (size_t i = 0; i < Size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
  return bytes;
}

// What a visit hands out, chunk by chunk.
std::vector<TBytes> Visit(const THexByteSource& Source, int64_t Pos, int64_t Count) {
  std::vector<TBytes> chunks;
  Source.VisitChunks(Pos, Count, [&](const uint8_t* Data, size_t N) {
    chunks.emplace_back(Data, Data + N);
    return true;
  });
  return chunks;
}

void ExpectSameBytes(const THexByteSource& Source, const TBytes& Bytes, int64_t ChunkSize) {
  struct TRange {
    int64_t Pos, Count;
  };
  const int64_t size = static_cast<int64_t>(Bytes.size());
  // With 1000 bytes and chunk size 999, the range 998+2 straddles the chunk edge, while 999+999 is
  // cut to 999+1. With chunk size 4096 both edge ranges shrink to 1000+0.
  for (TRange r : {TRange{0, size}, TRange{0, 0}, TRange{size, 0}, TRange{1, size - 1},
                   TRange{ChunkSize - 1, 2}, TRange{ChunkSize, ChunkSize}, TRange{size - 1, 1}}) {
    // Ranges around the first chunk edge, cut to the bytes there are.
    r.Pos = std::min(r.Pos, size);
    // Pos has to be cut first; otherwise size - Pos could be negative and the vectors below would
    // get a bad length.
    r.Count = std::min(r.Count, size - r.Pos);
    const TBytes want(Bytes.begin() + r.Pos, Bytes.begin() + r.Pos + r.Count);
    TBytes read(static_cast<size_t>(r.Count));
    Source.Read(r.Pos, read.data(), r.Count);
    EXPECT_EQ(read, want) << r.Pos << "+" << r.Count;
    TBytes joined;
    for (const TBytes& chunk : Visit(Source, r.Pos, r.Count)) {
      // An empty chunk is a failure, so a range of zero bytes may not call the visitor at all.
      EXPECT_FALSE(chunk.empty());
      EXPECT_LE(static_cast<int64_t>(chunk.size()), ChunkSize);
      joined.insert(joined.end(), chunk.begin(), chunk.end());
    }
    EXPECT_EQ(joined, want) << r.Pos << "+" << r.Count << " chunk " << ChunkSize;
  }
}

void ExpectRefusesOutside(const THexByteSource& Source) {
  const int64_t size = Source.Size();
  uint8_t sink[4]{};
  int visited = 0;
  // The visitor would let the visit run on, so the count staying at 0 shows that the range is
  // checked as a whole: even size-1+2, whose first byte exists, hands out nothing.
  const THexChunkVisitor count = [&](const uint8_t*, size_t) { return ++visited > 0; };
  // The two ranges with INT64_MAX would overflow if position and count were simply added. They
  // also dwarf the 4-byte sink, so Read has to throw before it writes.
  for (const auto& [pos, n] : std::vector<std::pair<int64_t, int64_t>>{
           {-1, 1}, {size, 1}, {size - 1, 2}, {0, -1}, {INT64_MAX, 2}, {1, INT64_MAX}}) {
    EXPECT_THROW(Source.Read(pos, sink, n), EHexEditor) << pos << "+" << n;
    EXPECT_THROW(Source.VisitChunks(pos, n, count), EHexEditor) << pos << "+" << n;
  }
  EXPECT_EQ(visited, 0);
}

TEST(ByteSource, SpanReadsAndVisitsEveryRangeWhateverTheChunkSize) {
  const TBytes bytes = Pattern(1000);
  for (const int64_t chunk : {1, 3, 64, 999, 1000, 4096}) {
    const THexSpanSource source(bytes.data(), 1000, chunk);
    ExpectSameBytes(source, bytes, chunk);
    ExpectRefusesOutside(source);
  }
}

TEST(ByteSource, DocumentReadsAndVisitsEveryRangeWhateverTheChunkSize) {
  const TBytes bytes = Pattern(1000);
  THexViewedDocument doc;
  hexview_test::Load(doc, bytes);
  EXPECT_EQ(doc.Size(), 1000);
  // The chunk size changes on one loaded document, without a reload in between.
  for (const int64_t chunk : {1, 7, 512, 1000, 1 << 20}) {
    doc.SetChunkSize(chunk);
    ExpectSameBytes(doc, bytes, chunk);
    ExpectRefusesOutside(doc);
  }
}

TEST(ByteSource, VisitorStopsTheVisit) {
  const TBytes bytes = Pattern(100);
  const THexSpanSource source(bytes.data(), 100, 10);
  int chunks = 0;
  // The third call returns false, so seven of the ten chunks are never handed out, and the visit
  // itself returns false to tell a stop from a full run.
  EXPECT_FALSE(source.VisitChunks(0, 100, [&](const uint8_t*, size_t) { return ++chunks < 3; }));
  EXPECT_EQ(chunks, 3);
  EXPECT_TRUE(source.VisitChunks(0, 100, [](const uint8_t*, size_t) { return true; }));
}

}  // namespace
