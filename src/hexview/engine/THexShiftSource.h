#pragma once
// The store's source of the tails nibble shifts rewrite: each tail is written once into a
// private temporary file (THexShiftFile) and read back on demand through a bounded block
// cache, so a shift near the start of a document of any size costs the same memory.
//
// Like the append buffer it only grows: a run is written past the end, and only once it is
// committed do its bytes become part of the source, never to change. A run that fails or
// is given up leaves the source as it was; the next run writes over what it left.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hexview/engine/THexBlockCache.h"
#include "hexview/engine/THexShiftFile.h"
#include "hexview/engine/THexStoreSource.h"

class THexShiftSource : public THexStoreSource {
 public:
  static constexpr size_t WriteChunk = size_t(1) << 20;

  // Creates the temporary file (its errors pass on).
  THexShiftSource(size_t BlockSize, size_t MaxBlocks);
  int64_t Size() const override { return FSize; }
  bool Visit(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const override;
  // Committed bytes are in the file (holes read as zeros), so Copy may read them there.
  int64_t CopyOut(int64_t Pos, int64_t Count, const THexDescriptorCopy& Copy) const override;
  const THexShiftFile& File() const { return FFile; }

  // Starts a run at Size(), dropping whatever an unfinished one wrote.
  void Begin();
  // Adds N bytes to the run. Chunks of zeros are left as holes of the file: a shifted
  // sparse file takes no disk space for its zeros.
  void Write(const uint8_t* P, size_t N);
  // Puts the whole run in the file, so that a full disk shows here and not once the
  // document refers to it.
  void Finish();
  // Makes the finished run part of the source and returns where it starts.
  int64_t Commit() noexcept;

 private:
  void FlushChunk();
  size_t FillBlock(int64_t Index, uint8_t* Dest) const;

  mutable THexShiftFile FFile;
  mutable THexBlockCache FCache;
  int64_t FSize = 0;
  // The run: bytes placed in the file so far, and those still in the buffer.
  int64_t FRunWritten = 0;
  std::vector<uint8_t> FBuffer;
  bool FRunFinished = false;
};
