#pragma once
// What of the view survives reading a file again that another program changed: the caret
// and the bookmarks stay where they are as long as the new bytes reach that far.
#include <cstdint>

#include "hexview/engine/THexBookmark.h"

// The caret on the new bytes: where it was when that byte exists, else on the last byte
// (0 for an empty document). AtEnd allows the position just past the last byte, as
// insert mode does.
int64_t CaretThatFits(int64_t Caret, int64_t Size, bool AtEnd);
// The bookmarks on bytes that still exist; the others are cleared.
THexBookmarks BookmarksThatFit(const THexBookmarks& Bookmarks, int64_t Size);
