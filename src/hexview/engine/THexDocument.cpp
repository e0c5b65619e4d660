#include "hexview/engine/THexDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include "hexview/engine/AtomicFileWriter.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/HexFileIO.h"
#include "hexview/engine/HexNibbleShift.h"
#include "hexview/engine/THexFileSource.h"
#include "hexview/engine/THexFinder.h"
#include "hexview/engine/THexMemorySource.h"
#include "hexview/engine/THexSourceFinder.h"
#include "hexview/engine/THexUndoStorage.h"

namespace {

bool HasSelection(const THexCursorState& Cursor) {
  return Cursor.SelFirst >= 0 && Cursor.SelLast >= 0;
}

const char* const OutOfBounds = "Data position/length out of data bounds";

std::string SystemMessage(int Error) {
  return std::strerror(Error);
}

// Names the file a long operation works on for its progress reports, while Body runs.
template <typename TBody>
void WithProgressName(std::string& Slot, const std::string& Name, TBody Body) {
  Slot = Name;
  try {
    Body();
  } catch (...) {
    Slot.clear();
    throw;
  }
  Slot.clear();
}

}  // namespace

THexDocument::THexDocument(const THexStoreTuning& Tuning)
    : FTuning(Tuning), FData(Tuning.AddedBlockSize, Tuning.FileBlockSize, Tuning.FileCacheBlocks) {}

THexDocument::~THexDocument() = default;

// ---- bytes -------------------------------------------------------------------------------

void THexDocument::Read(int64_t Pos, void* Dest, int64_t Count) const {
  FData.Read(Pos, Dest, Count);
}

bool THexDocument::VisitChunks(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const {
  // The store's chunks, cut to at most ChunkSize bytes.
  const int64_t limit = FChunkSize;
  return FData.Visit(Pos, Count, [&](const uint8_t* Data, size_t N) {
    for (size_t done = 0; done < N;) {
      const auto n = static_cast<size_t>(std::min<int64_t>(limit, static_cast<int64_t>(N - done)));
      if (!Visitor(Data + done, n)) return false;
      done += n;
    }
    return true;
  });
}

uint8_t THexDocument::ReadByte(int64_t Pos) const {
  uint8_t b = 0;
  FData.Read(Pos, &b, 1);
  return b;
}

void THexDocument::WriteByte(int64_t Pos, uint8_t Value) {
  TOperation operation(*this);
  RawWrite(&Value, Pos, 1);
  Changed();
}

void THexDocument::ReadBuffer(void* Dest, int64_t Pos, int64_t Count) const {
  FData.Read(Pos, Dest, Count);
}

void THexDocument::WriteBuffer(const void* Source, int64_t Pos, int64_t Count) {
  TOperation operation(*this);
  RawWrite(Source, Pos, Count);
  NoteUnrecordedChange();
  Changed();
}

void THexDocument::RawWrite(const void* Source, int64_t Pos, int64_t Count) {
  StoreReplace(Pos, Count, Source, Count);
  if (Count > 0) NoteBytes(Pos, Count, Count);
  NoteDataChange();
}

void THexDocument::NoteDataChange() {
  if (UndoSuspended()) FChangedWhileSuspended = true;
}

// ---- view changes ------------------------------------------------------------------------

THexDocument::TOperation::TOperation(THexDocument& Document) : FDocument(Document) {
  // Only the outermost operation reports, so only it needs to know how it ends.
  if (FDocument.FOperationDepth++ == 0) {
    FUncaught = std::uncaught_exceptions();
    FDocument.FViewBefore = FDocument.ViewState();
    FDocument.FPendingChange = THexViewChange{};
    FDocument.TellViews([](THexDocumentListener& View) { View.OperationBegins(); });
  }
}

THexDocument::TOperation::~TOperation() noexcept(false) {
  if (--FDocument.FOperationDepth > 0) return;
  if (std::uncaught_exceptions() == FUncaught) {
    FDocument.FinishOperation();
    return;
  }
  // The operation failed: the view still hears of what it changed before it did, but the
  // failure is what the caller gets.
  try {
    FDocument.FinishOperation();
  } catch (...) {
  }
}

THexDocument::TViewState THexDocument::ViewState() const {
  return {InsertMode(), FMarks.Revision(), ChangedMarksEnd(), FMarks.Bookmarks()};
}

void THexDocument::FinishOperation() {
  const TViewState now = ViewState();
  const TViewState& was = FViewBefore;
  THexViewChange part = FPendingChange;
  FPendingChange = THexViewChange{};
  // The caret's shape follows insert mode, which is the document's.
  part.CursorChanged = now.InsertMode != was.InsertMode;
  part.MarksChanged = now.MarksRevision != was.MarksRevision;
  if (part.MarksChanged) NoteMarksSpan(part, now);
  // Every view's report is made before any handler runs: a handler's own operations report
  // only what they change.
  std::vector<THexDocumentListener::TReport> reports;
  reports.reserve(FViews.size());
  TellViews([&](THexDocumentListener& View) { reports.push_back(View.OperationEnds(part)); });
  for (const THexDocumentListener::TReport& report : reports)
    if (report.Change) report.Change();
  TellStateChanges();
  for (const THexDocumentListener::TReport& report : reports)
    if (report.State) report.State();
}

void THexDocument::TellStateChanges() {
  const TToldState was = FTold;
  const TToldState now{Modified(), CanUndo(), CanRedo(), FMarks.Bookmarks()};
  // Taken as told before any handler runs: a handler's own operations tell only what they change.
  FTold = now;
  if (now.Modified != was.Modified && OnModifiedChanged) OnModifiedChanged(now.Modified);
  if ((now.CanUndo != was.CanUndo || now.CanRedo != was.CanRedo) && OnUndoAvailabilityChanged)
    OnUndoAvailabilityChanged(now.CanUndo, now.CanRedo);
  if (now.Bookmarks != was.Bookmarks && OnBookmarksChanged) OnBookmarksChanged(now.Bookmarks);
}

void THexDocument::NoteBytes(int64_t From, int64_t Removed, int64_t Added) {
  FPendingChange.AddBytes(From, Removed, Added);
  if (Removed != 0 || Added != 0)
    TellViews([&](THexDocumentListener& View) { View.BytesReplaced(From, Removed, Added); });
}

void THexDocument::AttachView(THexDocumentListener& View) {
  FViews.push_back(&View);
}

void THexDocument::DetachView(THexDocumentListener& View) {
  FViews.erase(std::remove(FViews.begin(), FViews.end(), &View), FViews.end());
}

void THexDocument::NoteMarksSpan(THexViewChange& Change, const TViewState& Now) const {
  const TViewState& was = FViewBefore;
  for (int i = 0; i < HexBookmarkCount; ++i) {
    const THexBookmark &before = was.Bookmarks[size_t(i)], &after = Now.Bookmarks[size_t(i)];
    if (before == after) continue;
    if (before.Position >= 0) Change.BookmarksAt.push_back(before.Position);
    if (after.Position >= 0) Change.BookmarksAt.push_back(after.Position);
  }
  // Changed marks move only with the bytes: an edit sets them on the bytes it writes, or
  // drops those from where it starts, and undo gives them back from there. Other changes
  // (a save, a change of mode) clear them all. So they changed from the bytes' run on, or
  // anywhere before the last one, unless all that changed was a bookmark.
  const bool onlyBookmarks =
      !Change.DataChanged() && Now.MarksEnd == was.MarksEnd && !Change.BookmarksAt.empty();
  if (onlyBookmarks) return;
  const int64_t end = std::max(was.MarksEnd, Now.MarksEnd);
  const int64_t from = Change.DataChanged() ? Change.From : 0;
  if (end <= from) return;
  Change.MarksFrom = from;
  Change.MarksEnd = end;
}

// ---- search and progress -------------------------------------------------------------

int64_t THexDocument::Find(const THexFindPattern& Pattern, int64_t StartPos, int64_t EndPos) const {
  return Search(Pattern, StartPos, EndPos, false);
}

int64_t THexDocument::FindBackward(const THexFindPattern& Pattern, int64_t StartPos, int64_t EndPos) const {
  return Search(Pattern, StartPos, EndPos, true);
}

int64_t THexDocument::Search(const THexFindPattern& Pattern, int64_t StartPos, int64_t EndPos,
                             bool Backward) const {
  // An impossible range answers at once, without the hourglass.
  const int64_t end = std::min<int64_t>(EndPos, DataSize() - 1);
  if (Pattern.Empty() || std::max<int64_t>(StartPos, 0) + int64_t(Pattern.Size()) > end + 1) return -1;
  TWaitCursorGuard hourglass(*this);
  THexFindProgress progress;
  if (FFindProgress && OnProgress)
    progress = [this](int Percent, bool& Cancel) { OnProgress(pkFind, ProgressTarget(), Percent, Cancel); };
  const THexSourceFinder finder(*this);
  return Backward ? finder.FindBackward(Pattern, StartPos, EndPos, progress)
                  : finder.Find(Pattern, StartPos, EndPos, progress);
}

void THexDocument::ReportProgress(THexProgressKind Kind, int Percent) const {
  bool cancel = false;
  if (OnProgress) OnProgress(Kind, ProgressTarget(), Percent, cancel);
  if (cancel) throw EHexEditor("Operation cancelled");
}

const std::string& THexDocument::ProgressTarget() const {
  return FProgressName.empty() ? FFileName : FProgressName;
}

void THexDocument::CopyOut(int64_t Start, int64_t Count, const TAtomicWriteSink& Sink) {
  TWaitCursorGuard guard(*this);
  WriteRange(FData, Start, Count, Sink, [this](int Percent) { ReportProgress(pkSave, Percent); });
}

// ---- documents ---------------------------------------------------------------------------

void THexDocument::NewDocument(const std::string& Name) {
  TOperation operation(*this);
  if (DataSize() > 0) NoteBytes(0, DataSize(), 0);
  StoreReset(nullptr);
  FFileName = Name.empty() ? "Untitled" : Name;
  FFileIdentity.reset();
  FFileStamp.reset();
  ResetUndo();
  FMarks.ClearChanges();
  FUndo.MarkSavePoint();
  FReadOnlyFile = true;
  TellViews([](THexDocumentListener& View) { View.ContentReset(); });
  Changed();
}

void THexDocument::LoadFromFile(const std::string& FileName) {
  FReadOnlyFile = !CheckFileForLoading(FileName);
  // Its bytes are the document's: a change by another program must not slip into them.
  auto source =
      std::make_shared<THexFileSource>(FileName, FTuning.FileBlockSize, FTuning.FileCacheBlocks, true);
  if (source->Size() > FTuning.WholeLoadLimit) {
    // Nothing is read now: the file is read as it is shown and edited.
    const std::optional<TFileIdentity> identity = FileIdentityOf(FileName);
    const TFileStamp stamp = source->Stamp();
    TOperation operation(*this);
    NoteBytes(0, DataSize(), 0);
    StoreReset(std::move(source));
    FinishLoad(false);
    FFileName = FileName;
    FFileIdentity = identity;
    FFileStamp = stamp;
    return;
  }
  source.reset();
  std::ifstream file(FileName, std::ios::binary);
  if (!file) throw EFOpenError("Cannot open " + FileName + ".\r\n(" + SystemMessage(errno) + ".)");
  const std::optional<TFileIdentity> identity = FileIdentityOf(FileName);
  // Taken before the read: a change while it runs then shows as a change afterwards.
  const std::optional<TFileStamp> stamp = FileStampOf(FileName);
  WithProgressName(FProgressName, FileName, [&] { LoadFromStream(file); });
  FFileName = FileName;
  FFileIdentity = identity;
  FFileStamp = stamp;
  if (stamp) FOriginalFile = TOriginalFile{FileName, *stamp};
}

void THexDocument::LoadFromStream(std::istream& Stream) {
  TOperation operation(*this);
  // The size first, so a stream that is too large leaves the document as it was.
  const int64_t size = MeasureStream(Stream, ProgressTarget(), MaxMemoryBlock);
  NoteBytes(0, DataSize(), 0);
  StoreReset(nullptr);
  TWaitCursorGuard hourglass(*this);
  std::exception_ptr failure;
  try {
    std::vector<uint8_t> bytes;
    ReadStream(Stream, size, bytes, ProgressTarget(),
               [this](int Percent) { ReportProgress(pkLoad, Percent); });
    StoreReset(std::make_shared<THexMemorySource>(std::move(bytes)));
  } catch (...) {
    failure = std::current_exception();
  }
  FinishLoad(failure != nullptr);
  if (failure) std::rethrow_exception(failure);
}

void THexDocument::LoadFromSource(std::shared_ptr<const THexStoreSource> Source) {
  TOperation operation(*this);
  NoteBytes(0, DataSize(), 0);
  StoreReset(std::move(Source));
  FinishLoad(false);
}

void THexDocument::FinishLoad(bool Failed) {
  if (!UndoSuspended()) ResetUndo();
  FMarks.ClearChanges();
  if (Failed) {
    StoreReset(nullptr);
    ResetUndo();
  }
  if (DataSize() > 0) NoteBytes(0, 0, DataSize());
  FUndo.MarkSavePoint();
  TellViews([](THexDocumentListener& View) { View.ContentReset(); });
  Changed();
}

void THexDocument::SaveToStream(std::ostream& Stream) {
  SaveRangeToStream(Stream, 0, -1);
}

void THexDocument::SaveRangeToStream(std::ostream& Stream, int64_t Start, int64_t Count) {
  const int64_t count = Count == -1 ? DataSize() - Start : Count;
  FData.Visit(Start, count, [](const uint8_t*, size_t) { return false; });  // bounds check first
  CopyOut(Start, count, TAtomicWriteSink([&](const uint8_t* P, size_t N) {
            Stream.write(reinterpret_cast<const char*>(P), static_cast<std::streamsize>(N));
            if (!Stream) throw EHexEditor("Cannot write " + ProgressTarget() + ".");
          }));
}

bool THexDocument::CanSaveChanges() const {
  std::error_code ec;
  return Modified() && !(DataSize() < 1 && !std::filesystem::exists(FFileName, ec));
}

void THexDocument::BeforeOverwriteFile() {
  if (FReadOnlyFile) throw EFOpenError("Cannot save readonly file " + FFileName + ".");
  struct stat st {};
  if (!FCreateBackup || !CanSaveChanges() || ::stat(FFileName.c_str(), &st) != 0) return;
  std::string backup = FFileName + FBackupExtension;
  struct stat bst {};
  if (::lstat(backup.c_str(), &bst) == 0 && ::unlink(backup.c_str()) != 0)
    throw EHexEditor("Cannot delete previous backup " + backup + ". (" + SystemMessage(errno) + ")");
  // A hard link keeps the file at its name until the new content is renamed over it; where
  // links are not possible the file is renamed, as a backup traditionally is.
  if (::linkat(AT_FDCWD, FFileName.c_str(), AT_FDCWD, backup.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
  if (::rename(FFileName.c_str(), backup.c_str()) != 0)
    throw EHexEditor("Cannot create backup " + backup + ". (" + SystemMessage(errno) + ")");
}

void THexDocument::SaveToFile(const std::string& FileName, bool ResetModified) {
  TOperation operation(*this);
  // Refuse a read-only file before anything is written.
  if (FileName == FFileName && FReadOnlyFile)
    throw EFOpenError("Cannot save readonly file " + FFileName + ".");
  TFileIdentity written;
  WithProgressName(FProgressName, FileName, [&] { written = WriteTargetAtomically(FileName); });
  // The unedited bytes held in memory were that file's; a new file stands at its name now.
  if (FOriginalFile && FOriginalFile->Name == FileName) FOriginalFile.reset();
  if (ResetModified || FileName == FFileName) {
    FFileIdentity = written;
    FFileStamp = FileStampOf(FileName);
    if (FFileStamp && FFileStamp->Identity != written) FFileStamp.reset();
  }
  if (ResetModified) {
    FMarks.ClearChanges();
    FReadOnlyFile = false;
    FFileName = FileName;
    ResetUndo();
    FUndo.MarkSavePoint();
    RebaseOnSavedFile();
  }
}

TFileIdentity THexDocument::WriteTargetAtomically(const std::string& FileName) {
  TAtomicWriteOptions options;
  options.NewFileMode = FNewFileMode;
  options.KernelCopy = FTuning.SaveCopy;
  const bool overwrite = FileName == FFileName;
  if (overwrite) options.ExpectedFile = FFileIdentity;
  // The same file written into by someone else: the writer sees the same identity.
  if (overwrite && FFileStamp) {
    const std::optional<TFileStamp> now = FileStampOf(FileName);
    if (now && now->Identity == FFileStamp->Identity && *now != *FFileStamp)
      throw EFileRewritten("Cannot save " + FileName +
                           ". (another program changed the file since it was read)");
  }
  if (overwrite) options.BeforeReplace = [this] { BeforeOverwriteFile(); };
  // A backup made by renaming took the file away: put it back.
  if (overwrite)
    options.ReplaceFailed = [&] {
      if (::access(FileName.c_str(), F_OK) != 0)
        ::rename((FFileName + FBackupExtension).c_str(), FileName.c_str());
    };
  return WriteFileAtomically(
      FileName, [&](const TAtomicWriteSink& Sink) { CopyOut(0, DataSize(), Sink); }, options);
}

// ---- document state ----------------------------------------------------------------------

void THexDocument::SetInsertMode(bool Value) {
  TOperation operation(*this);
  if (Value == FInsertFlag || !CanInsert()) return;
  FInsertFlag = Value;
  if (!Value) TellViews([](THexDocumentListener& View) { View.ModesChanged(); });
  FMarks.ClearChanges();
}

void THexDocument::SetAllowInsertMode(bool Value) {
  TOperation operation(*this);
  if (!Value && FInsertFlag) SetInsertMode(false);
  FAllowInsertMode = Value;
}

void THexDocument::SetNoSizeChange(bool Value) {
  TOperation operation(*this);
  if (Value) SetInsertMode(false);
  FNoSizeChange = Value;
}

void THexDocument::SetReadOnlyView(bool Value) {
  TOperation operation(*this);
  FReadOnlyView = Value;
  // Without insert mode the caret may not stand after the last byte.
  TellViews([](THexDocumentListener& View) { View.ModesChanged(); });
}

// ---- changed marks -----------------------------------------------------------------------

bool THexDocument::IsChanged(int64_t Pos) const {
  return !InsertMode() && FMarks.IsChanged(Pos);
}

void THexDocument::MarkChanged(int64_t Pos, bool Value) {
  TOperation operation(*this);
  if (InsertMode()) FMarks.ClearChanges();
  FMarks.SetChanged(Pos, Value);
}

void THexDocument::ClearChangedMarks() {
  TOperation operation(*this);
  FMarks.ClearChanges();
}

void THexDocument::TruncateChangedMarks(int64_t Pos) {
  TOperation operation(*this);
  FMarks.Truncate(Pos);
}

// ---- bookmarks ---------------------------------------------------------------------------

void THexDocument::SetBookmarks(const THexBookmarks& Value, bool Notify) {
  TOperation operation(*this);
  FMarks.SetBookmarks(Value);
  if (Notify) BookmarkChanged();
}

void THexDocument::ToggleBookmark(int Index, int64_t Pos, bool InCharField) {
  TOperation operation(*this);
  FMarks.ToggleBookmark(Index, Pos, InCharField);
  BookmarkChanged();
}

void THexDocument::ShiftBookmarks(int64_t FromPos, int64_t Delta) {
  TOperation operation(*this);
  ShiftBookmarksTo(FromPos, Delta, DataSize());
}

void THexDocument::ShiftBookmarksTo(int64_t FromPos, int64_t Delta, int64_t SizeAfter) {
  // Judged against the size the document has once the edit is done, so a bookmark near
  // the end survives an insertion and one left past the end by a removal goes.
  if (FMarks.Shift(FromPos, Delta, SizeAfter, InsertMode())) BookmarkChanged();
}

// ---- raw operations ----------------------------------------------------------------------

void THexDocument::RawInsert(int64_t Pos, int64_t Count, const void* Buffer) {
  if (Count <= 0) return;
  const int64_t old = FData.Size();
  if (Pos < 0 || Pos > old) throw EHexEditor(OutOfBounds);
  if (old == 0) FMarks.ClearChanges();
  StoreReplace(Pos, 0, Buffer, Count);
  NoteBytes(Pos, 0, Count);
  NoteDataChange();
}

void THexDocument::RawAppend(int64_t Count, const void* Buffer) {
  RawInsert(DataSize(), Count, Buffer);
}

void THexDocument::RawDelete(int64_t Start, int64_t End) {
  const int64_t n = DataSize();
  if (Start < 0 || End > n || Start > End) throw EHexEditor(OutOfBounds);
  StoreReplace(Start, End - Start, nullptr, 0);
  if (End > Start) NoteBytes(Start, End - Start, 0);
  NoteDataChange();
}

void THexDocument::ShiftNibbles(int64_t Pos, bool Insert, bool AtHighNibble,
                                const std::function<void()>& BeforeChange) {
  TWaitCursorGuard guard(*this);
  const int64_t n = DataSize();
  ::ShiftNibbles(FData, Pos, Insert, AtHighNibble, BeforeChange);
  NoteBytes(Pos, n - Pos, n - Pos + (Insert ? 1 : 0));
  NoteDataChange();
}

// ---- undo --------------------------------------------------------------------------------

bool THexDocument::CanRecordUndo(THexUndoKind Kind, int64_t Count, int64_t OldCount) const {
  bool allowed = DataSize() > 0 || Kind == ukInsertBuffer || Kind == ukAppendBuffer || Kind == ukAllData;
  if (allowed && SizeLocked()) {
    switch (Kind) {
      case ukRemoveData:
      case ukInsertBuffer:
      case ukAppendBuffer:
      case ukInsertNibble:
      case ukDeleteNibble:
        allowed = false;
        break;
      case ukReplace:
        allowed = Count == OldCount;
        break;
      default:
        break;
    }
  }
  if (!allowed && Kind == ukMultiple) allowed = FUndo.Count() >= Count;
  return allowed;
}

uint32_t THexDocument::StateFlags(const THexUndoViewState& View) const {
  const THexCursorState& cursor = View.Cursor;
  uint32_t f = 0;
  if (Modified()) f |= ufModified;
  if (!cursor.InCharField && cursor.SecondNibble) f |= ufSecondNibble;
  if (cursor.InCharField) f |= ufInCharField;
  if (HasSelection(cursor)) f |= ufSelection;
  if (FInsertFlag) f |= ufInsertMode;
  if (View.Unicode) f |= ufUnicode;
  if (View.BigEndian) f |= ufBigEndian;
  return f;
}

uint32_t THexDocument::MarkFlags(THexUndoKind Kind, int64_t Pos, int64_t Count) const {
  uint32_t f = 0;
  if ((Kind == ukChangeBytes || Kind == ukInsertNibble || Kind == ukDeleteNibble) && FMarks.IsChanged(Pos))
    f |= ufChangedAtPos;
  if (Kind == ukChangeBytes && Count == 2 && FMarks.IsChanged(Pos + 1)) f |= ufChangedAfterPos;
  return f;
}

int64_t THexDocument::SpanBefore(const THexUndoHeader& Header, int64_t SizeNow, bool Done) const {
  // Bytes at Pos the edit took away. A nibble edit rewrites the whole tail; inserting one
  // grew it by a byte.
  switch (Header.Kind()) {
    case ukChangeBytes:
    case ukRemoveData:
    case ukConvert:
      return Header.Count;
    case ukReplace:
      return Header.OldCount;
    case ukInsertNibble:
      return SizeNow - Header.Pos - (Done ? 1 : 0);
    case ukDeleteNibble:
      return SizeNow - Header.Pos;
    case ukAllData:
      return Header.Count;
    default:
      return 0;
  }
}

int64_t THexDocument::SpanAfter(const THexUndoHeader& Header, int64_t SizeNow) const {
  // Bytes at Pos the edit left in their place, with the edit made.
  switch (Header.Kind()) {
    case ukChangeBytes:
    case ukInsertBuffer:
    case ukReplace:
    case ukAppendBuffer:
    case ukConvert:
      return Header.Count;
    case ukInsertNibble:
    case ukDeleteNibble:
      return SizeNow - Header.Pos;
    case ukAllData:
      return SizeNow;
    default:
      return 0;
  }
}

void THexDocument::SetUndoData(THexUndoRecord& Record) const {
  // The bytes undo needs back: copied when they take no more room than naming the pieces
  // that hold them would, else only named. The store keeps every byte a piece can name, so
  // even a whole document's record costs its pieces, not its size.
  const THexUndoHeader& h = Record.Header;
  const THexUndoKind kind = h.Kind();
  if (kind == ukMultiple || kind == ukInsertBuffer || kind == ukAppendBuffer || kind == ukCursorMovement)
    return;
  const int64_t from = kind == ukAllData ? 0 : h.Pos;
  const int64_t count = SpanBefore(h, DataSize(), false);
  if (count <= 0) return;
  std::vector<THexPiece> pieces = FData.Pieces(from, count);
  if (count > int64_t(THexUndoCodec::PieceBytes) * static_cast<int64_t>(pieces.size())) {
    Record.Pieces = std::move(pieces);
    return;
  }
  // A short nibble tail is shifted back instead; the byte at Pos tells which nibble went.
  const int64_t copied = kind == ukInsertNibble || kind == ukDeleteNibble ? 1 : count;
  Record.Data.resize(static_cast<size_t>(copied));
  FData.Read(from, Record.Data.data(), copied);
}

THexUndoRecord THexDocument::MakeUndoRecord(const THexUndoViewState& View, THexUndoKind Kind, int64_t Pos,
                                            int64_t Count, int64_t OldCount,
                                            const std::string& UndoText) const {
  const THexCursorState& cursor = View.Cursor;
  THexUndoRecord r;
  r.Header.Flags = (1u << Kind) | StateFlags(View) | MarkFlags(Kind, Pos, Count);
  r.Header.CaretPos = cursor.CaretPos;
  r.Header.Pos = Pos;
  r.Header.Count = Count;
  r.Header.OldCount = Kind == ukReplace ? OldCount : 0;
  r.Header.Translation = static_cast<uint8_t>(View.Translation);
  r.Header.BytesPerUnit = View.BytesPerUnit;
  r.Description = UndoText;
  if (HasSelection(cursor))
    r.Selection = THexUndoSelection{cursor.SelFirst, cursor.SelLast, cursor.SelAnchor};
  if (Kind == ukMultiple)
    r.Data = THexUndoCodec::GroupData(UndoText.empty() ? std::string(UndoKindDescriptions[Kind]) : UndoText);
  else
    SetUndoData(r);
  return r;
}

void THexDocument::RecordUndo(const THexUndoViewState& View, THexUndoKind Kind, int64_t Pos, int64_t Count,
                              int64_t OldCount, const std::string& UndoText) {
  TOperation operation(*this);
  if (!CanRecordUndo(Kind, Count, OldCount)) throw EHexEditor("Cannot update undo storage");
  if (UndoSuspended())
    NoteUnrecordedChange();
  else
    AppendUndoRecord(View, Kind, Pos, Count, OldCount, UndoText);
}

void THexDocument::NoteUnrecordedChange() {
  // The bytes at this position are no longer the ones the journal describes. Only a
  // whole-document snapshot as the newest record takes such a change back whole (that is how
  // unrecorded work is bracketed), and then only positions below it stay reachable.
  const bool held = FUndo.Count() > 0 && FUndo.Size() >= THexUndoStorage::MinRecordSize;
  if (FUndo.AtSavePoint() || !held || FUndo.LastHeader().Kind() != ukAllData) FUndo.LoseSavePoint();
}

void THexDocument::SetModified(bool Value) {
  TOperation operation(*this);
  if (Value)
    FUndo.LoseSavePoint();
  else
    FUndo.MarkSavePoint();
}

void THexDocument::AppendUndoRecord(const THexUndoViewState& View, THexUndoKind Kind, int64_t Pos,
                                    int64_t Count, int64_t OldCount, const std::string& UndoText) {
  const std::string description = UndoText.empty() ? std::string(UndoKindDescriptions[Kind]) : UndoText;
  // Everything that can fail comes before the journal changes.
  const THexUndoRecord record = MakeUndoRecord(View, Kind, Pos, Count, OldCount, UndoText);
  const int64_t dataBytes = record.Pieces.empty()
                                ? static_cast<int64_t>(record.Data.size())
                                : static_cast<int64_t>(record.Pieces.size()) * THexUndoCodec::PieceBytes;
  if (!THexUndoCodec::Fits(dataBytes, UndoText.size())) throw EHexEditor("Cannot update undo storage");
  const std::vector<uint8_t> bytes = THexUndoCodec::Encode(record);
  FUndo.DiscardRedo();
  FUndo.Trim(FMaxUndo);

  THexUndoSide side;
  side.BookmarksBefore = FMarks.Bookmarks();
  // Edits that drop the marks from their position on keep them here for undo; a typed
  // change keeps its two marks in the record's flags.
  if (Kind != ukMultiple && Kind != ukChangeBytes && Kind != ukCursorMovement)
    side.Marks = FMarks.TailFrom(Kind == ukAllData ? 0 : Pos);
  ShiftBookmarksForEdit(Kind, Pos, Count, OldCount);
  side.BookmarksAfter = FMarks.Bookmarks();
  try {
    FUndo.Append(bytes, side, description);
  } catch (...) {
    // No record, no edit: the bookmarks go back to where they were.
    if (FMarks.Bookmarks() != side.BookmarksBefore) SetBookmarks(side.BookmarksBefore);
    throw;
  }
}

void THexDocument::ShiftBookmarksForEdit(THexUndoKind Kind, int64_t Pos, int64_t Count, int64_t OldCount) {
  // Bookmarks move when the edit is recorded, before it is made: by the size it adds or
  // removes, judged against the size the document will have.
  const int64_t n = DataSize();
  switch (Kind) {
    case ukRemoveData:
      ShiftBookmarksTo(Pos + Count, -Count, n - Count);
      break;
    case ukInsertBuffer:
      ShiftBookmarksTo(Pos, Count, n + Count);
      break;
    case ukReplace:
      ShiftBookmarksTo(Pos + Count, Count - OldCount, n + Count - OldCount);
      break;
    default:
      break;
  }
}

bool THexDocument::CanUndo() const {
  return !FReadOnlyView && FUndo.CouldUndo();
}

bool THexDocument::CanRedo() const {
  return !FReadOnlyView && FUndo.CanRedo();
}

std::string THexDocument::UndoDescription() const {
  return FUndo.CouldUndo() ? FUndo.Description() : std::string("No undo");
}

void THexDocument::BeginUndoUpdate() {
  FUndo.BeginUpdate();
}

void THexDocument::EndUndoUpdate() {
  FUndo.EndUpdate();
}

void THexDocument::ResetUndo() {
  FUndo.Reset();
}

bool THexDocument::UndoSuspended() const {
  return FUndo.SuspendCount() > 0;
}

void THexDocument::UndoRecordSelection(int64_t Pos, int64_t OldCount) {
  if (!CanUndo()) return;
  FUndo.AmendLastSelection(Pos, Pos, OldCount > 0 ? Pos + OldCount - 1 : -1, Pos);
}

void THexDocument::RestoreRecordedState(const THexUndoHeader& Header,
                                        const std::optional<THexUndoSelection>& Selection, THexUndoView& View,
                                        bool Redo) {
  const uint32_t flags = Header.Flags;
  SetInsertMode((flags & ufInsertMode) != 0);
  // Modified follows from where the journal now stands, not from the record's flag.
  THexUndoViewState state;
  const bool inChar = (flags & ufInCharField) != 0;
  state.Cursor.CaretPos = Header.CaretPos;
  state.Cursor.InCharField = inChar;
  state.Cursor.SecondNibble = !inChar && (flags & ufSecondNibble) != 0 && DataSize() > 0;
  if (Selection) {
    state.Cursor.SelFirst = Selection->First;
    state.Cursor.SelLast = Selection->Last;
    state.Cursor.SelAnchor = Selection->Anchor;
  }
  state.Unicode = (flags & ufUnicode) != 0;
  state.BigEndian = (flags & ufBigEndian) != 0;
  state.Translation = static_cast<THexTranslationKind>(Header.Translation);
  state.BytesPerUnit = Header.BytesPerUnit;
  View.RestoreUndoState(state, Redo);
}

void THexDocument::RestoreChangedMarks(const THexUndoHeader& Header,
                                       const std::optional<THexMarks::TTail>& Tail) {
  if (Tail) {
    FMarks.RestoreTail(*Tail);
  } else if (Header.Kind() == ukChangeBytes) {
    FMarks.SetChanged(Header.Pos, (Header.Flags & ufChangedAtPos) != 0);
    if (Header.Count == 2) FMarks.SetChanged(Header.Pos + 1, (Header.Flags & ufChangedAfterPos) != 0);
  }
}

void THexDocument::RestoreBookmarksAfterUndo(const THexUndoHeader& Header, const THexUndoSide& Side) {
  const int64_t pos = Header.Pos, count = Header.Count, oldCount = Header.OldCount;
  // The bookmarks come back exactly as they were when nobody moved them since the edit;
  // otherwise the edit's shift is reversed on what is there now.
  if (FMarks.Bookmarks() == Side.BookmarksAfter) {
    if (FMarks.Bookmarks() != Side.BookmarksBefore) {
      FMarks.SetBookmarks(Side.BookmarksBefore);
      BookmarkChanged();
    }
  } else if (Header.Kind() == ukRemoveData) {
    ShiftBookmarksTo(pos, count, DataSize());
  } else if (Header.Kind() == ukInsertBuffer) {
    ShiftBookmarksTo(pos, -count, DataSize());
  } else if (Header.Kind() == ukReplace) {
    ShiftBookmarksTo(pos + oldCount, oldCount - count, DataSize());
  }
}

THexRedoStep THexDocument::MakeRedoStep(const THexUndoHeader& Header, const THexUndoViewState& View) const {
  const THexUndoKind kind = Header.Kind();
  THexRedoStep step;
  step.Header = Header;
  step.Header.Length = 0;
  step.Header.CaretPos = View.Cursor.CaretPos;
  step.Header.Translation = static_cast<uint8_t>(View.Translation);
  step.Header.BytesPerUnit = View.BytesPerUnit;
  step.Header.Flags = (1u << kind) | StateFlags(View);
  // What the edit made of its bytes, which redoing puts back: pieces, never a copy.
  const int64_t from = kind == ukAllData ? 0 : Header.Pos;
  if (kind != ukCursorMovement) step.Pieces = FData.Pieces(from, SpanAfter(Header, DataSize()));
  step.Bookmarks = FMarks.Bookmarks();
  step.Selection = THexUndoSelection{View.Cursor.SelFirst, View.Cursor.SelLast, View.Cursor.SelAnchor};
  if (kind == ukChangeBytes)
    step.Header.Flags |= MarkFlags(kind, Header.Pos, Header.Count);
  else if (kind != ukCursorMovement)
    step.Marks = FMarks.TailFrom(from);
  FUndo.CopyLast(step);
  return step;
}

void THexDocument::ReplaceSpan(int64_t Pos, int64_t OldCount, const std::vector<THexPiece>& Pieces) {
  int64_t added = 0;
  for (const THexPiece& p : Pieces) added += p.Length;
  StorePieces(Pos, OldCount, Pieces);
  NoteBytes(Pos, OldCount, added);
  NoteDataChange();
}

void THexDocument::ReplaceSpan(int64_t Pos, int64_t OldCount, const uint8_t* Bytes, int64_t Count) {
  StoreReplace(Pos, OldCount, Bytes, Count);
  NoteBytes(Pos, OldCount, Count);
  NoteDataChange();
}

void THexDocument::CutData(int64_t Size) {
  ReplaceSpan(Size, DataSize() - Size, nullptr, 0);
}

void THexDocument::ReverseEdit(const THexUndoRecord& Record) {
  const THexUndoHeader& h = Record.Header;
  const THexUndoKind kind = h.Kind();
  if (kind == ukCursorMovement) return;
  const int64_t from = kind == ukAllData ? 0 : h.Pos;
  const int64_t made = SpanAfter(h, DataSize());
  if (!Record.Pieces.empty()) {
    ReplaceSpan(from, made, Record.Pieces);
  } else if (kind == ukInsertNibble || kind == ukDeleteNibble) {
    // A short tail: shifted back, the byte at Pos written as it was.
    ShiftNibbles(h.Pos, kind == ukDeleteNibble, false);
    ReplaceSpan(h.Pos, 1, Record.Data.data(), 1);
    CutData(DataSize() - 1);
  } else {
    const int64_t old = SpanBefore(h, DataSize(), true);
    if (old > static_cast<int64_t>(Record.Data.size())) throw EHexEditor(OutOfBounds);
    ReplaceSpan(from, made, Record.Data.data(), old);
  }
}

void THexDocument::ReapplyEdit(const THexRedoStep& Step) {
  const THexUndoKind kind = Step.Header.Kind();
  if (kind == ukCursorMovement) return;
  const int64_t from = kind == ukAllData ? 0 : Step.Header.Pos;
  ReplaceSpan(from, SpanBefore(Step.Header, DataSize(), false), Step.Pieces);
}

void THexDocument::UndoLast(THexUndoView& View) {
  TOperation operation(*this);
  if (FReadOnlyView) return;
  if (!FUndo.CouldUndo()) {
    // Nothing that can be undone: what is left of the journal goes.
    if (FUndo.Size() < THexUndoStorage::MinRecordSize)
      FUndo.Reset();
    else
      FUndo.Clear();
    return;
  }
  // Decode, keep what redo needs, apply, restore cursor and marks.
  const THexUndoRecord record = FUndo.LastRecord();
  if (record.Kind() == ukMultiple) {
    UndoGroup(record.Header.Count, View);
    return;
  }
  THexRedoStep step = MakeRedoStep(record.Header, View.UndoState());
  FUndo.ReserveRedo();
  ReverseEdit(record);
  RestoreRecordedState(record.Header, record.Selection, View, false);
  FUndo.DropLast();
  RestoreChangedMarks(record.Header, step.Side.Marks);
  RestoreBookmarksAfterUndo(record.Header, step.Side);
  FUndo.PushRedo(std::move(step));
  Changed();
}

void THexDocument::UndoGroup(int64_t Count, THexUndoView& View) {
  FUndo.DiscardRedo();
  FUndo.DropLast();
  for (int64_t i = 0; i < Count && FUndo.CouldUndo(); ++i) UndoLast(View);
  // A group cannot be redone, nor anything undone before it.
  FUndo.DiscardRedo();
}

void THexDocument::RedoNext(THexUndoView& View) {
  TOperation operation(*this);
  if (FReadOnlyView || !FUndo.CanRedo()) return;
  FUndo.ReserveRedo();
  const THexRedoStep& step = FUndo.NextRedo();
  ReapplyEdit(step);
  FMarks.SetBookmarks(step.Bookmarks);
  RestoreRecordedState(step.Header, step.Selection, View, true);
  RestoreChangedMarks(step.Header, step.Marks);
  FUndo.RedoDone();
  BookmarkChanged();
  Changed();
}

// ---- the store -------------------------------------------------------------------------

void THexDocument::StoreReplace(int64_t Pos, int64_t OldCount, const void* Bytes, int64_t NewCount) {
  std::vector<uint8_t> zeros;
  if (Bytes == nullptr && NewCount > 0) {
    zeros.assign(static_cast<size_t>(NewCount), 0);
    Bytes = zeros.data();
  }
  FData.Replace(Pos, OldCount, Bytes, NewCount);
}

void THexDocument::StorePieces(int64_t Pos, int64_t OldCount, const std::vector<THexPiece>& Pieces) {
  FData.ReplacePieces(Pos, OldCount, Pieces);
}

void THexDocument::StoreReset(std::shared_ptr<const THexStoreSource> Source) {
  // Records name pieces of the store they were made on: none may outlive it.
  FUndo.DropRecords();
  FData.Reset(std::move(Source));
  FOriginalFile.reset();
}

void THexDocument::RebaseOnSavedFile() {
  // A large document now reads the file it was saved to, so the bytes the edits added can
  // go; a small one keeps its bytes in memory as it would after loading. Should the file
  // not be the document (someone changed it at once), the document stays as it is.
  // Rebasing also closes the temporary file of shifted tails, which no piece needs then.
  if (FData.Size() <= FTuning.WholeLoadLimit || (FData.AddedBytes() == 0 && FData.ShiftedBytes() == 0))
    return;
  try {
    auto source =
        std::make_shared<THexFileSource>(FFileName, FTuning.FileBlockSize, FTuning.FileCacheBlocks, true);
    if (source->Size() != FData.Size() || FileIdentityOf(FFileName) != FFileIdentity) return;
    FData.Reset(std::move(source));
  } catch (const EHexEditor&) {
  }
}

std::optional<THexDocument::TOriginalFile> THexDocument::OriginalFile() const {
  if (const auto* file = dynamic_cast<const THexFileSource*>(FData.Original().get()))
    return TOriginalFile{file->FileName(), file->Stamp()};
  return FOriginalFile;
}

bool THexDocument::ReadsFileOnDemand() const {
  return dynamic_cast<const THexFileSource*>(FData.Original().get()) != nullptr;
}

void THexDocument::ApplyRecoveredPieces(const std::vector<THexPiece>& Pieces,
                                        const std::vector<uint8_t>& Added) {
  const int64_t originalSize = FData.Original() ? FData.Original()->Size() : 0;
  for (const THexPiece& piece : Pieces) {
    // A recovered document has its file and its bytes, nothing else of the crashed session.
    const int64_t limit = piece.Source == psOriginal ? originalSize : static_cast<int64_t>(Added.size());
    if ((piece.Source != psOriginal && piece.Source != psAdded) || piece.Offset < 0 || piece.Length <= 0 ||
        piece.Offset > limit - piece.Length)
      throw EHexEditor("Data position/length out of data bounds");
  }
  TOperation operation(*this);
  NoteBytes(0, DataSize(), 0);
  // A load just reset the store, so the added bytes start at 0 as the pieces expect.
  const std::optional<TOriginalFile> original = OriginalFile();
  StoreReset(FData.Original());
  FOriginalFile = original;
  FData.TakePieces(0, FData.Size());
  if (!Added.empty()) FData.AppendAdded(Added.data(), static_cast<int64_t>(Added.size()));
  FData.InsertPieces(0, Pieces);
  ResetUndo();
  FMarks.ClearChanges();
  NoteBytes(0, 0, DataSize());
  FUndo.LoseSavePoint();
  TellViews([](THexDocumentListener& View) { View.ContentReset(); });
  Changed();
}

// ---- notifications -----------------------------------------------------------------------

void THexDocument::Changed() {
  if (OnChange) OnChange();
  TellViews([](THexDocumentListener& View) { View.DocumentChanged(); });
}

void THexDocument::BookmarkChanged() {
  if (OnBookmarkChanged) OnBookmarkChanged();
}

void THexDocument::BeginWaitCursor() const {
  ++FWaitCursorDepth;
  if (WaitCursorPush) WaitCursorPush();
}

void THexDocument::EndWaitCursor() const {
  if (FWaitCursorDepth == 0) return;
  --FWaitCursorDepth;
  if (WaitCursorPop) WaitCursorPop();
}
