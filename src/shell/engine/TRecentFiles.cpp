/*
 * Add edits the list in place and Assign rebuilds it from storage; both keep it unique and capped.
 */
#include "shell/engine/TRecentFiles.h"

#include <algorithm>

void TRecentFiles::Add(const std::string& path) {
  if (path.empty()) return;
  // Erasing first means that re-adding a path to a full list pushes no other entry out.
  std::erase(FItems, path);
  FItems.insert(FItems.begin(), path);
  if (FItems.size() > Capacity) FItems.resize(Capacity);
}

void TRecentFiles::Assign(const std::vector<std::string>& stored) {
  FItems.clear();
  for (const auto& path : stored) {
    if (FItems.size() == Capacity) break;
    if (path.empty() || std::find(FItems.begin(), FItems.end(), path) != FItems.end()) continue;
    FItems.push_back(path);
  }
}

std::string TRecentFiles::Caption(size_t index, const std::string& path) {
  return std::to_string(index + 1) + " " + path;
}
