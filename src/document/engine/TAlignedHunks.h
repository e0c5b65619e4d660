#pragma once
// The differences of an aligned comparison as each of the two windows looks them up: what
// the byte at a position is (equal, changed, or the side's own half of a deletion or an
// insertion), which difference holds it, where the next and previous differences start,
// and which position of the partner lines up with it. Side A is the first input, B the
// second; an insertion has no bytes in A (it is a gap before its position there) and a
// deletion none in B.
#include <cstdint>
#include <vector>

#include "document/engine/THunkBuilder.h"

enum class TAlignSide : uint8_t { A, B };

class TAlignedHunks {
 public:
  TAlignedHunks() = default;
  // Keeps the hunks that are not equal (they are in order on both sides).
  explicit TAlignedHunks(const std::vector<TAlignHunk>& Hunks);

  const std::vector<TAlignHunk>& Differences() const { return FDiffs; }
  bool Empty() const { return FDiffs.empty(); }

  // Equal, Changed, or Deleted (side A) / Inserted (side B) for the byte at Pos.
  TAlignKind KindAt(TAlignSide Side, int64_t Pos) const;
  // The index of the difference whose bytes on Side hold Pos, or that is a gap just before
  // Pos there; -1 when none.
  int64_t DifferenceAt(TAlignSide Side, int64_t Pos) const;
  // Where on Side the first difference starting after Pos starts, or the last starting
  // before Pos; -1 when there is none.
  int64_t NextStart(TAlignSide Side, int64_t Pos) const;
  int64_t PreviousStart(TAlignSide Side, int64_t Pos) const;
  // The position of the other side that lines up with Pos: the same distance into an equal
  // run, or into a difference (its last byte at most; its start when it has none there).
  int64_t PartnerPosition(TAlignSide Side, int64_t Pos) const;

  static int64_t Start(const TAlignHunk& Hunk, TAlignSide Side) {
    return Side == TAlignSide::A ? Hunk.PosA : Hunk.PosB;
  }
  static int64_t Length(const TAlignHunk& Hunk, TAlignSide Side) {
    return Side == TAlignSide::A ? Hunk.LengthA : Hunk.LengthB;
  }

 private:
  // The index of the last difference starting at or before Pos on Side, or -1.
  int64_t LastStartingAtOrBefore(TAlignSide Side, int64_t Pos) const;

  std::vector<TAlignHunk> FDiffs;
};
