#pragma once
// An aligned comparison of two byte sources: the hunks (equal, changed, inserted, deleted
// ranges, with their positions in both) that turn A into B, found so that an inserted or
// deleted block is one hunk and not a difference at every later position.
//
// It runs in about linear time and bounded memory on inputs of any size with few changes:
// both inputs are cut into content-defined chunks, chunks whose contents are unique in both
// and keep their order become anchors, and only the bytes between anchors are aligned
// exactly (see TGapAligner). Inputs that differ wholesale have no anchors and fall back to a
// position-by-position comparison. The result depends only on the two inputs' bytes and the
// options.
#include <cstdint>
#include <vector>

#include "document/engine/ScanProgress.h"
#include "document/engine/TByteSource.h"
#include "document/engine/TGapAligner.h"
#include "document/engine/THunkBuilder.h"

struct TAlignOptions {
  // Chunks of at least 2^MinAverageChunkBits bytes on average; larger inputs get larger
  // chunks so that neither has more than MaxChunks of them (memory stays bounded).
  int MinAverageChunkBits = 12;
  int64_t MaxChunks = int64_t(1) << 18;
  TGapLimits Gaps;
};

class TAlignedCompare {
 public:
  TAlignedCompare(const TByteSource& A, const TByteSource& B, const TAlignOptions& Options = {})
      : FA(A), FB(B), FOptions(Options) {}

  // Progress positions run from 0 to WorkTotal(): reading both inputs once for the anchors,
  // then once more for the alignment.
  int64_t WorkTotal() const { return 2 * (FA.Size() + FB.Size()); }

  // Reports every hunk in order of position (they cover both inputs without gaps or
  // overlaps) to OnHunk. Progress (may be empty) is called after each block of work;
  // returning false stops the comparison, and Run returns false with the hunks reported so
  // far left standing. A source that fails to read throws its exception.
  bool Run(const TAlignHunkSink& OnHunk, const TScanProgress& Progress);

  // Every hunk of a whole comparison at once.
  static std::vector<TAlignHunk> Hunks(const TByteSource& A, const TByteSource& B,
                                       const TAlignOptions& Options = {});

 private:
  bool Report(int64_t Position, const TScanProgress& Progress);

  const TByteSource& FA;
  const TByteSource& FB;
  TAlignOptions FOptions;
  int64_t FReported = 0;
};
