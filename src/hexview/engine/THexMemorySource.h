#pragma once
// A source held whole in memory: streams, dumps and documents made from bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hexview/engine/THexStoreSource.h"

class THexMemorySource : public THexStoreSource {
 public:
  // MaxChunk bounds the chunks Visit hands out (tests make it tiny to cross every edge).
  explicit THexMemorySource(std::vector<uint8_t> Bytes, size_t MaxChunk = size_t(1) << 20);
  int64_t Size() const override { return static_cast<int64_t>(FBytes.size()); }
  bool Visit(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const override;

 private:
  std::vector<uint8_t> FBytes;
  size_t FMaxChunk;
};
