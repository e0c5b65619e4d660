/*
 * Finds the nearest differing byte after or before a position, in memory or in two sources. The
 * source versions read one block from each side and hand it to the memory versions, which skip
 * equal blocks with memcmp and look at single bytes only in a block that differs. Positions inside
 * a block are turned back into absolute ones by adding the block's start.
 */
#include "document/engine/CompareBytes.h"

#include <algorithm>
#include <vector>

int64_t NextDifference(const uint8_t* A, const uint8_t* B, int64_t Count, int64_t From) {
  From = std::max<int64_t>(From, 0);
  // Blocks of memcmp find the block holding the difference; the word scan finds the byte.
  constexpr int64_t block = 4096;
  for (int64_t at = From; at < Count; at += block) {
    const int64_t n = std::min(block, Count - at);
    if (std::memcmp(A + at, B + at, static_cast<size_t>(n)) == 0) continue;
    int64_t found = -1;
    // ForEachDifference cannot be stopped early, so the guard keeps the first position and ignores
    // the later ones in this block.
    ForEachDifference(A + at, B + at, n, [&](int64_t i) {
      if (found < 0) found = at + i;
    });
    return found;
  }
  return -1;
}

int64_t PreviousDifference(const uint8_t* A, const uint8_t* B, int64_t Count, int64_t From) {
  constexpr int64_t block = 4096;
  // end is exclusive. With Count 10000 and From 9000 the blocks are 4905 to 9000, 809 to 4904 and
  // 0 to 808. A negative From or a Count of zero skips the loop and gives -1.
  for (int64_t end = std::min(From, Count - 1) + 1; end > 0; end -= block) {
    const int64_t at = std::max<int64_t>(end - block, 0);
    if (std::memcmp(A + at, B + at, static_cast<size_t>(end - at)) == 0) continue;
    for (int64_t i = end - 1; i >= at; --i)
      if (A[i] != B[i]) return i;
  }
  return -1;
}

int64_t NextDifference(const THexByteSource& A, const THexByteSource& B, int64_t Count, int64_t From,
                       int64_t BlockSize) {
  // A block of zero or less would never advance the loop.
  const int64_t block = std::max<int64_t>(BlockSize, 1);
  std::vector<uint8_t> a(static_cast<size_t>(std::min(block, std::max<int64_t>(Count, 0)))), b(a.size());
  for (int64_t at = std::max<int64_t>(From, 0); at < Count; at += block) {
    const int64_t n = std::min(block, Count - at);
    A.Read(at, a.data(), n);
    B.Read(at, b.data(), n);
    const int64_t found = NextDifference(a.data(), b.data(), n, 0);
    if (found >= 0) return at + found;
  }
  return -1;
}

int64_t PreviousDifference(const THexByteSource& A, const THexByteSource& B, int64_t Count, int64_t From,
                           int64_t BlockSize) {
  const int64_t block = std::max<int64_t>(BlockSize, 1);
  std::vector<uint8_t> a(static_cast<size_t>(std::min(block, std::max<int64_t>(Count, 0)))), b(a.size());
  for (int64_t end = std::min(From, Count - 1) + 1; end > 0; end -= block) {
    const int64_t at = std::max<int64_t>(end - block, 0);
    A.Read(at, a.data(), end - at);
    B.Read(at, b.data(), end - at);
    // The last index of the block is the starting point, relative to at.
    const int64_t found = PreviousDifference(a.data(), b.data(), end - at, end - at - 1);
    if (found >= 0) return at + found;
  }
  return -1;
}
