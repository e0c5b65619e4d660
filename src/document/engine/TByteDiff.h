#pragma once
// A shortest edit script between two byte spans in memory by the O(ND) difference algorithm
// in linear space (the middle snake splits each problem in two). Time grows with the spans'
// length times the number of edits D, so a caller bounds D and falls back to something
// cheaper when the spans differ too much.
#include <cstdint>
#include <vector>

#include "document/engine/THunkBuilder.h"

class TByteDiff {
 public:
  // Writes a shortest script turning A[0, N) into B[0, M) into Out and returns true, when it
  // needs at most about MaxEdits single-byte insertions and deletions; otherwise returns false
  // and writes nothing.
  bool Run(const uint8_t* A, int64_t N, const uint8_t* B, int64_t M, int64_t MaxEdits, THunkBuilder& Out);

 private:
  struct TSnake {
    int64_t X0, Y0, X1, Y1;  // equal bytes from (X0, Y0) to (X1, Y1)
    int64_t Edits;           // of the whole problem
  };
  // Finds the middle snake of a problem that has no common prefix or suffix and bytes on
  // both sides, if its edit count is at most MaxEdits.
  bool MiddleSnake(const uint8_t* A, int64_t N, const uint8_t* B, int64_t M, int64_t MaxEdits, TSnake& Out);
  // Writes the script of a problem known to need Edits edits.
  void Solve(const uint8_t* A, int64_t N, const uint8_t* B, int64_t M, int64_t Edits, THunkBuilder& Out);

  std::vector<int64_t> FForward, FBackward;  // furthest x per diagonal, -1 when unreached
  int64_t FOffset = 0;                       // index of diagonal 0
};
