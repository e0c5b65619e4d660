/*
 * Compares two sources in two passes: the first cuts both into chunks and finds anchors, the
 * second walks the anchors in order and aligns what lies between them. The hunk builder's
 * positions carry the state of the second pass, as each gap starts where the output has got to.
 */
#include "document/engine/TAlignedCompare.h"

#include <algorithm>

#include "document/engine/ChunkAnchors.h"
#include "document/engine/TContentChunker.h"
#include "document/engine/TSourceWindow.h"

namespace {
// Progress is reported at most once per this much work, so a handler may process window
// messages without slowing the comparison down.
constexpr int64_t ReportStep = int64_t(1) << 20;
}  // namespace

bool TAlignedCompare::Report(int64_t Position, const TScanProgress& Progress) {
  if (!Progress || Position - FReported < ReportStep) return true;
  FReported = Position;
  return Progress(Position);
}

bool TAlignedCompare::Run(const TAlignHunkSink& OnHunk, const TScanProgress& Progress) {
  FReported = 0;
  const int64_t sizeA = FA.Size(), sizeB = FB.Size();
  const TContentChunker chunker(TContentChunker::AverageBitsFor(
      std::max(sizeA, sizeB), FOptions.MinAverageChunkBits, FOptions.MaxChunks));
  std::vector<TChunkAnchor> anchors;
  {
    // The inner block frees both chunk lists before the alignment starts; only the anchors are
    // needed from here on.
    std::vector<TContentChunk> chunksA, chunksB;
    if (!chunker.Split(FA, chunksA, [&](int64_t Done) { return Report(Done, Progress); }) ||
        !chunker.Split(FB, chunksB, [&](int64_t Done) { return Report(sizeA + Done, Progress); }))
      return false;
    anchors = FindChunkAnchors(chunksA, chunksB);
  }
  THunkBuilder out(OnHunk);
  TSourceWindow windowA(FA), windowB(FB);
  TGapAligner gaps(windowA, windowB, out, FOptions.Gaps,
                   [&] { return Report(sizeA + sizeB + out.PosA() + out.PosB(), Progress); });
  try {
    for (const TChunkAnchor& anchor : anchors) {
      gaps.Align(out.PosA(), anchor.PosA, out.PosB(), anchor.PosB);
      gaps.SamePositions(anchor.PosA, anchor.PosB, anchor.Length);
    }
    // Aligns the tail after the last anchor, or both whole inputs when there are no anchors.
    gaps.Align(out.PosA(), sizeA, out.PosB(), sizeB);
  } catch (const EAlignCancelled&) {
    return false;
  }
  out.Finish();
  // Everything is reported by now, so a late Cancel changes nothing.
  if (Progress) Progress(WorkTotal());
  return true;
}

std::vector<TAlignHunk> TAlignedCompare::Hunks(const TByteSource& A, const TByteSource& B,
                                               const TAlignOptions& Options) {
  std::vector<TAlignHunk> hunks;
  // With no progress handler nothing can cancel the run, so its result is not looked at.
  TAlignedCompare(A, B, Options).Run([&](const TAlignHunk& Hunk) { hunks.push_back(Hunk); }, {});
  return hunks;
}
