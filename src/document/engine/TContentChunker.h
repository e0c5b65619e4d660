#pragma once
// Content-defined chunks: a source cut where a rolling hash of the last 64 bytes has its top
// bits clear, so a cut depends on the bytes around it and not on its offset. An insertion or
// deletion changes only the chunks around it; the chunks after it come out the same in both
// versions of a file and can be matched by their contents' hash.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "document/engine/TByteSource.h"

struct TContentChunk {
  uint64_t Hash;  // of the chunk's bytes
  int64_t Pos;
  uint32_t Length;
};

class TContentChunker {
 public:
  // Chunks of about 2^AverageBits bytes (6..24): at least half that, at most four times it.
  explicit TContentChunker(int AverageBits);

  // The AverageBits that keeps a source of Size bytes at or under MaxChunks chunks, but not
  // under MinAverageBits.
  static int AverageBitsFor(int64_t Size, int MinAverageBits, int64_t MaxChunks);

  size_t MinLength() const { return FMin; }
  size_t MaxLength() const { return FMax; }

  // The length of the chunk starting at Data, or 0 when Count bytes hold no cut and are
  // fewer than the longest chunk (more data is needed, or this is the last chunk).
  size_t NextCut(const uint8_t* Data, size_t Count) const;

  // Cuts the whole source into Out (replacing its contents). Advance gets the number of bytes
  // read so far after every block; returning false stops the work, and Split returns false.
  bool Split(const TByteSource& Source, std::vector<TContentChunk>& Out,
             const std::function<bool(int64_t Done)>& Advance) const;

  // A 64-bit hash of Count bytes; equal bytes give equal hashes in every run.
  static uint64_t HashBytes(const uint8_t* Data, size_t Count);

 private:
  size_t FMin;
  size_t FMax;
  uint64_t FMask;
};
