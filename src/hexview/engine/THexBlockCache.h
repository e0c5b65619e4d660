#pragma once
// A bounded cache of equal-sized blocks of a file, the least recently used one dropped when
// a new block needs room. It holds at most MaxBlocks blocks whatever is read, so reading a
// file of any size costs the same memory. Not shared between threads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

#include "hexview/engine/THexChunkVisitor.h"

class THexBlockCache {
 public:
  // Fills Dest with the block at Index and returns its length (the last block may be short).
  using TFill = std::function<size_t(int64_t Index, uint8_t* Dest)>;

  THexBlockCache(size_t BlockSize, size_t MaxBlocks);
  size_t BlockSize() const { return FBlockSize; }
  size_t BlockCount() const { return FBlocks.size(); }
  // The block at Index, read through Fill when it is not held; valid until the next call.
  // What Fill throws passes on; the cache then holds one block fewer, none half-filled.
  const uint8_t* Block(int64_t Index, size_t& Length, const TFill& Fill);
  // Hands the bytes Pos .. Pos+Count-1 of the blocks Fill reads to Visitor, a block's part at
  // a time; false when the visitor stopped. The range must lie within what Fill delivers.
  bool Visit(int64_t Pos, int64_t Count, const TFill& Fill, const THexChunkVisitor& Visitor);
  void Clear();
  // Forgets the block at Index, if held: its bytes are not what Fill would deliver now.
  void Drop(int64_t Index) noexcept;

 private:
  struct TBlock {
    int64_t Index;
    size_t Length;
    std::unique_ptr<uint8_t[]> Bytes;
  };
  size_t FBlockSize;
  size_t FMaxBlocks;
  std::list<TBlock> FBlocks;  // most recently used first
  std::unordered_map<int64_t, std::list<TBlock>::iterator> FByIndex;
};
