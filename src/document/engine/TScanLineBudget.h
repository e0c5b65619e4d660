#pragma once
// How many result lines one scan keeps for the notepad. A scan over a large or random file
// can find millions of hits; every kept line costs memory twice (the text, then the
// notepad's layout of it), so past the limit a hit is only counted and the notepad is told
// how many more were found. The limit is a setting; the command line streams its lines and
// keeps none, so it needs no budget.
#include <cstdint>

class TScanLineBudget {
 public:
  // Enough to read through, few enough that the notepad stays responsive.
  static constexpr int64_t DefaultLimit = 100'000;
  static constexpr int64_t MinLimit = 100;
  static constexpr int64_t MaxLimit = 10'000'000;

  // A limit outside MinLimit..MaxLimit is taken as the nearest of the two.
  explicit TScanLineBudget(int64_t Limit = DefaultLimit);

  // Counts one more line; true while it may still be kept.
  bool Take();
  int64_t Limit() const { return FLimit; }
  int64_t Kept() const { return FKept; }
  // The lines found past the limit.
  int64_t Dropped() const { return FDropped; }

 private:
  int64_t FLimit;
  int64_t FKept = 0;
  int64_t FDropped = 0;
};
