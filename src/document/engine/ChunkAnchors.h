#pragma once
// Anchors for an aligned comparison: chunks whose contents occur exactly once in each input
// are taken to be the same bytes, and of those only the ones that keep their order in both
// inputs are kept (a block that moved is left to the exact alignment as a deletion and an
// insertion). Between two anchors the search repeats on the chunks there, where contents
// that repeat elsewhere in the file may be unique.
#include <cstdint>
#include <vector>

#include "document/engine/TContentChunker.h"

struct TChunkAnchor {
  int64_t PosA;
  int64_t PosB;
  int64_t Length;
};

// Anchors in increasing order in both inputs, never overlapping; neighbouring anchors that
// continue each other in both inputs are joined.
std::vector<TChunkAnchor> FindChunkAnchors(const std::vector<TContentChunk>& A,
                                           const std::vector<TContentChunk>& B);

// Index pairs (into A, into B) of the chunks in A[FromA, ToA) and B[FromB, ToB) whose hash
// and length occur once in each range, as the longest list increasing in both indexes.
std::vector<std::pair<size_t, size_t>> MatchUniqueChunks(const std::vector<TContentChunk>& A, size_t FromA,
                                                         size_t ToA, const std::vector<TContentChunk>& B,
                                                         size_t FromB, size_t ToB);
