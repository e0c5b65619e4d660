/*
 * Copies bytes out of a memory block, throwing instead of delivering a short read.
 */
#include "document/engine/TByteSource.h"

#include <cstring>
#include <stdexcept>

void TMemoryByteSource::Read(int64_t Pos, uint8_t* Dest, size_t Count) const {
  // Subtracting from FSize avoids the overflow Pos + Count could hit.
  if (Pos < 0 || Pos > FSize || static_cast<int64_t>(Count) > FSize - Pos)
    throw std::out_of_range("read past the end of a memory block");
  if (Count > 0) std::memcpy(Dest, FData + Pos, Count);
}
