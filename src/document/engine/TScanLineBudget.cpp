#include "document/engine/TScanLineBudget.h"

#include <algorithm>

TScanLineBudget::TScanLineBudget(int64_t Limit) : FLimit(std::clamp(Limit, MinLimit, MaxLimit)) {}

bool TScanLineBudget::Take() {
  if (FKept < FLimit) {
    ++FKept;
    return true;
  }
  ++FDropped;
  return false;
}
