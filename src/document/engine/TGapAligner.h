#pragma once
// The exact alignment of the bytes between two anchors of an aligned comparison. Equal bytes
// at either end are passed over first; what is left, when it fits in memory, is aligned by
// the difference algorithm with a bound on its edits; a stretch too long or too different
// for that is compared position by position, the longer side's surplus reported at its end.
#include <cstdint>
#include <functional>

#include "document/engine/TByteDiff.h"
#include "document/engine/THunkBuilder.h"
#include "document/engine/TSourceWindow.h"

struct TGapLimits {
  int64_t MaxWindow = int64_t(1) << 20;  // bytes of both sides aligned in memory at most
  // Bytes times edits the difference algorithm may spend, and edits at most: a search that
  // fails costs about the square of its edits, so a rewritten block gives up quickly.
  int64_t EditWork = int64_t(1) << 22;
  int64_t MaxEdits = 1024;
};

// Thrown out of the aligner when KeepGoing answers false.
struct EAlignCancelled {};

class TGapAligner {
 public:
  // KeepGoing is asked between blocks; the script goes to Out, whose positions must be where
  // each call starts.
  TGapAligner(TSourceWindow& A, TSourceWindow& B, THunkBuilder& Out, const TGapLimits& Limits,
              std::function<bool()> KeepGoing)
      : FA(A), FB(B), FOut(Out), FLimits(Limits), FKeepGoing(std::move(KeepGoing)) {}

  // A[PosA, PosA + Length) against B[PosB, PosB + Length), byte for byte.
  void SamePositions(int64_t PosA, int64_t PosB, int64_t Length);
  // A[FromA, ToA) aligned with B[FromB, ToB).
  void Align(int64_t FromA, int64_t ToA, int64_t FromB, int64_t ToB);

  // Equal-length spans in memory, byte for byte: equal runs shorter than the builder would
  // keep are left inside the difference, so a wholly different stretch costs few calls.
  static void CompareSpans(const uint8_t* A, const uint8_t* B, int64_t Count, THunkBuilder& Out);

 private:
  int64_t CommonPrefix(int64_t PosA, int64_t PosB, int64_t Limit);
  int64_t CommonSuffix(int64_t EndA, int64_t EndB, int64_t Limit);
  void AlignMiddle(int64_t PosA, int64_t N, int64_t PosB, int64_t M);
  // A middle too far apart for the difference algorithm may still be two nearer ones (an
  // insertion and a change a few kilobytes apart): a run from A's middle found once in B
  // splits it there and each side is aligned on its own. False when no run splits it.
  bool SplitAtProbe(const uint8_t* A, int64_t PosA, int64_t N, const uint8_t* B, int64_t PosB, int64_t M);
  void Check() const;

  TSourceWindow& FA;
  TSourceWindow& FB;
  THunkBuilder& FOut;
  TGapLimits FLimits;
  std::function<bool()> FKeepGoing;
  TByteDiff FDiff;
  int FSplitDepth = 0;
};
