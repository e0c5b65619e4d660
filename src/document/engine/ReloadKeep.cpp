/*
 * Fits a caret and bookmarks to a document's new size.
 */
#include "document/engine/ReloadKeep.h"

#include <algorithm>

int64_t CaretThatFits(int64_t Caret, int64_t Size, bool AtEnd) {
  const int64_t last = AtEnd ? Size : Size - 1;
  // An empty document makes last -1; raising it to 0 keeps the clamp's bounds in order.
  return std::clamp<int64_t>(Caret, 0, std::max<int64_t>(last, 0));
}

THexBookmarks BookmarksThatFit(const THexBookmarks& Bookmarks, int64_t Size) {
  // Works on a copy, where a cleared mark keeps its slot.
  THexBookmarks out = Bookmarks;
  for (THexBookmark& mark : out)
    if (mark.Position >= Size) mark = THexBookmark{};
  return out;
}
