#pragma once
// A window onto a byte source for a reader that moves mostly forward: ranges are served from
// one buffer that is refilled a block at a time, so many small reads cost few source reads.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/engine/TByteSource.h"

class TSourceWindow {
 public:
  static constexpr size_t Capacity = size_t(4) << 20;

  explicit TSourceWindow(const TByteSource& Source) : FSource(Source) {}

  int64_t Size() const { return FSource.Size(); }
  // Bytes [Pos, Pos + Count) of the source (Count at most Capacity), valid until the next
  // call. A reader walking backwards passes Backward so the block refilled ends at the range.
  const uint8_t* At(int64_t Pos, size_t Count, bool Backward = false);

 private:
  const TByteSource& FSource;
  std::vector<uint8_t> FBuffer;
  int64_t FPos = 0;    // source position of FBuffer[0]
  size_t FLength = 0;  // bytes of FBuffer that hold the source
};
