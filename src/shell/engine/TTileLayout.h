#pragma once
// Where the document windows go when the frame tiles them. Horizontal tiling stacks
// the windows one above the other, each as wide as the area; vertical tiling puts them
// side by side, each as high as the area. The strips share the area exactly: the
// pixels that do not divide evenly go to the first strips, one each.
#include <vector>

struct TTileRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const TTileRect&) const = default;
};

class TTileLayout {
 public:
  enum class TDirection { Horizontal, Vertical };

  // COUNT strips over an area of WIDTH by HEIGHT pixels; none for a count below 1 or
  // an empty area.
  static std::vector<TTileRect> Tile(int count, int width, int height, TDirection direction);
};
