#pragma once
// The headless document of one hex view. It composes its parts, each handed what it needs:
// the bytes (THexByteStore: the file read on demand, or a block in memory, plus the edits), the changed
// marks and bookmarks (THexMarks), the undo journal (THexUndoStorage, whose records THexUndoCodec writes and
// reads) and file input and output (HexFileIO, AtomicFileWriter). It keeps the document state (name,
// modified and read-only flags, insert mode and its locks) and the events. It holds no caret and no
// layout: those belong to each view of it (THexEditView), which makes the edits at its caret. The
// document tells its views what happens to the bytes as it happens, and each outermost operation
// is reported by every view once, as a THexViewChange.
//
// The document never asks a view or the widget anything except through the hooks below, which
// may be left empty.
//
// Positions and counts are 64-bit signed byte offsets from 0, so a document may be as large
// as its file. Errors are EHexEditor exceptions (EFOpenError for
// files that cannot be opened); an operation that raises changes nothing unless its comment
// says otherwise.
//
// Streams: LoadFromStream reads a std::istream (files, disk readers, memory dumps). The
// stream must be seekable (seekg/tellg) so that its size is known up front; a reader that
// fails may throw from its streambuf, and that exception reaches the caller unchanged.
// SaveToStream writes a std::ostream at its current position.
#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hexview/engine/FileStamp.h"
#include "hexview/engine/HexFileIO.h"
#include "hexview/engine/HexTranslation.h"
#include "hexview/engine/SharedFolderPolicy.h"
#include "hexview/engine/THexByteSource.h"
#include "hexview/engine/THexByteStore.h"
#include "hexview/engine/THexChunkVisitor.h"
#include "hexview/engine/THexCursor.h"
#include "hexview/engine/THexFileSource.h"
#include "hexview/engine/THexFindPattern.h"
#include "hexview/engine/THexLayout.h"
#include "hexview/engine/THexMarks.h"
#include "hexview/engine/THexUndoKind.h"
#include "hexview/engine/THexUndoStorage.h"
#include "hexview/engine/THexViewChange.h"

enum THexProgressKind : uint8_t { pkLoad, pkSave, pkFind };

// Progress of a long operation: kind, the name of the file (or document) and 0..100 percent.
// Setting Cancel stops the operation with "Operation cancelled".
using THexProgressEvent =
    std::function<void(THexProgressKind Kind, const std::string& Name, int Percent, bool& Cancel)>;
using THexNotifyEvent = std::function<void()>;
using THexViewChangeEvent = std::function<void(const THexViewChange& Change)>;

// How a document holds its bytes. The defaults suit real files; tests make every size tiny
// so that each edge between cache blocks, pieces and chunks is crossed.
struct THexStoreTuning {
  // Files up to this size are read whole when opened; larger ones on demand.
  static constexpr int64_t DefaultWholeLoadLimit = int64_t(32) << 20;
  int64_t WholeLoadLimit = DefaultWholeLoadLimit;
  // The block size and count of the caches of files read on demand: the opened file and the
  // temporary file of the tails nibble shifts rewrite.
  size_t FileBlockSize = THexFileSource::DefaultBlockSize;
  size_t FileCacheBlocks = THexFileSource::DefaultMaxBlocks;
  size_t AddedBlockSize = THexAppendBuffer::DefaultBlockSize;
  // How a save has the kernel copy the runs that lie in a file (the opened file's own bytes,
  // shifted tails) into the new file: copy_file_range unless set; tests hand in calls that
  // fail at once, part-way or copy short (TAtomicWriteOptions::KernelCopy).
  TKernelCopyCall SaveCopy;
};

// What the document tells each of its views (THexEditView) as it happens, so that a view's
// caret and selection stay valid whoever changes the bytes.
class THexDocumentListener {
 public:
  // What a view reports when an operation ended: its change record, and then, once the
  // document told its own state, the view's typed notifications. Made before either runs, so
  // that operations their handlers start report on their own.
  struct TReport {
    std::function<void()> Change;
    std::function<void()> State;
  };
  // An outermost operation begins: the view takes note of what it shows.
  virtual void OperationBegins() = 0;
  // Removed bytes at From became Added bytes (the store holds the new bytes already).
  virtual void BytesReplaced(int64_t From, int64_t Removed, int64_t Added) = 0;
  // The document holds other bytes altogether (new, loaded, recovered): caret to the start.
  virtual void ContentReset() = 0;
  // Insert mode or a lock changed: the caret may no longer stand after the last byte.
  virtual void ModesChanged() = 0;
  // The document fired OnChange.
  virtual void DocumentChanged() = 0;
  // The outermost operation ended; DocumentPart is its record as far as the document goes
  // (bytes, marks, bookmarks; CursorChanged when insert mode changed).
  virtual TReport OperationEnds(const THexViewChange& DocumentPart) = 0;

 protected:
  ~THexDocumentListener() = default;
};

// What an undo record keeps of the view that made the edit: caret and selection, and the
// view settings that decide how the bytes read (translation, Unicode mode, unit).
struct THexUndoViewState {
  THexCursorState Cursor;
  bool Unicode = false;
  bool BigEndian = false;
  THexTranslationKind Translation = tkAsIs;
  int BytesPerUnit = 1;
};

// The view an undo or redo gives its recorded state back to.
class THexUndoView {
 public:
  virtual THexUndoViewState UndoState() const = 0;
  // Redo: State.Cursor's selection is applied as it stands; undo: a selection whose last
  // byte is -1 puts the caret on its first one (THexDocument::UndoRecordSelection).
  virtual void RestoreUndoState(const THexUndoViewState& State, bool Redo) = 0;

 protected:
  ~THexUndoView() = default;
};

class THexDocument : public THexByteSource {
 public:
  // The most bytes that must be held in memory at once: a stream read whole, a dropped or
  // inserted file, a paste. A file opened as a document has no limit: it is read on demand.
  static constexpr int64_t MaxMemoryBlock = 2147483647;
  static constexpr int CopyChunkSize = HexCopyChunkSize;
  static constexpr int DefaultMaxUndo = 1048576;
  static constexpr int64_t WholeLoadLimit = THexStoreTuning::DefaultWholeLoadLimit;

  explicit THexDocument(const THexStoreTuning& Tuning = THexStoreTuning());
  virtual ~THexDocument();
  THexDocument(const THexDocument&) = delete;
  THexDocument& operator=(const THexDocument&) = delete;

  // ---- bytes (no undo record) -----------------------------------------------------------
  // The narrow way to the bytes: a range copied into the caller's buffer, or handed to
  // Visitor as chunks in order (each valid only while the visitor runs; the visitor must not
  // edit the document). VisitChunks returns false when the visitor stopped. Out of bounds:
  // "Data position/length out of data bounds". Readers outside the document take it as a
  // THexByteSource.
  int64_t Size() const override { return FData.Size(); }
  void Read(int64_t Pos, void* Dest, int64_t Count) const override;
  bool VisitChunks(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const override;
  // The largest chunk VisitChunks hands out (tests make it tiny to cross every edge).
  int64_t ChunkSize() const { return FChunkSize; }
  void SetChunkSize(int64_t Value) { FChunkSize = Value > 0 ? Value : DefaultDocumentChunk; }
  int64_t DataSize() const { return FData.Size(); }
  // Out of bounds: "Data position/length out of data bounds".
  uint8_t ReadByte(int64_t Pos) const;
  void WriteByte(int64_t Pos, uint8_t Value);
  void ReadBuffer(void* Dest, int64_t Pos, int64_t Count) const;
  // Overwrites Count bytes, sets Modified (and, while undo recording is suspended, notes
  // that data changed), then Changed.
  virtual void WriteBuffer(const void* Source, int64_t Pos, int64_t Count);

  // ---- documents ------------------------------------------------------------------------
  // Empty document named Name ("Untitled" when empty).
  void NewDocument(const std::string& Name = std::string());
  // Opens the file: one up to WholeLoadLimit bytes is read into memory at once (with
  // progress), a larger one is read on demand as it is shown and edited, its descriptor kept
  // open. A file that cannot be opened raises EFOpenError
  // "Cannot open %s.\r\n(%s.)" and leaves the document as it was. A failure while reading (cancel included)
  // leaves an empty document and passes the error on.
  void LoadFromFile(const std::string& FileName);
  void LoadFromStream(std::istream& Stream);
  // Shows the whole of Source (a device read on demand) as a loaded stream is shown, reading
  // none of it now.
  void LoadFromSource(std::shared_ptr<const THexStoreSource> Source);
  // Writes the whole document to FileName without ever leaving a partly written file:
  // the bytes go to a temporary file in the same folder, are flushed to disk and then
  // renamed over the target (after the backup step when the target is the current file).
  // A failure leaves the old file and its backup as they were and raises EHexEditor
  // "Cannot save %s. (%s)" with the file and the system's reason.
  // Over the current FileName, the name must still stand for FileIdentity (else
  // EFileReplaced); the shared-folder rules of AtomicFileWriter.h apply to every target.
  void SaveToFile(const std::string& FileName, bool ResetModified = true);
  // The file FileName stood for when it was loaded or last saved; none for a document
  // without a file, or once a caller decided to write over whatever is there now.
  const std::optional<TFileIdentity>& FileIdentity() const { return FFileIdentity; }
  void SetFileIdentity(const std::optional<TFileIdentity>& Value) { FFileIdentity = Value; }
  // The file as it was when it was loaded or last saved (FileStamp.h); none as for
  // FileIdentity. A save over FileName whose file has another stamp by now raises
  // EFileRewritten (or EFileReplaced when another file stands there).
  const std::optional<TFileStamp>& FileStamp() const { return FFileStamp; }
  void SetFileStamp(const std::optional<TFileStamp>& Value) { FFileStamp = Value; }
  // Whether unedited bytes are still read from the file as they are needed (a large file),
  // rather than held in memory.
  bool ReadsFileOnDemand() const;
  // The file whose content the unedited bytes are, as it was when they were taken from it;
  // none when they are no file's (a new document, a dump, bytes held in memory whose file
  // was saved over since). Pieces of the original are offsets into that file.
  struct TOriginalFile {
    std::string Name;
    TFileStamp Stamp;
  };
  std::optional<TOriginalFile> OriginalFile() const;
  // The bytes as pieces, for writing the edits somewhere without copying the document.
  const THexByteStore& Store() const { return FData; }
  // Makes the document Pieces over its current original (as loaded) and Added, as the
  // unsaved state of an earlier session: Modified, with no undo history, since the
  // journal of that session is gone. Pieces must lie within the original and Added
  // ("Data position/length out of data bounds" otherwise, changing nothing).
  void ApplyRecoveredPieces(const std::vector<THexPiece>& Pieces, const std::vector<uint8_t>& Added);
  // Permission bits, before the umask, of a file SaveToFile creates (0666 unless set).
  void SetNewFileMode(mode_t Value) { FNewFileMode = Value; }
  void SaveToStream(std::ostream& Stream);
  // Count bytes from Start (Count -1: to the end).
  void SaveRangeToStream(std::ostream& Stream, int64_t Start, int64_t Count);
  bool CanSaveChanges() const;
  // Runs when SaveToFile's target is the current FileName: refuses a read-only file, then
  // makes the backup (CreateBackup). Override to add checks; call the base.
  virtual void BeforeOverwriteFile();

  // ---- document state -------------------------------------------------------------------
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  // The file being loaded or saved right now (empty otherwise).
  const std::string& ProgressName() const { return FProgressName; }
  // Whether the bytes may differ from the file's: the journal stands elsewhere than where
  // the document was last loaded or saved, or a change it cannot take back came between.
  bool Modified() const { return !FUndo.AtSavePoint(); }
  // false: the bytes are now the file's (just saved or reloaded), so this position of the
  // journal is the new save point. true: modified until the next save point.
  void SetModified(bool Value);
  bool ReadOnlyFile() const { return FReadOnlyFile; }
  void SetReadOnlyFile(bool Value) { FReadOnlyFile = Value; }
  bool CreateBackup() const { return FCreateBackup; }
  void SetCreateBackup(bool Value) { FCreateBackup = Value; }
  const std::string& BackupExtension() const { return FBackupExtension; }
  void SetBackupExtension(const std::string& Value) { FBackupExtension = Value; }

  // Insert mode: true only when the insert flag is set and CanInsert holds.
  bool InsertMode() const { return FInsertFlag && CanInsert(); }
  // The user's insert/overwrite choice, whether or not the locks let it take effect.
  bool InsertModeChosen() const { return FInsertFlag; }
  void SetInsertMode(bool Value);
  bool AllowInsertMode() const { return FAllowInsertMode; }
  void SetAllowInsertMode(bool Value);
  bool NoSizeChange() const { return FNoSizeChange; }
  void SetNoSizeChange(bool Value);
  bool ReadOnlyView() const { return FReadOnlyView; }
  void SetReadOnlyView(bool Value);
  // Set around an internal move of bytes so that NoSizeChange does not block it.
  bool SizeLockOverride() const { return FSizeLockOverride; }
  void SetSizeLockOverride(bool Value) {
    TOperation operation(*this);
    FSizeLockOverride = Value;
  }
  // NoSizeChange as it takes effect: set and not overridden.
  bool SizeLocked() const { return FNoSizeChange && !FSizeLockOverride; }
  bool CanInsert() const { return !SizeLocked() && FAllowInsertMode && !FReadOnlyView; }

  // ---- changed marks --------------------------------------------------------------------
  // False in insert mode; else the mark of Pos.
  bool IsChanged(int64_t Pos) const;
  // In insert mode first clears every mark.
  void MarkChanged(int64_t Pos, bool Value);
  // The raw mark set as runs, whatever the mode (for tests).
  std::vector<THexMarks::TRange> ChangedMarks() const { return FMarks.RangesFrom(0); }
  void ClearChangedMarks();
  // Drops every mark at Pos and after.
  void TruncateChangedMarks(int64_t Pos);

  // ---- bookmarks ------------------------------------------------------------------------
  // The changed marks and the bookmarks together.
  const THexMarks& Marks() const { return FMarks; }
  const THexBookmarks& Bookmarks() const { return FMarks.Bookmarks(); }
  // Index outside 0..9: "Invalid bookmark index".
  const THexBookmark& Bookmark(int Index) const { return FMarks.Bookmark(Index); }
  // Replaces all ten (for restoring them in bulk); fires BookmarkChanged when Notify.
  void SetBookmarks(const THexBookmarks& Value, bool Notify = true);
  // Index outside 0..9: "Invalid bookmark index".
  void ToggleBookmark(int Index, int64_t Pos, bool InCharField);
  // Moves every bookmark at or after FromPos by Delta, then clears those past the end (a
  // bookmark at DataSize survives only in insert mode). Edits call it when they record, with
  // the size the document will have afterwards.
  void ShiftBookmarks(int64_t FromPos, int64_t Delta);

  // ---- undo -----------------------------------------------------------------------------
  // Refuses with "Cannot update undo storage" what CanRecordUndo refuses; appends a record
  // unless recording is suspended; sets Modified in both cases. The record keeps View, the
  // state of the view that makes the edit, for undo to give back (THexEditView::RecordUndo).
  void RecordUndo(const THexUndoViewState& View, THexUndoKind Kind, int64_t Pos, int64_t Count,
                  int64_t OldCount = 0, const std::string& UndoText = std::string());
  virtual bool CanRecordUndo(THexUndoKind Kind, int64_t Count, int64_t OldCount) const;
  bool CanUndo() const;
  // Redo goes as deep as the undos made since the last new record; a new record, and the
  // undo of a group, end it.
  bool CanRedo() const;
  // Takes back the last record (or group): the bytes, the marks, the bookmarks and the
  // insert mode; View, the view that undoes, gets the caret, selection and settings the
  // record kept. Redo puts the edit back and gives View what it had before the undo. Every
  // other view's caret moves with the bytes. (THexEditView::Undo and Redo.)
  void UndoLast(THexUndoView& View);
  void RedoNext(THexUndoView& View);
  std::string UndoDescription() const;
  virtual void BeginUndoUpdate();
  virtual void EndUndoUpdate();
  void ResetUndo();
  // Amends the last record so that undoing it selects OldCount bytes at Pos.
  void UndoRecordSelection(int64_t Pos, int64_t OldCount);
  bool UndoSuspended() const;
  int MaxUndo() const { return FMaxUndo; }
  void SetMaxUndo(int Value) { FMaxUndo = Value; }
  // Whether data changed while recording was suspended (cleared by ClearChangedWhileSuspended).
  bool DataChangedWhileSuspended() const { return FChangedWhileSuspended; }
  void ClearChangedWhileSuspended() { FChangedWhileSuspended = false; }
  const THexUndoStorage& UndoStorage() const { return FUndo; }

  // ---- notifications --------------------------------------------------------------------
  // Fires OnChange, then tells each view (which schedules its OnSelectionChanged).
  virtual void Changed();
  virtual void BookmarkChanged();

  // The views of the document. A view attaches itself when it is made and detaches when it
  // goes; the document tells each what happens to the bytes as it happens.
  void AttachView(THexDocumentListener& View);
  void DetachView(THexDocumentListener& View);

  // The hourglass stack: each Begin calls WaitCursorPush, each End WaitCursorPop.
  // The hourglass is feedback, not document state: a search of an unchanged document shows it.
  void BeginWaitCursor() const;
  void EndWaitCursor() const;
  int WaitCursorDepth() const { return FWaitCursorDepth; }
  class TWaitCursorGuard {
   public:
    explicit TWaitCursorGuard(const THexDocument& Document) : FDocument(Document) {
      FDocument.BeginWaitCursor();
    }
    ~TWaitCursorGuard() { FDocument.EndWaitCursor(); }
    TWaitCursorGuard(const TWaitCursorGuard&) = delete;
    TWaitCursorGuard& operator=(const TWaitCursorGuard&) = delete;

   private:
    const THexDocument& FDocument;
  };

  THexNotifyEvent OnChange;
  THexNotifyEvent OnBookmarkChanged;
  THexProgressEvent OnProgress;
  // Hooks the widget fills.
  THexNotifyEvent WaitCursorPush;
  THexNotifyEvent WaitCursorPop;
  // Typed notifications, for what shows the document's state rather than its bytes: each
  // fires when its state differs from what it last told, at the end of an outermost
  // operation, after every view's OnViewChange and before the views' own typed ones, so at
  // most once per operation (a gesture included). A change made outside any operation
  // (ResetUndo) is told at the end of the next one.
  std::function<void(bool Modified)> OnModifiedChanged;
  std::function<void(bool CanUndo, bool CanRedo)> OnUndoAvailabilityChanged;
  // The ten bookmarks after any of them was set, cleared or moved.
  std::function<void(const THexBookmarks& Bookmarks)> OnBookmarksChanged;

  // Groups what happens while it lives into one operation: every operation of the document
  // started meanwhile folds into it, and the outermost one reports what changed, once, when
  // it ends (through each view's OnViewChange). Each public operation takes one itself; a caller takes
  // one around a whole gesture (a key press with what it types, a drag that moves bytes) so
  // that the view hears of the gesture as one change. Guards nest.
  class TOperation {
   public:
    explicit TOperation(THexDocument& Document);
    ~TOperation() noexcept(false);
    TOperation(const TOperation&) = delete;
    TOperation& operator=(const TOperation&) = delete;

   private:
    THexDocument& FDocument;
    int FUncaught = 0;
  };

  // ---- search ----------------------------------------------------------------------
  // Patterns come from the view whose translation and Unicode settings they follow
  // (THexEditView::PrepareFindData); one carries what Find needs, so it stays valid for any
  // number of searches.
  // First position >= StartPos where the pattern matches and ends at or before EndPos, or -1
  // (also when the progress handler cancels). Runs under the hourglass and, with
  // FindProgress, reports pkFind progress.
  int64_t Find(const THexFindPattern& Pattern, int64_t StartPos, int64_t EndPos) const;
  // The last such position (THexFinder::FindBackward), under the same rules.
  int64_t FindBackward(const THexFindPattern& Pattern, int64_t StartPos, int64_t EndPos) const;
  bool FindProgress() const { return FFindProgress; }
  void SetFindProgress(bool Value) { FFindProgress = Value; }

  // Reports progress for kind pkFind (or any kind) the way loading and saving do; raises
  // "Operation cancelled" when the handler cancels.
  void ReportProgress(THexProgressKind Kind, int Percent) const;

 protected:
  // ---- raw operations (no undo record, no Changed) --------------------------------------
  // The edits of a view (THexEditView) are made of these, after it recorded their undo.
  friend class THexEditView;
  // Inserts Count bytes at Pos (Buffer may be null: the gap is left to the caller).
  void RawInsert(int64_t Pos, int64_t Count, const void* Buffer);
  void RawAppend(int64_t Count, const void* Buffer);
  // Removes [Start, End).
  void RawDelete(int64_t Start, int64_t End);
  void RawWrite(const void* Source, int64_t Pos, int64_t Count);
  // BeforeChange runs once the new tail is in the temporary file of shifted tails and before
  // the document changes; what fails up to there leaves the document as it was.
  void ShiftNibbles(int64_t Pos, bool Insert, bool AtHighNibble,
                    const std::function<void()>& BeforeChange = {});
  void NoteDataChange();
  // Notes for the views that Removed bytes at From became Added bytes, and tells them now.
  void NoteBytes(int64_t From, int64_t Removed, int64_t Added);
  // Replaces OldCount bytes at Pos by Pieces, or by Count bytes (null: none), for the views.
  void ReplaceSpan(int64_t Pos, int64_t OldCount, const std::vector<THexPiece>& Pieces);
  void ReplaceSpan(int64_t Pos, int64_t OldCount, const uint8_t* Bytes, int64_t Count);
  // Replaces OldCount bytes at Pos by NewCount bytes (null: zeros); what fails changes nothing.
  void StoreReplace(int64_t Pos, int64_t OldCount, const void* Bytes, int64_t NewCount);

 private:
  // What a view sees of the document apart from its bytes, taken when an operation starts.
  struct TViewState {
    bool InsertMode;
    uint64_t MarksRevision;
    int64_t MarksEnd;
    THexBookmarks Bookmarks;
  };
  // One past the last changed mark.
  int64_t ChangedMarksEnd() const { return FMarks.End(); }
  // Where the marks of an operation that ends in Now may show differently.
  void NoteMarksSpan(THexViewChange& Change, const TViewState& Now) const;
  TViewState ViewState() const;
  void FinishOperation();
  // What the typed notifications last told.
  struct TToldState {
    bool Modified = false;
    bool CanUndo = false;
    bool CanRedo = false;
    THexBookmarks Bookmarks;
  };
  // Tells every view (a view may detach itself meanwhile).
  template <typename TTell>
  void TellViews(TTell Tell) {
    for (THexDocumentListener* view : std::vector<THexDocumentListener*>(FViews)) Tell(*view);
  }
  void TellStateChanges();
  // Notes a change of the bytes that the journal does not hold.
  void NoteUnrecordedChange();
  int64_t Search(const THexFindPattern& Pattern, int64_t StartPos, int64_t EndPos, bool Backward) const;
  // The progress name, or FileName when no file is being loaded or saved.
  const std::string& ProgressTarget() const;
  // Hands Count bytes from Start to Sink with pkSave progress, under the hourglass.
  void CopyOut(int64_t Start, int64_t Count, const TAtomicWriteSink& Sink);
  // What every load ends with, whether it read everything (Failed false) or not.
  void FinishLoad(bool Failed);
  TFileIdentity WriteTargetAtomically(const std::string& Target);
  void ShiftBookmarksTo(int64_t FromPos, int64_t Delta, int64_t SizeAfter);
  // The editing state, the document's and View's, as record flags (no kind bit).
  uint32_t StateFlags(const THexUndoViewState& View) const;

  // ---- undo records: make, reverse, re-apply, restore cursor and marks ------------------
  // The changed-mark bits a record of Kind at Pos carries.
  uint32_t MarkFlags(THexUndoKind Kind, int64_t Pos, int64_t Count) const;
  // The bytes at the record's position the edit took away, and those it left in their
  // place, for a document of SizeNow bytes (Done: with the edit made).
  int64_t SpanBefore(const THexUndoHeader& Header, int64_t SizeNow, bool Done) const;
  int64_t SpanAfter(const THexUndoHeader& Header, int64_t SizeNow) const;
  // Gives the record the bytes (or the pieces) undoing it needs back.
  void SetUndoData(THexUndoRecord& Record) const;
  THexUndoRecord MakeUndoRecord(const THexUndoViewState& View, THexUndoKind Kind, int64_t Pos, int64_t Count,
                                int64_t OldCount, const std::string& UndoText) const;
  void AppendUndoRecord(const THexUndoViewState& View, THexUndoKind Kind, int64_t Pos, int64_t Count,
                        int64_t OldCount, const std::string& UndoText);
  void ShiftBookmarksForEdit(THexUndoKind Kind, int64_t Pos, int64_t Count, int64_t OldCount);
  // The redo step: the document as it is before the record with Header is undone.
  THexRedoStep MakeRedoStep(const THexUndoHeader& Header, const THexUndoViewState& View) const;
  void ReverseEdit(const THexUndoRecord& Record);
  void ReapplyEdit(const THexRedoStep& Step);
  void UndoGroup(int64_t Count, THexUndoView& View);
  // Insert mode, and for View its caret, field, nibble, selection, translation,
  // Unicode mode and unit.
  void RestoreRecordedState(const THexUndoHeader& Header, const std::optional<THexUndoSelection>& Selection,
                            THexUndoView& View, bool Redo);
  void RestoreChangedMarks(const THexUndoHeader& Header, const std::optional<THexMarks::TTail>& Tail);
  void RestoreBookmarksAfterUndo(const THexUndoHeader& Header, const THexUndoSide& Side);
  // Shortens the document to Size bytes.
  void CutData(int64_t Size);

  // ---- the store: every change of the bytes goes through these ------------------------
  // Replaces OldCount bytes at Pos by Pieces of the store; what fails changes nothing.
  void StorePieces(int64_t Pos, int64_t OldCount, const std::vector<THexPiece>& Pieces);
  // Makes the document the whole of Source (null: empty), and drops the undo records.
  void StoreReset(std::shared_ptr<const THexStoreSource> Source);
  // After a save under a new name or in place: read on from the file just written.
  void RebaseOnSavedFile();

  THexStoreTuning FTuning;
  THexByteStore FData;
  // Chunks of a bounded size, as a document read from a file hands them out.
  static constexpr int64_t DefaultDocumentChunk = int64_t(1) << 20;
  int64_t FChunkSize = DefaultDocumentChunk;
  THexUndoStorage FUndo;
  std::string FFileName = "---";
  std::optional<TFileIdentity> FFileIdentity;
  std::optional<TFileStamp> FFileStamp;
  // OriginalFile of a file read whole into memory.
  std::optional<TOriginalFile> FOriginalFile;
  mode_t FNewFileMode = 0666;
  std::string FProgressName;
  bool FReadOnlyFile = true;
  bool FCreateBackup = true;
  std::string FBackupExtension = ".bak";
  bool FInsertFlag = false;
  bool FAllowInsertMode = true;
  bool FNoSizeChange = false;
  bool FReadOnlyView = false;
  bool FSizeLockOverride = false;
  THexMarks FMarks;
  mutable int FWaitCursorDepth = 0;
  int FMaxUndo = DefaultMaxUndo;
  bool FChangedWhileSuspended = false;
  bool FFindProgress = false;
  int FOperationDepth = 0;
  TViewState FViewBefore{};
  TToldState FTold;
  THexViewChange FPendingChange;
  std::vector<THexDocumentListener*> FViews;
};
