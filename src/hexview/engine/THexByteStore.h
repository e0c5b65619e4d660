#pragma once
// The bytes of a document behind a narrow interface: its size, a range read into the
// caller's buffer, a range visited as chunks, and the edits (insert, remove, replace).
// Nobody outside sees where the bytes live.
//
// Inside, a piece table: the unedited bytes stay in their source (a file read on demand, or
// a block in memory), the bytes the user adds go to an append buffer, the tails nibble
// shifts rewrite go to a temporary file read on demand (THexShiftSource), and a balanced
// tree of pieces says which run of which comes where. Every edit costs O(log pieces) plus the bytes
// it adds, never the size of the document. Positions are 64-bit.
//
// A range outside 0 .. Size() raises EHexEditor "Data position/length out of data bounds"
// and changes nothing; so does every edit that fails (for want of memory, say).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "hexview/engine/THexAppendBuffer.h"
#include "hexview/engine/THexChunkVisitor.h"
#include "hexview/engine/THexDescriptorCopy.h"
#include "hexview/engine/THexPiece.h"
#include "hexview/engine/THexPieceTree.h"
#include "hexview/engine/THexShiftSource.h"
#include "hexview/engine/THexStoreSource.h"

class THexByteStore {
 public:
  // An empty store; AddedBlockSize sizes the append buffer's blocks, ShiftBlockSize and
  // ShiftCacheBlocks the cache of the shifted tails (tests make them tiny).
  explicit THexByteStore(size_t AddedBlockSize = THexAppendBuffer::DefaultBlockSize,
                         size_t ShiftBlockSize = size_t(256) << 10, size_t ShiftCacheBlocks = 8);
  THexByteStore(const THexByteStore&) = delete;
  THexByteStore& operator=(const THexByteStore&) = delete;

  int64_t Size() const { return FPieces.Size(); }
  void Read(int64_t Pos, void* Dest, int64_t Count) const;
  // Hands [Pos, Pos + Count) to Visitor as chunks in order; false when the visitor stopped.
  // A chunk is valid only while the visitor runs, and the visitor must not edit the store.
  bool Visit(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const;
  // Hands [Pos, Pos + Count) on in order as Visit does, except that each run a source keeps
  // in a file goes to Copy first (THexStoreSource::CopyOut) and only what Copy left goes to
  // Visitor as bytes. Without Copy all of it does. The visitor's answer is not asked.
  void CopyOut(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor,
               const THexDescriptorCopy& Copy) const;

  void Insert(int64_t Pos, const void* Bytes, int64_t Count);
  void Remove(int64_t Pos, int64_t Count);
  // Replaces OldCount bytes at Pos by NewCount bytes from Bytes.
  void Replace(int64_t Pos, int64_t OldCount, const void* Bytes, int64_t NewCount);
  // Overwrites Count bytes at Pos.
  void Write(int64_t Pos, const void* Bytes, int64_t Count) { Replace(Pos, Count, Bytes, Count); }

  // Pieces, for undo that keeps what an edit removed without copying its bytes. They stay
  // valid until Reset: the sources, the append buffer and the shifted tails only ever grow.
  std::vector<THexPiece> Pieces(int64_t Pos, int64_t Count) const;
  std::vector<THexPiece> TakePieces(int64_t Pos, int64_t Count);
  void InsertPieces(int64_t Pos, const std::vector<THexPiece>& Pieces);
  // Puts Pieces in the place of [Pos, Pos + Count) and returns the pieces that held it: one
  // step that happens whole or not at all.
  std::vector<THexPiece> ReplacePieces(int64_t Pos, int64_t Count, const std::vector<THexPiece>& Pieces);
  // Puts Piece in the place of [Pos, Pos + Count) without listing what it drops; after
  // ReservePieces(1) it cannot fail for want of memory.
  void PlacePiece(int64_t Pos, int64_t Count, const THexPiece& Piece);
  // Room for Count more pieces, so that ReplacePieces with that many cannot fail for want
  // of memory.
  void ReservePieces(size_t Count) { FPieces.Reserve(Count); }
  // Room for Count more added bytes, so that adding them cannot fail for want of memory.
  void Reserve(int64_t Count) { FAdded.Reserve(Count); }
  // Adds bytes to the append buffer without placing them anywhere yet, for an edit that
  // builds its new bytes in steps; returns where they start. Place them with InsertPieces
  // as {psAdded, start, length}.
  int64_t AppendAdded(const void* Bytes, int64_t Count) {
    return FAdded.Append(static_cast<const uint8_t*>(Bytes), Count);
  }
  // Bytes appended so far, also those no piece refers to any more.
  int64_t AddedBytes() const { return FAdded.Size(); }
  // The added bytes themselves, for pieces taken with Pieces.
  const THexAppendBuffer& Added() const { return FAdded; }
  // The temporary file of shifted tails, made when first asked for (raises what
  // THexShiftFile raises). Runs committed there are placed as {psShifted, start, length}.
  THexShiftSource& Shifted();
  // Bytes in shifted tails so far (0 while there is no such file), on disk, not in memory.
  int64_t ShiftedBytes() const { return FShifted ? FShifted->Size() : 0; }
  // Hands the bytes Piece names to Visitor, whatever its source; a piece outside its
  // source raises "Data position/length out of data bounds".
  bool VisitPiece(const THexPiece& Piece, const THexChunkVisitor& Visitor) const;
  size_t PieceCount() const { return FPieces.PieceCount(); }

  // Makes the document the whole of Original (null: empty) and drops every added byte and
  // shifted tail.
  void Reset(std::shared_ptr<const THexStoreSource> Original);
  const std::shared_ptr<const THexStoreSource>& Original() const { return FOriginal; }

 private:
  void CheckRange(int64_t Pos, int64_t Count) const;
  // Every piece lies inside its source: "Data position/length out of data bounds" if not.
  void CheckPiece(const THexPiece& Piece) const;
  void CheckPieces(const std::vector<THexPiece>& Pieces) const;
  // The source Piece names, or null when there is none such.
  const THexStoreSource* SourceOf(const THexPiece& Piece) const;

  std::shared_ptr<const THexStoreSource> FOriginal;
  THexAppendBuffer FAdded;
  size_t FShiftBlockSize, FShiftCacheBlocks;
  std::unique_ptr<THexShiftSource> FShifted;
  THexPieceTree FPieces;
};
