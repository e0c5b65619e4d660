#include "hexview/engine/THexScrollMap.h"

#include <algorithm>

THexScrollMap::THexScrollMap(int64_t MaxPosition)
    : FMax(std::max<int64_t>(MaxPosition, 0)), FScale(FMax <= Limit ? 1 : (FMax + Limit - 1) / Limit) {}

int THexScrollMap::Maximum() const {
  return static_cast<int>((FMax + FScale - 1) / FScale);
}

int THexScrollMap::ToBar(int64_t Position) const {
  const int64_t clamped = std::clamp<int64_t>(Position, 0, FMax);
  // The last position is the bar's maximum even when the steps do not divide it.
  return clamped == FMax ? Maximum() : static_cast<int>(clamped / FScale);
}

int64_t THexScrollMap::FromBar(int Value) const {
  if (Value >= Maximum()) return FMax;
  return std::max(Value, 0) * FScale;
}

int THexScrollMap::BarStep(int64_t Rows) const {
  return static_cast<int>(std::clamp<int64_t>(Rows / FScale, 1, Limit));
}
