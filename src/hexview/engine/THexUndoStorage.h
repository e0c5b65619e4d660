#pragma once
// The undo journal of one document: records back to back in one byte stream (in the format
// THexUndoCodec writes and reads), plus the redo steps, one for every undo since the last
// new record. A stream shorter than 30 bytes holds no record.
//
// The journal does not know the document's contents; THexDocument makes and reverses the
// records and keeps the editing state they describe. Beside the stream the journal keeps,
// per record, the bookmarks before and after the edit and the changed marks the edit
// dropped, so that undo can put those back exactly; they are not part of the byte budget.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "hexview/engine/THexBookmark.h"
#include "hexview/engine/THexMarks.h"
#include "hexview/engine/THexPiece.h"
#include "hexview/engine/THexUndoCodec.h"
#include "hexview/engine/THexUndoKind.h"

// What travels with a record outside the byte stream.
struct THexUndoSide {
  THexBookmarks BookmarksBefore{};
  THexBookmarks BookmarksAfter{};
  // The changed marks the edit dropped, when it drops any.
  std::optional<THexMarks::TTail> Marks;
};

// One undone edit, enough to make it again: the state the document had before the undo and
// the journal record the undo took off, which redoing puts back as it was.
struct THexRedoStep {
  // Kind, position and counts as recorded; caret, flags, translation and unit as they were
  // before the undo.
  THexUndoHeader Header;
  // What the edit had made of the bytes it changed, as pieces of the store.
  std::vector<THexPiece> Pieces;
  THexBookmarks Bookmarks{};
  THexUndoSelection Selection;
  std::optional<THexMarks::TTail> Marks;
  // The record itself, its description and what travelled with it.
  std::vector<uint8_t> Record;
  std::string Description;
  THexUndoSide Side;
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
  // Where the journal stands: records dropped from its front or emptied away count as
  // below it, so an undo or redo moves this by one and nothing else but a new record does.
  int64_t Position() const { return FBottom + FCount; }
  // The save point is the position whose bytes are the saved (or loaded) file's. Once the
  // records above it are trimmed or emptied away no undo gets down to it again (the bottom
  // only rises), and once the redo steps it lies in are discarded no redo gets up to it:
  // that is lost for good, until the next mark.
  void MarkSavePoint() {
    FSavePoint = Position();
    FSaveReachable = true;
  }
  void LoseSavePoint() { FSaveReachable = false; }
  bool AtSavePoint() const { return FSaveReachable && FSavePoint == Position(); }

  // The journal holds a record and recording is not suspended.
  bool CouldUndo() const { return FCount > 0 && Size() >= MinRecordSize && FSuspendCount == 0; }

  // Empties the stream, the count, the suspend counter and the description; keeps the redo
  // steps.
  void Clear();
  // Clear, and discards the redo steps.
  void Reset();
  // Drops every record and redo step but keeps the suspend counter: for when the bytes
  // they describe are gone (the document was loaded anew while recording was suspended).
  void DropRecords();

  // ---- records --------------------------------------------------------------------------
  // Drops oldest records while the stream is longer than MaxBytes (> 0).
  void Trim(int64_t MaxBytes);
  // Appends one complete record (Bytes holds it whole, both lengths included).
  void Append(const std::vector<uint8_t>& Record, const THexUndoSide& Side, const std::string& Description);
  // The newest record: its offset in Data(), its header, and the whole of it taken apart.
  int64_t LastOffset() const;
  THexUndoHeader LastHeader() const { return THexUndoCodec::DecodeHeader(Data() + LastOffset()); }
  THexUndoRecord LastRecord() const { return THexUndoCodec::Decode(Data() + LastOffset()); }
  // Copies the newest record, its description and side into Step (before the document
  // changes, as copying may fail); DropLast then takes it off without failing for memory.
  void CopyLast(THexRedoStep& Step) const;
  void DropLast();
  // Amends the newest record: caret position Pos and selection (First, Last, Anchor).
  void AmendLastSelection(int64_t Pos, int64_t First, int64_t Last, int64_t Anchor);
  THexUndoSide& LastSide() { return FSide.back(); }

  // ---- redo -----------------------------------------------------------------------------
  bool CanRedo() const { return !FRedo.empty(); }
  size_t RedoDepth() const { return FRedo.size(); }
  // The step the next Redo makes; CanRedo must hold.
  const THexRedoStep& NextRedo() const { return FRedo.back(); }
  // Makes room for one more step and for putting the next redo's record back, so that
  // PushRedo and RedoDone cannot fail for want of memory once the document has changed.
  void ReserveRedo();
  void PushRedo(THexRedoStep&& Step) { FRedo.push_back(std::move(Step)); }
  // Puts the next redo step's record back at the end of the journal and drops the step.
  void RedoDone();
  void DiscardRedo();

  static int32_t GetI32(const uint8_t* P) { return THexUndoCodec::GetI32(P); }

 private:
  void DropFirst();
  void Compact();
  // Forgets the records still held, as trimmed away: the position stays where it is.
  void ForgetRecords();

  std::vector<uint8_t> FBuf;
  size_t FStart = 0;  // the journal begins here in FBuf; dropping the oldest record just moves it
  int FCount = 0;
  int64_t FBottom = 0;  // the position with no record of the journal left to undo
  int64_t FSavePoint = 0;
  bool FSaveReachable = true;
  uint64_t FAppended = 0;
  int FSuspendCount = 0;
  std::string FDescription;
  std::deque<THexUndoSide> FSide;
  std::vector<THexRedoStep> FRedo;  // the next redo last
};
