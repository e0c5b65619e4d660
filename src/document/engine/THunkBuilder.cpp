/*
 * Holds back at most one difference and the equal run after it. They reach the sink, difference
 * first, when a later difference shows the run is long enough to keep, or at Finish.
 */
#include "document/engine/THunkBuilder.h"

void THunkBuilder::Equal(int64_t Length) {
  if (Length <= 0) return;
  if (FEqualLength == 0) {
    FEqualA = FPosA;
    FEqualB = FPosB;
  }
  FEqualLength += Length;
  FPosA += Length;
  FPosB += Length;
}

void THunkBuilder::Differ(int64_t LengthA, int64_t LengthB) {
  if (LengthA <= 0 && LengthB <= 0) return;
  const bool holdingDifference = FDiffLengthA > 0 || FDiffLengthB > 0;
  // With FKeepRun 8, Differ(2, 2), Equal(3), Differ(1, 0) end as one Changed hunk: 6 bytes of A, 5
  // of B.
  if (holdingDifference && FEqualLength < FKeepRun) {
    // The few equal bytes in between become part of the difference.
    FDiffLengthA += FEqualLength;
    FDiffLengthB += FEqualLength;
    FEqualLength = 0;
  } else if (FEqualLength > 0 || !holdingDifference) {
    // For the first difference only a leading equal run can be held, and it goes out however
    // short.
    EmitDifference();
    EmitEqual();
    FDiffA = FPosA;
    FDiffB = FPosB;
  }
  FDiffLengthA += LengthA;
  FDiffLengthB += LengthB;
  FPosA += LengthA;
  FPosB += LengthB;
}

void THunkBuilder::Finish() {
  EmitDifference();
  EmitEqual();
}

void THunkBuilder::EmitDifference() {
  if (FDiffLengthA == 0 && FDiffLengthB == 0) return;
  const TAlignKind kind = FDiffLengthA == 0   ? TAlignKind::Inserted
                          : FDiffLengthB == 0 ? TAlignKind::Deleted
                                              : TAlignKind::Changed;
  FSink({kind, FDiffA, FDiffLengthA, FDiffB, FDiffLengthB});
  FDiffLengthA = FDiffLengthB = 0;
}

void THunkBuilder::EmitEqual() {
  if (FEqualLength == 0) return;
  FSink({TAlignKind::Equal, FEqualA, FEqualLength, FEqualB, FEqualLength});
  FEqualLength = 0;
}
