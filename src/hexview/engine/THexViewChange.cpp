#include "hexview/engine/THexViewChange.h"

#include <algorithm>
#include <cstdint>

void THexViewChange::AddBytes(int64_t At, int64_t RemovedCount, int64_t AddedCount) {
  if (RemovedCount == 0 && AddedCount == 0) return;
  if (!DataChanged()) {
    From = At;
    Removed = RemovedCount;
    Added = AddedCount;
    return;
  }
  // In the coordinates between the two changes, the first one covers [From, From + Added)
  // and the second [At, At + RemovedCount). Their union, taken back through the first to
  // the old document and forward through the second to the new one, is the whole run.
  const int64_t start = std::min(From, At);
  const int64_t end = std::max(From + Added, At + RemovedCount);
  const int64_t oldEnd = end - Added + Removed;
  const int64_t newEnd = end + AddedCount - RemovedCount;
  From = start;
  Removed = oldEnd - start;
  Added = newEnd - start;
}

std::vector<THexViewChange::TSpan> THexViewChange::SelectionSpans() const {
  const bool had = CursorBefore.SelFirst >= 0 && CursorBefore.SelLast >= 0;
  const bool has = CursorAfter.SelFirst >= 0 && CursorAfter.SelLast >= 0;
  const TSpan was{CursorBefore.SelFirst, CursorBefore.SelLast};
  const TSpan now{CursorAfter.SelFirst, CursorAfter.SelLast};
  if (!had && !has) return {};
  if (!had) return {now};
  if (!has) return {was};
  if (was == now) return {};
  // Apart, each is all new or all gone; overlapping, only what lies between the old and the
  // new ends changed.
  if (was.Last < now.First || now.Last < was.First) return {was, now};
  std::vector<TSpan> spans;
  if (was.First != now.First)
    spans.push_back({std::min(was.First, now.First), std::max(was.First, now.First) - 1});
  if (was.Last != now.Last) spans.push_back({std::min(was.Last, now.Last), std::max(was.Last, now.Last)});
  return spans;
}
