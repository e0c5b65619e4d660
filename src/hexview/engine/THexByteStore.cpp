#include "hexview/engine/THexByteStore.h"

#include <cstring>
#include <utility>

#include "hexview/engine/EHexEditor.h"

THexByteStore::THexByteStore(size_t AddedBlockSize) : FAdded(AddedBlockSize) {}

void THexByteStore::CheckRange(int64_t Pos, int64_t Count) const {
  if (Pos < 0 || Count < 0 || Pos > Size() || Count > Size() - Pos)
    throw EHexEditor("Data position/length out of data bounds");
}

const THexStoreSource& THexByteStore::SourceOf(const THexPiece& Piece) const {
  if (Piece.Source == psAdded) return FAdded;
  return *FOriginal;
}

void THexByteStore::Read(int64_t Pos, void* Dest, int64_t Count) const {
  CheckRange(Pos, Count);
  auto* out = static_cast<uint8_t*>(Dest);
  Visit(Pos, Count, [&out](const uint8_t* Data, size_t N) {
    std::memcpy(out, Data, N);
    out += N;
    return true;
  });
}

bool THexByteStore::Visit(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const {
  CheckRange(Pos, Count);
  return FPieces.ForEach(Pos, Count, [&](const THexPiece& Piece) {
    return SourceOf(Piece).Visit(Piece.Offset, Piece.Length, Visitor);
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
  if (NewCount < 0 || (NewCount > 0 && Bytes == nullptr))
    throw EHexEditor("Data position/length out of data bounds");
  // The new bytes are appended first: if that fails, no piece has changed yet. Bytes may
  // point into this store's own append buffer, whose blocks never move.
  if (NewCount == 0) {
    FPieces.Overwrite(Pos, OldCount, nullptr);
    return;
  }
  const int64_t at = FAdded.Append(static_cast<const uint8_t*>(Bytes), NewCount);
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

void THexByteStore::CheckPieces(const std::vector<THexPiece>& Pieces) const {
  for (const THexPiece& p : Pieces) {
    const int64_t limit = p.Source == psAdded ? FAdded.Size() : (FOriginal ? FOriginal->Size() : 0);
    if (p.Offset < 0 || p.Length < 0 || p.Offset > limit || p.Length > limit - p.Offset)
      throw EHexEditor("Data position/length out of data bounds");
  }
}

void THexByteStore::InsertPieces(int64_t Pos, const std::vector<THexPiece>& Pieces) {
  CheckRange(Pos, 0);
  CheckPieces(Pieces);
  FPieces.InsertPieces(Pos, Pieces);
}

std::vector<THexPiece> THexByteStore::ReplacePieces(int64_t Pos, int64_t Count,
                                                    const std::vector<THexPiece>& Pieces) {
  CheckRange(Pos, Count);
  CheckPieces(Pieces);
  return FPieces.Replace(Pos, Count, Pieces);
}

void THexByteStore::Reset(std::shared_ptr<const THexStoreSource> Original) {
  FPieces.Clear();
  FAdded.Clear();
  FOriginal = std::move(Original);
  if (FOriginal && FOriginal->Size() > 0) FPieces.Insert(0, THexPiece{psOriginal, 0, FOriginal->Size()});
}
