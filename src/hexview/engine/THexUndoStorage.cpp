#include "hexview/engine/THexUndoStorage.h"

#include <cstring>
#include <utility>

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
    FDescription = THexUndoCodec::Description(Data() + LastOffset());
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
  THexUndoCodec::AmendSelection(FBuf, FStart + static_cast<size_t>(LastOffset()), Pos, {First, Last, Anchor});
}
