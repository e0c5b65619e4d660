/*
 * Serves bytes from one flat block in memory through the source interface. Reads and visits check
 * the range first, then copy it or walk it in chunks. The span keeps only the pointer, so the
 * caller's block must outlive it.
 */
#include "hexview/engine/THexByteSource.h"

#include <algorithm>
#include <cstring>

#include "hexview/engine/EHexEditor.h"

void CheckSourceRange(int64_t Pos, int64_t Count, int64_t Size) {
  // Subtracting instead of adding avoids overflow in Pos + Count: with Size 10, Pos 5 and Count 6,
  // 6 > 5 raises.
  if (Pos < 0 || Count < 0 || Pos > Size || Count > Size - Pos)
    throw EHexEditor("Data position/length out of data bounds");
}

bool VisitInChunks(const uint8_t* Data, int64_t Pos, int64_t Count, int64_t ChunkSize,
                   const THexChunkVisitor& Visitor) {
  // A chunk size of 0 or less becomes 1, as a zero step would never advance the loop.
  const int64_t step = std::max<int64_t>(ChunkSize, 1);
  for (int64_t at = Pos, end = Pos + Count; at < end;) {
    // The last piece may be shorter: Count 10 in steps of 4 gives 4, 4 and 2.
    const int64_t piece = std::min(step, end - at);
    if (!Visitor(Data + at, static_cast<size_t>(piece))) return false;
    at += piece;
  }
  return true;
}

THexSpanSource::THexSpanSource(const uint8_t* Data, int64_t Size, int64_t ChunkSize)
    : FData(Data), FSize(Size), FChunkSize(ChunkSize) {}

void THexSpanSource::Read(int64_t Pos, void* Dest, int64_t Count) const {
  CheckSourceRange(Pos, Count, FSize);
  if (Count > 0) std::memcpy(Dest, FData + Pos, static_cast<size_t>(Count));
}

bool THexSpanSource::VisitChunks(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const {
  CheckSourceRange(Pos, Count, FSize);
  return VisitInChunks(FData, Pos, Count, FChunkSize, Visitor);
}
