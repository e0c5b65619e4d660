/*
 * Finds whether a position lies in a hit by halving the list on start offsets.
 */
#include "document/engine/TDTAResults.h"

bool TDTAResults::Covers(int64_t Pos) const {
  int64_t lo = 0, hi = static_cast<int64_t>(FHits.size()) - 1;
  while (lo <= hi) {
    const int64_t mid = (lo + hi) / 2;
    const THit& hit = FHits[static_cast<size_t>(mid)];
    // Summed in 64 bits, since int32 could overflow.
    if (hit.Offset <= Pos && Pos < int64_t(hit.Offset) + hit.Length) return true;
    if (Pos >= hit.Offset)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return false;
}
