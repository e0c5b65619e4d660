#pragma once
// The undo journal of one document: records back to back in one byte stream (in the format
// THexUndoCodec writes and reads), plus the one redo record and the record last taken off by
// an undo. A stream shorter than 30 bytes holds no record.
//
// The journal does not know the document's contents; THexDocument makes and reverses the
// records and keeps the editing state they describe. Beside the stream the journal keeps,
// per record, the bookmarks before and after the edit and the changed marks the edit
// dropped, so that undo can put those back exactly; they are not part of the byte budget.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hexview/engine/THexBookmark.h"
#include "hexview/engine/THexMarks.h"
#include "hexview/engine/THexUndoCodec.h"
#include "hexview/engine/THexUndoKind.h"

// What travels with a record outside the byte stream.
struct THexUndoSide {
  THexBookmarks BookmarksBefore{};
  THexBookmarks BookmarksAfter{};
  // The changed marks the edit dropped, when it drops any.
  std::optional<THexMarks::TTail> Marks;
};

// The redo record: the document as it was before an undo, enough to re-apply the change.
struct THexRedoRecord {
  THexUndoHeader Header;
  std::vector<uint8_t> Data;
  THexBookmarks Bookmarks{};
  THexUndoSelection Selection;
  std::optional<THexMarks::TTail> Marks;
};

class THexUndoStorage {
 public:
  static constexpr int MinRecordSize = THexUndoCodec::MinRecordSize;

  // ---- the stream ---------------------------------------------------------------------
  // Bytes of the journal (all records, oldest first).
  int64_t Size() const { return static_cast<int64_t>(FBuf.size() - FStart); }
  const uint8_t* Data() const { return FBuf.data() + FStart; }
  std::vector<uint8_t> Bytes() const {
    return std::vector<uint8_t>(FBuf.begin() + static_cast<long>(FStart), FBuf.end());
  }
  int Count() const { return FCount; }
  // Records appended since construction (never decreases; for callers that need to know
  // whether an operation wrote one).
  uint64_t Appended() const { return FAppended; }
  const std::string& Description() const { return FDescription; }
  int SuspendCount() const { return FSuspendCount; }
  void BeginUpdate() { ++FSuspendCount; }
  void EndUpdate() {
    if (FSuspendCount > 0) --FSuspendCount;
  }
  // The journal holds a record and recording is not suspended.
  bool CouldUndo() const { return FCount > 0 && Size() >= MinRecordSize && FSuspendCount == 0; }

  // Empties the stream, the count, the suspend counter and the description; keeps the redo
  // and popped records.
  void Clear();
  // Clear, and discards the redo and popped records.
  void Reset();

  // ---- records --------------------------------------------------------------------------
  // Drops oldest records while the stream is longer than MaxBytes (> 0).
  void Trim(int64_t MaxBytes);
  // Appends one complete record (Bytes holds it whole, both lengths included).
  void Append(const std::vector<uint8_t>& Record, const THexUndoSide& Side, const std::string& Description);
  // The newest record: its offset in Data(), its header, and the whole of it taken apart.
  int64_t LastOffset() const;
  THexUndoHeader LastHeader() const { return THexUndoCodec::DecodeHeader(Data() + LastOffset()); }
  THexUndoRecord LastRecord() const { return THexUndoCodec::Decode(Data() + LastOffset()); }
  // Takes the newest record off into the popped record.
  void PopLast();
  // Make room in advance, so that PopLast (ReservePop) and RestorePopped (ReserveRestore)
  // cannot fail for want of memory after the document has already been changed.
  void ReservePop();
  void ReserveRestore();
  // Amends the newest record: caret position Pos and selection (First, Last, Anchor).
  void AmendLastSelection(int Pos, int First, int Last, int Anchor);
  THexUndoSide& LastSide() { return FSide.back(); }

  // ---- redo and popped records ----------------------------------------------------------
  THexRedoRecord* Redo() const { return FRedo.get(); }
  void SetRedo(std::unique_ptr<THexRedoRecord> Value) { FRedo = std::move(Value); }
  bool HasPopped() const { return FHasPopped; }
  // Puts the popped record back at the end; returns false when there is none.
  bool RestorePopped();
  void DiscardRedo() {
    FRedo.reset();
    FHasPopped = false;
    FPopped.clear();
    FPoppedDescription.clear();
  }
  const THexUndoSide& PoppedSide() const { return FPoppedSide; }

  static int32_t GetI32(const uint8_t* P) { return THexUndoCodec::GetI32(P); }

 private:
  void DropFirst();
  void Compact();

  std::vector<uint8_t> FBuf;
  size_t FStart = 0;  // the journal begins here in FBuf; dropping the oldest record just moves it
  int FCount = 0;
  uint64_t FAppended = 0;
  int FSuspendCount = 0;
  std::string FDescription;
  std::deque<THexUndoSide> FSide;
  std::unique_ptr<THexRedoRecord> FRedo;
  bool FHasPopped = false;
  std::vector<uint8_t> FPopped;
  std::string FPoppedDescription;
  THexUndoSide FPoppedSide;
};
