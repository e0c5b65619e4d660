// The document's byte block: its contents survive every change of capacity, and a large
// block is placed so that the kernel can back it with huge pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "hexview/engine/THexMemoryStream.h"

namespace {

constexpr int64_t MiB = int64_t(1) << 20;

uint8_t PatternAt(int64_t Pos) {
  return static_cast<uint8_t>((Pos * 131 + Pos / 4096) & 0xFF);
}

TEST(MemoryStream, BytesSurviveGrowingAndShrinkingAcrossEveryBlockKind) {
  THexMemoryStream stream;
  int64_t filled = 0;  // bytes [0, filled) hold the pattern, the rest up to Size are zero
  // Heap to mapped, mapped growing, shrinking in place, back to the heap and up again.
  const int64_t sizes[] = {100, 3 * MiB + 7, 2 * MiB - 1, 2 * MiB, 41 * MiB + 3, 9 * MiB, 17, 0, 5 * MiB};
  for (int64_t size : sizes) {
    SCOPED_TRACE(size);
    const int64_t before = stream.Size();
    stream.SetSize(size);
    ASSERT_EQ(stream.Size(), size);
    if (size < filled) filled = size;
    const uint8_t* p = size > 0 ? stream.PointerAt(0, size) : nullptr;
    for (int64_t i = 0; i < filled; i += 997) ASSERT_EQ(p[i], PatternAt(i)) << i;
    if (filled > 0) {
      ASSERT_EQ(p[filled - 1], PatternAt(filled - 1));
    }
    for (int64_t i = std::max(filled, int64_t(0)); i < size; i += 4093) ASSERT_EQ(p[i], 0) << i;
    if (size > before) {
      uint8_t* w = stream.PointerAt(0, size);
      for (int64_t i = filled; i < size; ++i) w[i] = PatternAt(i);
      filled = size;
    }
  }
}

TEST(MemoryStream, GrowingOneByteAtATimeKeepsTheBytes) {
  THexMemoryStream stream;
  stream.SetSize(4 * MiB);
  for (int64_t i = 0; i < stream.Size(); ++i) stream.PointerAt(i, 1)[0] = PatternAt(i);
  stream.SetPosition(stream.Size());
  for (int i = 0; i < 3000; ++i) {
    const uint8_t b = PatternAt(stream.Size());
    stream.Write(&b, 1);
  }
  for (int64_t i = 0; i < stream.Size(); ++i) ASSERT_EQ(stream.PointerAt(i, 1)[0], PatternAt(i)) << i;
}

TEST(MemoryStream, LargeBlocksStartOnAHugePageBoundary) {
  THexMemoryStream stream;
  for (int64_t size : {2 * MiB, 33 * MiB + 1, 300 * MiB}) {
    stream.SetSizeUninitialised(size);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(stream.Memory()) % (2 * MiB), 0u) << size;
  }
  stream.EnsureCapacity(700 * MiB);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(stream.Memory()) % (2 * MiB), 0u);
  stream.Clear();
  EXPECT_EQ(stream.Memory(), nullptr);
}

}  // namespace
