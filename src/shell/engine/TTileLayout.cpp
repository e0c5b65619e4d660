/*
 * Cuts the area along one axis into strips whose whole-pixel sizes add up to its length.
 */
#include "shell/engine/TTileLayout.h"

std::vector<TTileRect> TTileLayout::Tile(int count, int width, int height, TDirection direction) {
  std::vector<TTileRect> rects;
  if (count < 1 || width <= 0 || height <= 0) return rects;
  const bool stacked = direction == TDirection::Horizontal;
  const int length = stacked ? height : width;
  const int share = length / count;
  const int extra = length % count;
  int at = 0;
  rects.reserve(count);
  for (int i = 0; i < count; ++i) {
    // A length of 11 for 3 strips gives sizes 4, 4, 3 at 0, 4, 8.
    const int size = share + (i < extra ? 1 : 0);
    rects.push_back(stacked ? TTileRect{0, at, width, size} : TTileRect{at, 0, size, height});
    at += size;
  }
  return rects;
}
