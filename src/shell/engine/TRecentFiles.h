#pragma once
// The recent-files list: at most Capacity paths, the newest first, each path once.
#include <cstddef>
#include <string>
#include <vector>

class TRecentFiles {
 public:
  static constexpr size_t Capacity = 10;

  // Puts PATH at the top. A path already in the list moves to the top instead of
  // appearing twice; the oldest entry falls off when the list is full. An empty path
  // is ignored.
  void Add(const std::string& path);

  // Replaces the list with stored entries, oldest last. Entries that cannot be paths
  // (empty) and repeats are skipped and the list is cut at Capacity, so a damaged
  // store never yields a longer or repeated list.
  void Assign(const std::vector<std::string>& stored);

  const std::vector<std::string>& Items() const { return FItems; }

  // The menu caption of entry INDEX (0-based): its number from 1, a space, the path.
  static std::string Caption(size_t index, const std::string& path);

 private:
  std::vector<std::string> FItems;
};
