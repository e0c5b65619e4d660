/*
 * Serves bytes held in memory to a visitor in bounded chunks.
 */
#include "hexview/engine/THexMemorySource.h"

#include <algorithm>
#include <utility>

// A MaxChunk of 0 becomes 1, or Visit could loop forever on empty chunks.
THexMemorySource::THexMemorySource(std::vector<uint8_t> Bytes, size_t MaxChunk)
    : FBytes(std::move(Bytes)), FMaxChunk(std::max<size_t>(MaxChunk, 1)) {}

bool THexMemorySource::Visit(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const {
  while (Count > 0) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(Count, static_cast<int64_t>(FMaxChunk)));
    if (!Visitor(FBytes.data() + Pos, n)) return false;
    Pos += static_cast<int64_t>(n);
    Count -= static_cast<int64_t>(n);
  }
  return true;
}
