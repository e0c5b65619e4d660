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
