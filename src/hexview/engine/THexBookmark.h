#pragma once
// One of the ten bookmarks of a document: a byte position and the field it was set in.
#include <array>
#include <cstdint>

struct THexBookmark {
  int64_t Position = -1;  // -1: unset
  bool InCharField = false;
  bool operator==(const THexBookmark&) const = default;
};

constexpr int HexBookmarkCount = 10;
using THexBookmarks = std::array<THexBookmark, HexBookmarkCount>;
