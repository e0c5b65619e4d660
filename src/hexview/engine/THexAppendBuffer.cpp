/*
 * Stores appended bytes in equal blocks that stay put once allocated. FSize alone fixes where the
 * next byte goes: divided by the block size it gives the block, and the remainder the offset
 * within it. Append and Visit cut their ranges at the same block borders.
 */
#include "hexview/engine/THexAppendBuffer.h"

#include <algorithm>
#include <cstring>

THexAppendBuffer::THexAppendBuffer(size_t BlockSize) : FBlockSize(std::max<size_t>(BlockSize, 1)) {}

void THexAppendBuffer::Reserve(int64_t Count) {
  const auto block = static_cast<int64_t>(FBlockSize);
  // Rounded up to whole blocks: with blocks of 4, FSize 6 and Count 3 need 3.
  const int64_t needed = (FSize + Count + block - 1) / block;
  if (needed > static_cast<int64_t>(FBlocks.size())) FBlocks.reserve(static_cast<size_t>(needed));
  while (static_cast<int64_t>(FBlocks.size()) < needed)
    FBlocks.push_back(std::make_unique_for_overwrite<uint8_t[]>(FBlockSize));
}

int64_t THexAppendBuffer::Append(const uint8_t* Bytes, int64_t Count) {
  Reserve(Count);  // every allocation before the first byte is copied
  const int64_t start = FSize;
  const auto block = static_cast<int64_t>(FBlockSize);
  while (Count > 0) {
    const int64_t skip = FSize % block;
    const int64_t n = std::min(Count, block - skip);
    std::memcpy(FBlocks[static_cast<size_t>(FSize / block)].get() + skip, Bytes, static_cast<size_t>(n));
    Bytes += n;
    FSize += n;
    Count -= n;
  }
  return start;
}

// The range must lie within the appended bytes; it is not checked here.
bool THexAppendBuffer::Visit(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const {
  const auto block = static_cast<int64_t>(FBlockSize);
  while (Count > 0) {
    const int64_t skip = Pos % block;
    const int64_t n = std::min(Count, block - skip);
    if (!Visitor(FBlocks[static_cast<size_t>(Pos / block)].get() + skip, static_cast<size_t>(n)))
      return false;
    Pos += n;
    Count -= n;
  }
  return true;
}

// Frees the blocks, so pointers handed out by Visit end here.
void THexAppendBuffer::Clear() {
  FBlocks.clear();
  FSize = 0;
}
