#pragma once
// The bytes of one document: a single contiguous, growable block with a stream position.
// Large blocks are anonymous mappings placed so that the kernel can use huge pages.
//
// Sizes and positions are 64-bit here so that bounds checks cannot overflow; the document
// itself never grows beyond 2,147,483,647 bytes. Every bounds-checked operation raises
// EHexEditor "Data position/length out of data bounds" and changes nothing when a range
// leaves the block. Growing keeps the existing bytes; bytes gained by SetSize are zero.
#include <cstddef>
#include <cstdint>

#include "hexview/engine/HexTranslation.h"

class THexMemoryStream {
 public:
  THexMemoryStream() = default;
  ~THexMemoryStream();
  THexMemoryStream(const THexMemoryStream&) = delete;
  THexMemoryStream& operator=(const THexMemoryStream&) = delete;

  int64_t Size() const { return FSize; }
  // Grows (new bytes zero) or shrinks the block; the position is kept (it may lie beyond
  // the end, as with any stream).
  void SetSize(int64_t NewSize);
  // Like SetSize, but bytes gained are left as they are: for callers that overwrite them
  // at once (loading), so a large block is not written twice.
  void SetSizeUninitialised(int64_t NewSize);
  // Makes room for Capacity bytes without changing the size, so that growing to that size
  // afterwards cannot fail for want of memory. Raises std::bad_alloc and changes nothing
  // when the memory is not there.
  void EnsureCapacity(int64_t Capacity);
  // Releases the block.
  void Clear();

  int64_t Position() const { return FPosition; }
  void SetPosition(int64_t Value) { FPosition = Value < 0 ? 0 : Value; }
  // Stream-style copy at the position, advancing it; returns the bytes copied.
  int64_t Read(void* Dest, int64_t Count);
  // Stream-style write at the position (the block grows as needed), advancing it.
  void Write(const void* Source, int64_t Count);

  // Start of the block (null when empty).
  uint8_t* Memory() { return FData; }
  const uint8_t* Memory() const { return FData; }

  // Address of the Count bytes at Pos (bounds-checked).
  uint8_t* PointerAt(int64_t Pos, int64_t Count);
  const uint8_t* PointerAt(int64_t Pos, int64_t Count) const;
  // Overlap-safe move of Count bytes from From to To (both ranges bounds-checked).
  void MoveBytes(int64_t From, int64_t To, int64_t Count);
  // Copies Count bytes from Source into the block at Pos (bounds-checked).
  void WriteAt(const void* Source, int64_t Pos, int64_t Count);

  // Re-encodes Count bytes at Pos from Kind to ANSI, or from ANSI to Kind. Nothing happens
  // for tkAsIs or Count <= 0.
  void TranslateToAnsi(THexTranslationKind Kind, int64_t Pos, int64_t Count);
  void TranslateFromAnsi(THexTranslationKind Kind, int64_t Pos, int64_t Count);

 private:
  void CheckRange(int64_t Pos, int64_t Count) const;
  // Sets the capacity to at least Capacity bytes (large blocks round up to whole huge
  // pages), keeping the bytes in use; false, changing nothing, when the memory is not there.
  bool TryReserve(int64_t Capacity);
  void Reserve(int64_t Capacity);
  void Release();

  uint8_t* FData = nullptr;
  int64_t FSize = 0;
  int64_t FCapacity = 0;
  int64_t FPosition = 0;
  bool FMapped = false;  // FData is an mmap'd block of FCapacity bytes, not a heap block
};
