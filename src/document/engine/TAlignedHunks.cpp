/*
 * Answers position lookups from a sorted list of differences, with equal runs left out and implied
 * by the spaces between entries. Each lookup starts with the same binary search and then tests
 * whether the position falls inside the difference found or after it.
 */
#include "document/engine/TAlignedHunks.h"

#include <algorithm>

namespace {

TAlignSide Other(TAlignSide Side) {
  return Side == TAlignSide::A ? TAlignSide::B : TAlignSide::A;
}

}  // namespace

TAlignedHunks::TAlignedHunks(const std::vector<TAlignHunk>& Hunks) {
  for (const TAlignHunk& h : Hunks)
    if (h.Kind != TAlignKind::Equal) FDiffs.push_back(h);
}

// Needs the starts in ascending order on both sides. With differences at 5 and 9, position 7 gives
// index 0 and position 3 gives -1. When several start at the same position, the last of them is
// found.
int64_t TAlignedHunks::LastStartingAtOrBefore(TAlignSide Side, int64_t Pos) const {
  const auto after = std::upper_bound(FDiffs.begin(), FDiffs.end(), Pos,
                                      [Side](int64_t P, const TAlignHunk& h) { return P < Start(h, Side); });
  return static_cast<int64_t>(after - FDiffs.begin()) - 1;
}

TAlignKind TAlignedHunks::KindAt(TAlignSide Side, int64_t Pos) const {
  const int64_t d = LastStartingAtOrBefore(Side, Pos);
  if (d < 0) return TAlignKind::Equal;
  const TAlignHunk& h = FDiffs[static_cast<size_t>(d)];
  // A gap has length 0 on this side, so this test is true for it at every position and the byte
  // reads as Equal.
  if (Pos >= Start(h, Side) + Length(h, Side)) return TAlignKind::Equal;
  return h.Kind;
}

int64_t TAlignedHunks::DifferenceAt(TAlignSide Side, int64_t Pos) const {
  const int64_t d = LastStartingAtOrBefore(Side, Pos);
  if (d < 0) return -1;
  const TAlignHunk& h = FDiffs[static_cast<size_t>(d)];
  const int64_t start = Start(h, Side), length = Length(h, Side);
  // Unlike KindAt, this also finds a gap, but only at the exact position where it lies.
  return Pos < start + length || (length == 0 && Pos == start) ? d : -1;
}

int64_t TAlignedHunks::NextStart(TAlignSide Side, int64_t Pos) const {
  const auto next = static_cast<size_t>(LastStartingAtOrBefore(Side, Pos) + 1);
  return next < FDiffs.size() ? Start(FDiffs[next], Side) : -1;
}

int64_t TAlignedHunks::PreviousStart(TAlignSide Side, int64_t Pos) const {
  // Searching from Pos - 1 leaves out a difference that starts at Pos itself, so repeated calls
  // move backwards.
  const int64_t d = LastStartingAtOrBefore(Side, Pos - 1);
  return d < 0 ? -1 : Start(FDiffs[static_cast<size_t>(d)], Side);
}

int64_t TAlignedHunks::PartnerPosition(TAlignSide Side, int64_t Pos) const {
  const int64_t d = LastStartingAtOrBefore(Side, Pos);
  if (d < 0) return Pos;  // before the first difference both sides count alike
  const TAlignHunk& h = FDiffs[static_cast<size_t>(d)];
  const int64_t start = Start(h, Side), length = Length(h, Side);
  const int64_t otherStart = Start(h, Other(Side)), otherLength = Length(h, Other(Side));
  // Take 4 bytes at 100 against 2 bytes at 200: position 103 is 3 bytes in, is held to the
  // partner's last byte and gives 201. Position 110 lies 6 past the end and gives 200 + 2 + 6 =
  // 208 below.
  if (Pos < start + length) return otherStart + std::min(Pos - start, std::max<int64_t>(otherLength - 1, 0));
  return otherStart + otherLength + (Pos - start - length);
}
