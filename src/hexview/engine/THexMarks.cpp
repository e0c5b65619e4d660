/*
 * Keeps which bytes are marked as changed, as a sorted map from the start of each run to its
 * exclusive end, together with the numbered bookmarks. Runs are kept apart: AddRun joins any that
 * overlap or touch, so a lookup has to examine only one run. Changes to either part raise a shared
 * revision count.
 */
#include "hexview/engine/THexMarks.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "hexview/engine/EHexEditor.h"

namespace {

void CheckIndex(int Index) {
  if (Index < 0 || Index >= HexBookmarkCount) throw EHexEditor("Invalid bookmark index");
}

}  // namespace

bool THexMarks::IsChanged(int64_t Pos) const {
  // Finds the first run starting after Pos; only the one before it can contain Pos. The end is
  // exclusive, so a run from 4 to 8 does not cover 8.
  auto it = FRuns.upper_bound(Pos);
  if (it == FRuns.begin()) return false;
  --it;
  return Pos < it->second;
}

// Start must be below End, which the callers ensure. With runs 2 to 4 and 6 to 8, adding 4 to 6
// takes in both neighbours and leaves the single run 2 to 8.
void THexMarks::AddRun(int64_t Start, int64_t End) {
  // The first run that could touch [Start, End) is the one starting at or before Start.
  auto it = FRuns.upper_bound(Start);
  if (it != FRuns.begin() && std::prev(it)->second >= Start) {
    --it;
    Start = it->first;
  }
  while (it != FRuns.end() && it->first <= End) {
    End = std::max(End, it->second);
    it = FRuns.erase(it);
  }
  FRuns.emplace_hint(it, Start, End);
}

void THexMarks::SetChanged(int64_t Pos, bool Value) {
  // Leaving when nothing changes also guarantees the clearing branch below that a run containing
  // Pos exists.
  if (Pos < 0 || IsChanged(Pos) == Value) return;
  if (Value) {
    AddRun(Pos, Pos + 1);
  } else {
    auto it = std::prev(FRuns.upper_bound(Pos));
    // Copied out because the erase invalidates the iterator. Clearing 6 in a run from 4 to 10
    // leaves 4 to 6 and 7 to 10; an empty side is not stored.
    const int64_t start = it->first, end = it->second;
    FRuns.erase(it);
    if (start < Pos) FRuns.emplace(start, Pos);
    if (Pos + 1 < end) FRuns.emplace(Pos + 1, end);
  }
  ++FRevision;
}

std::vector<THexMarks::TRange> THexMarks::RangesFrom(int64_t From) const {
  std::vector<TRange> out;
  auto it = FRuns.upper_bound(From);
  // A run that began earlier but reaches past From is included, with its start cut to From by the
  // loop below.
  if (it != FRuns.begin() && std::prev(it)->second > From) --it;
  for (; it != FRuns.end(); ++it) out.push_back({std::max(it->first, From), it->second});
  return out;
}

void THexMarks::ClearChanges() {
  if (FRuns.empty()) return;
  FRuns.clear();
  ++FRevision;
}

void THexMarks::Truncate(int64_t Pos) {
  if (Pos <= 0) {
    ClearChanges();
    return;
  }
  if (End() <= Pos) return;
  auto it = FRuns.lower_bound(Pos);
  FRuns.erase(it, FRuns.end());
  // Only the last remaining run can still cross Pos, since runs do not overlap; it is shortened,
  // not dropped.
  if (!FRuns.empty() && FRuns.rbegin()->second > Pos) FRuns.rbegin()->second = Pos;
  ++FRevision;
}

void THexMarks::RestoreTail(const TTail& Tail) {
  // Marks made since the tail was saved are removed first, or they would survive beside the
  // restored ones. AddRun then rejoins a run that the cut had split at Tail.From.
  Truncate(Tail.From);
  for (const TRange& r : Tail.Marked) {
    if (r.Start < 0 || r.End <= r.Start) continue;
    AddRun(r.Start, r.End);
    ++FRevision;
  }
}

const THexBookmark& THexMarks::Bookmark(int Index) const {
  CheckIndex(Index);
  return FBookmarks[static_cast<size_t>(Index)];
}

void THexMarks::SetBookmarks(const THexBookmarks& Value) {
  if (FBookmarks == Value) return;
  FBookmarks = Value;
  ++FRevision;
}

void THexMarks::ToggleBookmark(int Index, int64_t Pos, bool InCharField) {
  CheckIndex(Index);
  THexBookmark& b = FBookmarks[static_cast<size_t>(Index)];
  const THexBookmark wanted{static_cast<decltype(b.Position)>(Pos), InCharField};
  // Only the same position in the same field clears the bookmark; anything else moves it there.
  b = b == wanted ? THexBookmark{} : wanted;
  ++FRevision;
}

// Moves the bookmarks at or after FromPos by Delta, then drops each one that falls outside the new
// size, including those before FromPos. With FromPos 10 and Delta -4, a bookmark at 12 goes to 8.
// The result can be true although nothing differs, as with a Delta of 0, so the revision relies on
// comparing with the copy.
bool THexMarks::Shift(int64_t FromPos, int64_t Delta, int64_t SizeAfter, bool EndAllowed) {
  if (FromPos < 0) return false;
  const THexBookmarks was = FBookmarks;
  bool any = false;
  for (THexBookmark& b : FBookmarks) {
    if (b.Position < 0) continue;
    int64_t moved = b.Position;
    if (moved >= FromPos) {
      // A bookmark may have been set anywhere; one that a shift would carry past any
      // position a document can have goes, rather than wrapping round.
      moved = Delta > 0 && moved > INT64_MAX - Delta ? -1 : moved + Delta;
      any = true;
    }
    if (moved < 0 || moved > SizeAfter || (moved == SizeAfter && !EndAllowed)) {
      b = THexBookmark{};
      any = true;
    } else {
      b.Position = moved;
    }
  }
  if (!(FBookmarks == was)) ++FRevision;
  return any;
}
