#pragma once
// The size the frame opens at on a screen whose free area is AreaWidth by AreaHeight:
// four fifths of it on a large screen, but at least 1280 by 800 (the whole area when it is
// smaller), so that on a small screen the inspector, a whole row of the hex view and the
// calculator fit side by side.
struct TFrameSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const TFrameSize&) const = default;
};

TFrameSize FirstFrameSize(int AreaWidth, int AreaHeight);
