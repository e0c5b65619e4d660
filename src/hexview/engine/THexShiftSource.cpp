#include "hexview/engine/THexShiftSource.h"

#include <algorithm>

THexShiftSource::THexShiftSource(size_t BlockSize, size_t MaxBlocks) : FCache(BlockSize, MaxBlocks) {}

size_t THexShiftSource::FillBlock(int64_t Index, uint8_t* Dest) const {
  // Only committed bytes: a block read now may be the short last one, which Commit drops.
  const int64_t start = Index * static_cast<int64_t>(FCache.BlockSize());
  const auto want =
      static_cast<size_t>(std::min<int64_t>(FSize - start, static_cast<int64_t>(FCache.BlockSize())));
  FFile.ReadAt(start, Dest, want);
  return want;
}

bool THexShiftSource::Visit(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const {
  return FCache.Visit(
      Pos, Count, [this](int64_t Index, uint8_t* Dest) { return FillBlock(Index, Dest); }, Visitor);
}

int64_t THexShiftSource::CopyOut(int64_t Pos, int64_t Count, const THexDescriptorCopy& Copy) const {
  if (!Copy || Count <= 0) return 0;
  return Copy(FFile.Descriptor(), Pos, Count);
}

void THexShiftSource::Begin() {
  FBuffer.clear();
  FRunWritten = 0;
  FRunFinished = false;
  // What an unfinished run wrote goes, so that the holes of this one read as zeros.
  FFile.Resize(FSize);
}

void THexShiftSource::Write(const uint8_t* P, size_t N) {
  FRunFinished = false;
  while (N > 0) {
    if (FBuffer.capacity() < WriteChunk) FBuffer.reserve(WriteChunk);
    const size_t take = std::min(N, WriteChunk - FBuffer.size());
    FBuffer.insert(FBuffer.end(), P, P + take);
    P += take;
    N -= take;
    if (FBuffer.size() == WriteChunk) FlushChunk();
  }
}

void THexShiftSource::FlushChunk() {
  const bool zeros = std::all_of(FBuffer.begin(), FBuffer.end(), [](uint8_t b) { return b == 0; });
  if (!zeros) FFile.WriteAt(FSize + FRunWritten, FBuffer.data(), FBuffer.size());
  FRunWritten += static_cast<int64_t>(FBuffer.size());
  FBuffer.clear();
}

void THexShiftSource::Finish() {
  if (!FBuffer.empty()) FlushChunk();
  // A run that ends in zeros left them as a hole past the end: the length makes them real.
  FFile.Resize(FSize + FRunWritten);
  FRunFinished = true;
}

int64_t THexShiftSource::Commit() noexcept {
  const int64_t start = FSize;
  if (!FRunFinished) return start;
  // The cached block that held the old end is short; the bytes after it exist now.
  const auto blockSize = static_cast<int64_t>(FCache.BlockSize());
  if (FSize % blockSize != 0) FCache.Drop(FSize / blockSize);
  FSize += FRunWritten;
  FRunWritten = 0;
  FRunFinished = false;
  return start;
}
