#include "shell/engine/FrameSize.h"

#include <algorithm>

namespace {

int Part(int Area, int Least) {
  return std::min(Area, std::max(Area * 4 / 5, Least));
}

}  // namespace

TFrameSize FirstFrameSize(int AreaWidth, int AreaHeight) {
  return {Part(AreaWidth, 1280), Part(AreaHeight, 800)};
}
