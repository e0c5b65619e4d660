#include "hexview/engine/THexUndoStorage.h"

#include <cstring>
#include <utility>

THexUndoKind THexUndoHeader::Kind() const {
  for (int k = 0; k < HexUndoKindCount; ++k)
    if ((Flags & (1u << k)) != 0) return static_cast<THexUndoKind>(k);
  return ukChangeBytes;
}

int32_t THexUndoStorage::GetI32(const uint8_t* P) {
  uint32_t v = static_cast<uint32_t>(P[0]) | static_cast<uint32_t>(P[1]) << 8 |
               static_cast<uint32_t>(P[2]) << 16 | static_cast<uint32_t>(P[3]) << 24;
  return static_cast<int32_t>(v);
}

void THexUndoStorage::PutI32(uint8_t* P, int32_t Value) {
  auto v = static_cast<uint32_t>(Value);
  P[0] = static_cast<uint8_t>(v);
  P[1] = static_cast<uint8_t>(v >> 8);
  P[2] = static_cast<uint8_t>(v >> 16);
  P[3] = static_cast<uint8_t>(v >> 24);
}

THexUndoHeader THexUndoStorage::ReadHeader(const uint8_t* P) {
  THexUndoHeader h;
  h.Length = GetI32(P);
  h.Flags = static_cast<uint32_t>(GetI32(P + 4));
  h.CaretPos = GetI32(P + 8);
  h.Pos = GetI32(P + 12);
  h.Count = GetI32(P + 16);
  h.OldCount = GetI32(P + 20);
  h.Translation = P[24];
  h.BytesPerUnit = GetI32(P + 25);
  return h;
}

void THexUndoStorage::WriteHeader(uint8_t* P, const THexUndoHeader& H) {
  PutI32(P, H.Length);
  PutI32(P + 4, static_cast<int32_t>(H.Flags));
  PutI32(P + 8, H.CaretPos);
  PutI32(P + 12, H.Pos);
  PutI32(P + 16, H.Count);
  PutI32(P + 20, H.OldCount);
  P[24] = H.Translation;
  PutI32(P + 25, H.BytesPerUnit);
}

void THexUndoStorage::Clear() {
  FBuf.clear();
  FStart = 0;
  FCount = 0;
  FSuspendCount = 0;
  FDescription.clear();
  FSide.clear();
}

void THexUndoStorage::Reset() {
  Clear();
  DiscardRedo();
}

void THexUndoStorage::Compact() {
  // Dropping from the front only moves the start; the bytes are moved down once the dead
  // part outgrows the live one, so trimming costs a constant per record on average.
  if (FStart > 4096 && FStart > FBuf.size() - FStart) {
    FBuf.erase(FBuf.begin(), FBuf.begin() + static_cast<long>(FStart));
    FStart = 0;
  }
}

void THexUndoStorage::DropFirst() {
  if (Size() <= 3) {
    Clear();
    return;
  }
  int32_t len = GetI32(Data());
  if (len <= 29 || len > Size()) {
    Clear();
    return;
  }
  FStart += static_cast<size_t>(len);
  --FCount;
  if (!FSide.empty()) FSide.pop_front();
  if (Size() < MinRecordSize) {
    FBuf.clear();
    FStart = 0;
    FCount = 0;
    FSide.clear();
  }
  Compact();
}

void THexUndoStorage::Trim(int64_t MaxBytes) {
  while (MaxBytes > 0 && FCount > 0 && Size() > MaxBytes) DropFirst();
}

void THexUndoStorage::Append(const std::vector<uint8_t>& Record, const THexUndoSide& Side,
                             const std::string& Description) {
  // All or nothing: a record that cannot be stored whole leaves the journal as it was.
  std::string description = Description;
  FSide.push_back(Side);
  try {
    FBuf.insert(FBuf.end(), Record.begin(), Record.end());
  } catch (...) {
    FSide.pop_back();
    throw;
  }
  ++FCount;
  ++FAppended;
  FDescription.swap(description);
}

int64_t THexUndoStorage::LastOffset() const {
  return Size() - GetI32(Data() + Size() - 4);
}

THexUndoHeader THexUndoStorage::LastHeader() const {
  return ReadHeader(Data() + LastOffset());
}

std::string THexUndoStorage::StoredDescription(int64_t Offset) const {
  const uint8_t* r = Data() + Offset;
  THexUndoHeader h = ReadHeader(r);
  if ((h.Flags & ufDescription) == 0) return std::string();
  int64_t lenAt = h.Length - 4 - ((h.Flags & ufSelection) != 0 ? 12 : 0) - 4;
  int32_t d = GetI32(r + lenAt);
  if (d <= 0 || d > lenAt) return std::string();
  return std::string(reinterpret_cast<const char*>(r + lenAt - d), static_cast<size_t>(d));
}

std::string THexUndoStorage::RecordDescription(int64_t Offset) const {
  const uint8_t* r = Data() + Offset;
  THexUndoHeader h = ReadHeader(r);
  if (h.Kind() == ukMultiple) {
    uint8_t n = r[THexUndoHeader::Size];
    return std::string(reinterpret_cast<const char*>(r + THexUndoHeader::Size + 1), n);
  }
  std::string d = StoredDescription(Offset);
  return d.empty() ? std::string(UndoKindDescriptions[h.Kind()]) : d;
}

void THexUndoStorage::ReadSelection(int64_t Offset, int& First, int& Last, int& Anchor) const {
  const uint8_t* r = Data() + Offset;
  int32_t len = GetI32(r);
  const uint8_t* s = r + len - 16;
  First = GetI32(s);
  Last = GetI32(s + 4);
  Anchor = GetI32(s + 8);
}

void THexUndoStorage::PopLast() {
  int64_t at = LastOffset();
  FPopped.assign(Data() + at, Data() + Size());
  FPoppedDescription = FDescription;
  FPoppedSide = FSide.empty() ? THexUndoSide{} : std::move(FSide.back());
  FHasPopped = true;
  if (!FSide.empty()) FSide.pop_back();
  FBuf.resize(FStart + static_cast<size_t>(at));
  --FCount;
  if (Size() >= MinRecordSize && FCount > 0) {
    FDescription = RecordDescription(LastOffset());
  } else {
    // Nothing left to undo: empty the journal but keep what redo needs.
    Clear();
  }
}

bool THexUndoStorage::RestorePopped() {
  if (!FHasPopped) return false;
  FBuf.insert(FBuf.end(), FPopped.begin(), FPopped.end());
  ++FCount;
  FSide.push_back(std::move(FPoppedSide));
  FDescription.swap(FPoppedDescription);
  return true;
}

void THexUndoStorage::ReservePop() {
  FPopped.reserve(static_cast<size_t>(Size() - LastOffset()));
  FPoppedDescription.reserve(FDescription.size());
}

void THexUndoStorage::ReserveRestore() {
  if (FHasPopped) FBuf.reserve(FBuf.size() + FPopped.size());
}

void THexUndoStorage::AmendLastSelection(int Pos, int First, int Last, int Anchor) {
  int64_t at = LastOffset();
  THexUndoHeader h = ReadHeader(Data() + at);
  if ((h.Flags & ufSelection) == 0) {
    // Make room for the selection block just before the trailing length.
    size_t trailer = FBuf.size() - 4;
    FBuf.insert(FBuf.begin() + static_cast<long>(trailer), 12, 0);
    h.Flags |= ufSelection;
    h.Length += 12;
    uint8_t* r = FBuf.data() + FStart + at;
    PutI32(r, h.Length);
    PutI32(r + 4, static_cast<int32_t>(h.Flags));
    PutI32(r + h.Length - 4, h.Length);
  }
  uint8_t* r = FBuf.data() + FStart + at;
  PutI32(r + 8, Pos);
  uint8_t* s = r + h.Length - 16;
  PutI32(s, First);
  PutI32(s + 4, Last);
  PutI32(s + 8, Anchor);
}
