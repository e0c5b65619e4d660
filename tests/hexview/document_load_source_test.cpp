// A document made the whole of a source read on demand (a device, say): nothing is read
// when it is shown, only what is asked for afterwards, and it starts as a fresh load does.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexStoreSource.h"

namespace {

// A large run of bytes that says how many it was asked for.
class TCountingSource : public THexStoreSource {
 public:
  explicit TCountingSource(int64_t Size) : FSize(Size) {}
  int64_t Size() const override { return FSize; }
  bool Visit(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const override {
    std::vector<uint8_t> chunk(static_cast<size_t>(Count));
    for (int64_t i = 0; i < Count; ++i) chunk[static_cast<size_t>(i)] = static_cast<uint8_t>((Pos + i) % 251);
    Read += Count;
    return Visitor(chunk.data(), chunk.size());
  }
  mutable int64_t Read = 0;

 private:
  int64_t FSize;
};

TEST(DocumentLoadSource, ShowsTheSourceReadingOnlyWhatIsAskedForAndStartsAfresh) {
  THexViewedDocument doc;
  doc.LoadFromSource(std::make_shared<TCountingSource>(100));
  const uint8_t value = 7;
  doc.ChangeBytes(5, &value, 1);
  ASSERT_TRUE(doc.Modified());
  ASSERT_TRUE(doc.CanUndo());
  int changes = 0;
  doc.OnViewChange = [&](const THexViewChange& Change) {
    ++changes;
    EXPECT_EQ(Change.From, 0);
    EXPECT_EQ(Change.Removed, 100);
  };

  auto source = std::make_shared<TCountingSource>(int64_t{1} << 30);
  const TCountingSource& counted = *source;
  doc.LoadFromSource(source);
  source.reset();
  EXPECT_EQ(counted.Read, 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(doc.Size(), int64_t{1} << 30);
  EXPECT_FALSE(doc.Modified());
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_EQ(doc.CaretPos(), 0);
  EXPECT_FALSE(doc.IsChanged(5));
  EXPECT_EQ(doc.ReadByte(1000000), static_cast<uint8_t>(1000000 % 251));
  EXPECT_LE(counted.Read, int64_t{1} << 20);
}

}  // namespace
