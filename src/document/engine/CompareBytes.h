#pragma once
// Byte-by-byte comparison of two equally long spans, eight bytes at a time: equal words are
// passed over with one test, so runs of equal bytes cost little.
#include <cstdint>
#include <cstring>

#include "hexview/engine/THexByteSource.h"

// Calls OnDifference(i) for each i in [0, Count) with A[i] != B[i], in increasing order.
template <typename TOnDifference>
void ForEachDifference(const uint8_t* A, const uint8_t* B, int64_t Count, TOnDifference&& OnDifference) {
  int64_t i = 0;
  for (; i + 8 <= Count; i += 8) {
    uint64_t a, b;
    std::memcpy(&a, A + i, 8);
    std::memcpy(&b, B + i, 8);
    uint64_t diff = a ^ b;
    while (diff != 0) {
      // Little-endian words: the lowest set bit belongs to the first differing byte.
      const int bit = __builtin_ctzll(diff);
      OnDifference(i + bit / 8);
      diff &= ~(uint64_t(0xFF) << (bit & ~7));
    }
  }
  for (; i < Count; ++i)
    if (A[i] != B[i]) OnDifference(i);
}

// The first position at or after From where the spans differ, or -1.
int64_t NextDifference(const uint8_t* A, const uint8_t* B, int64_t Count, int64_t From);
// The last position at or before From where the spans differ, or -1.
int64_t PreviousDifference(const uint8_t* A, const uint8_t* B, int64_t Count, int64_t From);

// The same over the first Count bytes of two sources, read BlockSize bytes at a time.
int64_t NextDifference(const THexByteSource& A, const THexByteSource& B, int64_t Count, int64_t From,
                       int64_t BlockSize = THexByteSource::DefaultChunkSize);
int64_t PreviousDifference(const THexByteSource& A, const THexByteSource& B, int64_t Count, int64_t From,
                           int64_t BlockSize = THexByteSource::DefaultChunkSize);
