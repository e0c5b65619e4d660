// The document's narrow read interface: Read copies a range, VisitChunks hands it out as chunks.
// Both must agree with the bytes put in, at every range, and refuse ranges outside.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DocumentTestSupport.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexEditView.h"

namespace {

using hexview_test::TBytes;

TEST(DocumentReadTest, ReadAndVisitGiveEveryRangeOfTheDocument) {
  TBytes data(3 << 20);  // more than one chunk
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 31 + (i >> 16));
  THexViewedDocument doc;
  hexview_test::Load(doc, data);
  const int64_t n = static_cast<int64_t>(data.size());
  const std::pair<int64_t, int64_t> ranges[] = {{0, 0}, {0, 1}, {n - 1, 1}, {5, (1 << 20) + 7},
                                                {0, n}, {n, 0}};
  for (const auto& [pos, count] : ranges) {
    SCOPED_TRACE(std::to_string(pos) + "+" + std::to_string(count));
    const TBytes want(data.begin() + pos, data.begin() + pos + count);
    TBytes read(static_cast<size_t>(count));
    doc.Read(pos, read.data(), count);
    EXPECT_EQ(want, read);
    TBytes visited;
    EXPECT_TRUE(doc.VisitChunks(pos, count, [&](const uint8_t* Data, size_t N) {
      visited.insert(visited.end(), Data, Data + N);
      return true;
    }));
    EXPECT_EQ(want, visited);
  }
  int calls = 0;
  EXPECT_FALSE(doc.VisitChunks(0, n, [&](const uint8_t*, size_t) { return ++calls < 2; }));
  EXPECT_EQ(2, calls);
}

TEST(DocumentReadTest, RangesOutsideTheDocumentAreRefused) {
  THexViewedDocument doc;
  hexview_test::Load(doc, TBytes{1, 2, 3});
  uint8_t out[4];
  EXPECT_THROW(doc.Read(2, out, 2), EHexEditor);
  EXPECT_THROW(doc.Read(-1, out, 1), EHexEditor);
  EXPECT_THROW(doc.VisitChunks(4, 0, [](const uint8_t*, size_t) { return true; }), EHexEditor);
  EXPECT_THROW(doc.Read(int64_t(1) << 40, out, 1), EHexEditor);
}

}  // namespace
