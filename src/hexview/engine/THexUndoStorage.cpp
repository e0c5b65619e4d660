#include "hexview/engine/THexUndoStorage.h"

#include <algorithm>
#include <utility>

void THexUndoStorage::ForgetRecords() {
  FBottom += FCount;
  FCount = 0;
}

void THexUndoStorage::Clear() {
  FBuf.clear();
  FStart = 0;
  ForgetRecords();
  FSuspendCount = 0;
  FDescription.clear();
  FSide.clear();
}

void THexUndoStorage::Reset() {
  Clear();
  DiscardRedo();
}

void THexUndoStorage::DiscardRedo() {
  FRedo.clear();
  // A save point among the undone steps cannot be redone to any more.
  if (FSavePoint > Position()) FSaveReachable = false;
}

void THexUndoStorage::DropRecords() {
  const int suspended = FSuspendCount;
  Reset();
  FSuspendCount = suspended;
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
  ++FBottom;
  if (!FSide.empty()) FSide.pop_front();
  if (Size() < MinRecordSize) {
    FBuf.clear();
    FStart = 0;
    ForgetRecords();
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

void THexUndoStorage::CopyLast(THexRedoStep& Step) const {
  const int64_t at = LastOffset();
  Step.Record.assign(Data() + at, Data() + Size());
  Step.Description = FDescription;
  Step.Side = FSide.empty() ? THexUndoSide{} : FSide.back();
}

void THexUndoStorage::DropLast() {
  const int64_t at = LastOffset();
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

namespace {

// Room for Extra more, growing by half again at least, so that a long run of undos or redos
// does not move what is there on every step.
template <typename TVector>
void Grow(TVector& V, size_t Extra) {
  if (V.capacity() - V.size() >= Extra) return;
  V.reserve(std::max(V.size() + Extra, V.capacity() + V.capacity() / 2));
}

}  // namespace

void THexUndoStorage::ReserveRedo() {
  Grow(FRedo, 1);
  if (!FRedo.empty()) Grow(FBuf, FRedo.back().Record.size());
}

void THexUndoStorage::RedoDone() {
  THexRedoStep& step = FRedo.back();
  FBuf.insert(FBuf.end(), step.Record.begin(), step.Record.end());
  ++FCount;
  FSide.push_back(std::move(step.Side));
  FDescription.swap(step.Description);
  FRedo.pop_back();
}

void THexUndoStorage::AmendLastSelection(int64_t Pos, int64_t First, int64_t Last, int64_t Anchor) {
  THexUndoCodec::AmendSelection(FBuf, FStart + static_cast<size_t>(LastOffset()), Pos, {First, Last, Anchor});
}
