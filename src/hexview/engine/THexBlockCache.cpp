#include "hexview/engine/THexBlockCache.h"

#include <algorithm>

#include "hexview/engine/EHexEditor.h"

THexBlockCache::THexBlockCache(size_t BlockSize, size_t MaxBlocks)
    : FBlockSize(std::max<size_t>(BlockSize, 1)), FMaxBlocks(std::max<size_t>(MaxBlocks, 1)) {}

const uint8_t* THexBlockCache::Block(int64_t Index, size_t& Length, const TFill& Fill) {
  if (auto found = FByIndex.find(Index); found != FByIndex.end()) {
    FBlocks.splice(FBlocks.begin(), FBlocks, found->second);
    Length = found->second->Length;
    return found->second->Bytes.get();
  }
  // The oldest block's memory is reused for the new one; it leaves the index before the
  // fill, so a failed read leaves nothing half-filled behind.
  std::unique_ptr<uint8_t[]> bytes;
  const bool reuse = FBlocks.size() >= FMaxBlocks;
  if (reuse) {
    FByIndex.erase(FBlocks.back().Index);
    bytes = std::move(FBlocks.back().Bytes);
    FBlocks.pop_back();
  } else {
    bytes = std::make_unique_for_overwrite<uint8_t[]>(FBlockSize);
  }
  const size_t length = Fill(Index, bytes.get());
  FBlocks.push_front(TBlock{Index, length, std::move(bytes)});
  FByIndex[Index] = FBlocks.begin();
  Length = length;
  return FBlocks.front().Bytes.get();
}

bool THexBlockCache::Visit(int64_t Pos, int64_t Count, const TFill& Fill, const THexChunkVisitor& Visitor) {
  const auto blockSize = static_cast<int64_t>(FBlockSize);
  while (Count > 0) {
    size_t length = 0;
    const uint8_t* block = Block(Pos / blockSize, length, Fill);
    const int64_t skip = Pos % blockSize;
    const int64_t n = std::min<int64_t>(Count, static_cast<int64_t>(length) - skip);
    // A block that ends before the range does would hand out nothing for ever.
    if (n <= 0) throw EHexEditor("Data position/length out of data bounds");
    if (!Visitor(block + skip, static_cast<size_t>(n))) return false;
    Pos += n;
    Count -= n;
  }
  return true;
}

void THexBlockCache::Clear() {
  FBlocks.clear();
  FByIndex.clear();
}

void THexBlockCache::Drop(int64_t Index) noexcept {
  const auto found = FByIndex.find(Index);
  if (found == FByIndex.end()) return;
  FBlocks.erase(found->second);
  FByIndex.erase(found);
}
