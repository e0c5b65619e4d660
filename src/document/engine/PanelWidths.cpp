/*
 * Gives the inspector what the hex view leaves over, held between two bounds.
 */
#include "document/engine/PanelWidths.h"

#include <algorithm>

int FirstInspectorWidth(int Available, int Preferred, int HexNeeds) {
  // std::clamp needs its lower bound no greater than its upper, so a smaller Preferred serves as
  // both.
  const int floor = std::min(Preferred, InspectorMinimumWidth);
  return std::clamp(Available - HexNeeds, floor, Preferred);
}
