#pragma once
// Read access to a run of bytes wherever they live: a document, a file, a block in memory.
// Every reader outside the document reaches bytes through this and nothing else, so where
// the document keeps them (one block, pieces of a file read on demand) is its own affair.
//
// Positions and counts are 64-bit. Read and VisitChunks raise EHexEditor "Data
// position/length out of data bounds" for a range that leaves 0 .. Size() and hand out
// nothing then.
#include <cstddef>
#include <cstdint>

#include "hexview/engine/THexChunkVisitor.h"

class THexByteSource {
 public:
  // The largest chunk a visit hands out unless told otherwise: big enough that the call per
  // chunk costs nothing, small enough to stay in the processor's cache.
  static constexpr int64_t DefaultChunkSize = int64_t(256) << 10;

  virtual ~THexByteSource() = default;

  virtual int64_t Size() const = 0;
  // Copies Count bytes from Pos to Dest.
  virtual void Read(int64_t Pos, void* Dest, int64_t Count) const = 0;
  // Hands the bytes Pos .. Pos+Count-1 to Visitor as consecutive chunks of at least one
  // byte each (none for Count 0). The chunk pointers are good only during the call that
  // receives them. Returns false when the visitor stopped the visit.
  virtual bool VisitChunks(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const = 0;
};

// Bytes in memory seen as a source, handed out in chunks of at most ChunkSize bytes (tests
// make them tiny so that every chunk edge is crossed).
class THexSpanSource : public THexByteSource {
 public:
  THexSpanSource(const uint8_t* Data, int64_t Size, int64_t ChunkSize = DefaultChunkSize);

  int64_t Size() const override { return FSize; }
  void Read(int64_t Pos, void* Dest, int64_t Count) const override;
  bool VisitChunks(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const override;

 private:
  const uint8_t* FData;
  int64_t FSize;
  int64_t FChunkSize;
};

// Raises "Data position/length out of data bounds" unless Pos .. Pos+Count lies in 0 .. Size.
void CheckSourceRange(int64_t Pos, int64_t Count, int64_t Size);
// Visits Data[Pos .. Pos+Count) (already checked) in chunks of at most ChunkSize bytes.
bool VisitInChunks(const uint8_t* Data, int64_t Pos, int64_t Count, int64_t ChunkSize,
                   const THexChunkVisitor& Visitor);
