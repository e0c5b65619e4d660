/*
 * Presents a document as an ordered run of pieces, each naming bytes in one of three sources, and
 * edits it by rearranging pieces instead of moving bytes. A read checks its range, lets the piece
 * tree walk it, and passes each piece to the source it names. An edit makes its checks and appends
 * its new bytes before it touches the tree. Pieces taken out can be put back later, because their
 * sources stay in place until Reset.
 */
#include "hexview/engine/THexByteStore.h"

#include <cstring>
#include <utility>

#include "hexview/engine/EHexEditor.h"

THexByteStore::THexByteStore(size_t AddedBlockSize, size_t ShiftBlockSize, size_t ShiftCacheBlocks)
    : FAdded(AddedBlockSize), FShiftBlockSize(ShiftBlockSize), FShiftCacheBlocks(ShiftCacheBlocks) {}

void THexByteStore::CheckRange(int64_t Pos, int64_t Count) const {
  if (Pos < 0 || Count < 0 || Pos > Size() || Count > Size() - Pos)
    throw EHexEditor("Data position/length out of data bounds");
}

const THexStoreSource* THexByteStore::SourceOf(const THexPiece& Piece) const {
  switch (Piece.Source) {
    case psOriginal:
      return FOriginal.get();
    case psAdded:
      return &FAdded;
    case psShifted:
      return FShifted.get();
  }
  // Reached only for a source value outside the three kinds; CheckPiece takes the null as a source
  // of size 0.
  return nullptr;
}

THexShiftSource& THexByteStore::Shifted() {
  // Made on first use, so a store without shifts has no temporary file. If making it fails,
  // FShifted stays null and the next call tries again.
  if (!FShifted) FShifted = std::make_unique<THexShiftSource>(FShiftBlockSize, FShiftCacheBlocks);
  return *FShifted;
}

bool THexByteStore::VisitPiece(const THexPiece& Piece, const THexChunkVisitor& Visitor) const {
  CheckPiece(Piece);
  // An empty piece passes the check even when its source is missing, so it must return before
  // SourceOf's null could be dereferenced.
  if (Piece.Length == 0) return true;
  return SourceOf(Piece)->Visit(Piece.Offset, Piece.Length, Visitor);
}

void THexByteStore::Read(int64_t Pos, void* Dest, int64_t Count) const {
  CheckRange(Pos, Count);
  auto* out = static_cast<uint8_t*>(Dest);
  // out is captured by reference so that it advances from chunk to chunk, across piece borders
  // too.
  Visit(Pos, Count, [&out](const uint8_t* Data, size_t N) {
    std::memcpy(out, Data, N);
    out += N;
    return true;
  });
}

bool THexByteStore::Visit(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const {
  CheckRange(Pos, Count);
  // Each piece is visited at its full length, so this relies on ForEach cutting the first and last
  // piece to the range. A false from the visitor passes through the source to ForEach.
  return FPieces.ForEach(Pos, Count, [&](const THexPiece& Piece) {
    return SourceOf(Piece)->Visit(Piece.Offset, Piece.Length, Visitor);
  });
}

void THexByteStore::CopyOut(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor,
                            const THexDescriptorCopy& Copy) const {
  CheckRange(Pos, Count);
  FPieces.ForEach(Pos, Count, [&](const THexPiece& Piece) {
    const THexStoreSource& source = *SourceOf(Piece);
    const int64_t copied = source.CopyOut(Piece.Offset, Piece.Length, Copy);
    // Copy may take only the front of a run: of 100 bytes with 60 copied, the visitor gets the 40
    // from Offset + 60.
    if (copied < Piece.Length) source.Visit(Piece.Offset + copied, Piece.Length - copied, Visitor);
    return true;
  });
}

void THexByteStore::Insert(int64_t Pos, const void* Bytes, int64_t Count) {
  Replace(Pos, 0, Bytes, Count);
}

void THexByteStore::Remove(int64_t Pos, int64_t Count) {
  TakePieces(Pos, Count);
}

void THexByteStore::Replace(int64_t Pos, int64_t OldCount, const void* Bytes, int64_t NewCount) {
  CheckRange(Pos, OldCount);
  // Checked before anything is appended. A null Bytes is accepted only with a count of 0.
  if (NewCount < 0 || (NewCount > 0 && Bytes == nullptr))
    throw EHexEditor("Data position/length out of data bounds");
  // The new bytes are appended first: if that fails, no piece has changed yet. Bytes may
  // point into this store's own append buffer, whose blocks never move.
  if (NewCount == 0) {
    // Without a new piece this is a plain removal, and no piece of length 0 is made.
    FPieces.Overwrite(Pos, OldCount, nullptr);
    return;
  }
  const int64_t at = FAdded.Append(static_cast<const uint8_t*>(Bytes), NewCount);
  // With 12 bytes already in the append buffer, 3 new ones become {psAdded, 12, 3}.
  const THexPiece added{psAdded, at, NewCount};
  FPieces.Overwrite(Pos, OldCount, &added);
}

std::vector<THexPiece> THexByteStore::Pieces(int64_t Pos, int64_t Count) const {
  CheckRange(Pos, Count);
  return FPieces.Pieces(Pos, Count);
}

std::vector<THexPiece> THexByteStore::TakePieces(int64_t Pos, int64_t Count) {
  CheckRange(Pos, Count);
  return FPieces.Remove(Pos, Count);
}

void THexByteStore::CheckPiece(const THexPiece& Piece) const {
  // A source that is not there (no original, no shifted tail yet) holds nothing; one of no
  // kind we know cannot be read at all.
  const THexStoreSource* source = SourceOf(Piece);
  const int64_t limit = source != nullptr ? source->Size() : 0;
  // Offset is compared with limit first, so limit - Offset cannot be negative. In a source of 10
  // bytes, offset 8 with length 3 fails as 3 > 2, while an empty piece at offset 10 passes.
  if (Piece.Source > psShifted || Piece.Offset < 0 || Piece.Length < 0 || Piece.Offset > limit ||
      Piece.Length > limit - Piece.Offset)
    throw EHexEditor("Data position/length out of data bounds");
}

void THexByteStore::CheckPieces(const std::vector<THexPiece>& Pieces) const {
  for (const THexPiece& p : Pieces) CheckPiece(p);
}

void THexByteStore::InsertPieces(int64_t Pos, const std::vector<THexPiece>& Pieces) {
  // A count of 0 lets Pos equal Size(), which places the pieces at the end.
  CheckRange(Pos, 0);
  // All pieces are checked before the tree changes, so one bad piece leaves the document as it
  // was.
  CheckPieces(Pieces);
  FPieces.InsertPieces(Pos, Pieces);
}

void THexByteStore::PlacePiece(int64_t Pos, int64_t Count, const THexPiece& Piece) {
  CheckRange(Pos, Count);
  CheckPiece(Piece);
  FPieces.Overwrite(Pos, Count, &Piece);
}

std::vector<THexPiece> THexByteStore::ReplacePieces(int64_t Pos, int64_t Count,
                                                    const std::vector<THexPiece>& Pieces) {
  CheckRange(Pos, Count);
  CheckPieces(Pieces);
  return FPieces.Replace(Pos, Count, Pieces);
}

void THexByteStore::Reset(std::shared_ptr<const THexStoreSource> Original) {
  // The tree is cleared first because its pieces refer to the sources dropped next.
  FPieces.Clear();
  FAdded.Clear();
  FShifted.reset();
  FOriginal = std::move(Original);
  // An original of size 0 gets no piece, which leaves the tree empty.
  if (FOriginal && FOriginal->Size() > 0) FPieces.Insert(0, THexPiece{psOriginal, 0, FOriginal->Size()});
}
