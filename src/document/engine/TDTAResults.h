#pragma once
// The hits of the last date-time scan: (offset, length) pairs in scan order, so the
// offsets never decrease.
#include <cstddef>
#include <cstdint>
#include <vector>

class TDTAResults {
 public:
  struct THit {
    int64_t Offset;
    int32_t Length;
  };

  void Append(int64_t Offset, int32_t Length) { FHits.push_back({Offset, Length}); }
  void Clear() { FHits.clear(); }
  bool Empty() const { return FHits.empty(); }
  const std::vector<THit>& Hits() const { return FHits; }

  // Whether a hit covers Pos, by a binary search over the offsets. Hits overlap, and the
  // search follows the offsets only: a position covered solely by an earlier hit that a
  // later one overlaps may be missed. Colouring accepts that for a search per cell.
  bool Covers(int64_t Pos) const;

 private:
  std::vector<THit> FHits;
};
