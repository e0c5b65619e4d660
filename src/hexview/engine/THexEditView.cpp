#include "hexview/engine/THexEditView.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexFinder.h"

namespace {

const char* const OutOfBounds = "Data position/length out of data bounds";

}  // namespace

THexEditView::THexEditView(THexDocument& Document) : FDocument(Document) {
  FBefore = Shown();
  FTold = {FCursor.SelFirst(), FCursor.SelLast(), FLayout.Revision()};
  FDocument.AttachView(*this);
}

THexEditView::~THexEditView() {
  FDocument.DetachView(*this);
}

// ---- what the document tells -----------------------------------------------------------

THexEditView::TShown THexEditView::Shown() const {
  SyncExtent();
  return {FCursor.State(), FLayout.Revision()};
}

void THexEditView::OperationBegins() {
  FBefore = Shown();
}

void THexEditView::BytesReplaced(int64_t From, int64_t Removed, int64_t Added) {
  // The view making the edit places its caret itself.
  if (FAuthoring > 0) return;
  // Another's edit: what lies after the run moves with it, what lay inside it goes to its
  // start (an overwrite in place leaves it where it was).
  const auto moved = [&](int64_t Pos) {
    if (Pos < From) return Pos;
    if (Pos >= From + Removed) return Pos + Added - Removed;
    return From + std::min(Pos - From, std::max<int64_t>(Added - 1, 0));
  };
  const THexCursorState was = FCursor.State();
  EditCursor().SetCaret(moved(was.CaretPos), was.InCharField, was.SecondNibble);
  const bool selected = was.SelFirst >= 0 && was.SelLast >= 0;
  const bool inRun = selected && was.SelLast >= From && was.SelFirst < From + Removed;
  if (!selected || (inRun && Removed != Added))
    EditCursor().ResetSelection();
  else
    EditCursor().SetSelection(moved(was.SelFirst), moved(was.SelLast), moved(was.SelAnchor));
}

void THexEditView::ContentReset() {
  EditCursor().ResetSelection();
  EditCursor().SetCaret(0, false);
}

void THexEditView::ModesChanged() {
  const int64_t n = FDocument.DataSize();
  if (!FDocument.InsertMode() && n > 0 && UnclampedCaretPos() >= n)
    EditCursor().SetCaret(n - 1, CaretInCharField());
}

THexDocumentListener::TReport THexEditView::OperationEnds(const THexViewChange& DocumentPart) {
  const TShown now = Shown();
  THexViewChange change = DocumentPart;
  change.LayoutChanged = now.LayoutRevision != FBefore.LayoutRevision;
  change.CursorChanged = DocumentPart.CursorChanged || !(now.Cursor == FBefore.Cursor);
  change.CursorBefore = FBefore.Cursor;
  change.CursorAfter = now.Cursor;
  FBefore = now;
  const TTold was = FTold;
  FTold = {now.Cursor.SelFirst, now.Cursor.SelLast, now.LayoutRevision};
  TReport report;
  if (!change.Empty())
    report.Change = [this, change] {
      if (OnViewChange) OnViewChange(change);
    };
  const TTold told = FTold;
  report.State = [this, was, told] {
    if ((told.SelFirst != was.SelFirst || told.SelLast != was.SelLast) && OnSelectionRangeChanged)
      OnSelectionRangeChanged(told.SelFirst, told.SelLast);
    if (told.LayoutRevision != was.LayoutRevision && OnLayoutChanged) OnLayoutChanged(Layout());
  };
  return report;
}

// ---- undo --------------------------------------------------------------------------------

THexUndoViewState THexEditView::UndoState() const {
  THexUndoViewState state;
  state.Cursor = Cursor().State();
  state.Unicode = UnicodeChars();
  state.BigEndian = UnicodeBigEndian();
  state.Translation = Translation();
  state.BytesPerUnit = BytesPerUnit();
  return state;
}

void THexEditView::RestoreUndoState(const THexUndoViewState& State, bool Redo) {
  const THexCursorState& c = State.Cursor;
  ApplyLayoutState(State.Unicode, State.BigEndian, static_cast<uint8_t>(State.Translation),
                   State.BytesPerUnit);
  SetCaret(c.CaretPos, c.InCharField, c.SecondNibble);
  if (Redo || (c.SelFirst >= 0 && c.SelLast >= 0)) {
    SetSelection(c.SelFirst, c.SelLast, c.SelAnchor);
  } else {
    ResetSelection();
    // An edit that selected nothing of what it replaced (UndoRecordSelection) puts the
    // caret where it was made.
    if (c.SelFirst >= 0) SetCaret(c.SelFirst, CaretInCharField());
  }
}

// ---- caret and selection -----------------------------------------------------------------

void THexEditView::SetCaret(int64_t Pos, bool InCharField, bool SecondNibble) {
  THexDocument::TOperation operation(FDocument);
  EditCursor().SetCaret(Pos, InCharField, SecondNibble);
}

void THexEditView::SetInCharField(bool Value) {
  THexDocument::TOperation operation(FDocument);
  if (Value != CaretInCharField()) EditCursor().SetCaret(UnclampedCaretPos(), Value);
}

void THexEditView::SetSelStart(int64_t Value) {
  THexDocument::TOperation operation(FDocument);
  if (Value < 0 || Value >= FDocument.DataSize()) throw EHexEditor("Invalid selection start");
  EditCursor().ResetSelection();
  EditCursor().SetCaret(Value, CaretInCharField());
  SelectionChanged();
}

void THexEditView::SetSelEnd(int64_t Value) {
  THexDocument::TOperation operation(FDocument);
  if (Value < -1 || Value >= FDocument.DataSize()) throw EHexEditor("Invalid selection end");
  const int64_t from = UnclampedCaretPos();
  EditCursor().ResetSelection();
  if (Value >= 0) SelectRange(from, Value);
  SelectionChanged();
}

void THexEditView::SelectRange(int64_t A, int64_t B) {
  THexDocument::TOperation operation(FDocument);
  EditCursor().SelectRange(A, B);
  SelectionChanged();
}

void THexEditView::SetSelection(int64_t First, int64_t Last, int64_t Anchor) {
  THexDocument::TOperation operation(FDocument);
  EditCursor().SetSelection(First, Last, Anchor);
}

void THexEditView::ResetSelection(bool) {
  THexDocument::TOperation operation(FDocument);
  EditCursor().ResetSelection();
}

void THexEditView::SelectAll() {
  THexDocument::TOperation operation(FDocument);
  const int64_t n = FDocument.DataSize();
  if (n == 0) return;
  EditCursor().SetCaret(FDocument.InsertMode() ? n : n - 1, CaretInCharField());
  SelectRange(0, n - 1);
}

// ---- layout ------------------------------------------------------------------------------

void THexEditView::SetBytesPerRow(int Value) {
  THexDocument::TOperation operation(FDocument);
  KeepCaretAcrossRowChange([&] { return FLayout.SetBytesPerRow(Value); });
}

bool THexEditView::ApplyAutoBytesPerRow(int CharWidth, int ClientWidth) {
  THexDocument::TOperation operation(FDocument);
  return KeepCaretAcrossRowChange([&] { return FLayout.ApplyAutoBytesPerRow(CharWidth, ClientWidth); });
}

bool THexEditView::KeepCaretAcrossRowChange(const std::function<bool()>& Change) {
  const THexCursorState was = EditCursor().State();  // the extent is current from here on
  if (!Change()) return false;
  EditCursor().SetCaret(std::min(was.CaretPos, FDocument.DataSize() - 1), was.InCharField, was.SecondNibble);
  EditCursor().SetSelection(was.SelFirst, was.SelLast, was.SelAnchor);
  return true;
}

void THexEditView::SetBytesPerUnit(int Value) {
  THexDocument::TOperation operation(FDocument);
  if (!FLayout.SetBytesPerUnit(Value)) return;
  if (HasSelection() && SelCount() % Value != 0) ResetSelection(true);
}

void THexEditView::SetTranslation(THexTranslationKind Value) {
  THexDocument::TOperation operation(FDocument);
  FLayout.SetTranslation(Value);
}

void THexEditView::SetUnicodeChars(bool Value) {
  THexDocument::TOperation operation(FDocument);
  if (!FLayout.SetUnicodeChars(Value, FDocument.DataSize())) return;
  // The unit changed with the mode; a selection of part characters goes as it would
  // when the unit is set directly.
  if (HasSelection() && SelCount() % BytesPerUnit() != 0) ResetSelection(true);
  EditCursor().ClampCaret();
}

void THexEditView::SetUnicodeBigEndian(bool Value) {
  THexDocument::TOperation operation(FDocument);
  FLayout.SetUnicodeBigEndian(Value);
}

void THexEditView::ApplyLayoutState(bool Unicode, bool BigEndian, uint8_t TranslationValue, int Unit) {
  // A value the layout refuses now (say, after the rows were made odd) is left as it is:
  // the bytes are what undo must get right.
  try {
    if (Unicode != UnicodeChars()) FLayout.SetUnicodeChars(Unicode, FDocument.DataSize());
  } catch (const EHexEditor&) {
  }
  FLayout.SetUnicodeBigEndian(BigEndian);
  try {
    if (!UnicodeChars() && TranslationValue < HexTranslationKindCount)
      FLayout.SetTranslation(static_cast<THexTranslationKind>(TranslationValue));
  } catch (const EHexEditor&) {
  }
  try {
    FLayout.SetBytesPerUnit(Unit);
  } catch (const EHexEditor&) {
  }
}

void THexEditView::RecordUndo(THexUndoKind Kind, int64_t Pos, int64_t Count, int64_t OldCount,
                              const std::string& UndoText) {
  FDocument.RecordUndo(UndoState(), Kind, Pos, Count, OldCount, UndoText);
}

void THexEditView::RecordUndoGroup(int Count, const std::string& UndoText) {
  RecordUndo(ukMultiple, 0, Count, 0, UndoText);
}

void THexEditView::Undo() {
  THexDocument::TOperation operation(FDocument);
  TAuthoring authoring(*this);
  FDocument.UndoLast(*this);
}

void THexEditView::Redo() {
  THexDocument::TOperation operation(FDocument);
  TAuthoring authoring(*this);
  FDocument.RedoNext(*this);
}

bool THexEditView::GotoBookmark(int Index) {
  THexDocument::TOperation operation(FDocument);
  const THexBookmark b = FDocument.Bookmark(Index);
  if (b.Position < 0) return false;
  ResetSelection();
  if (b.Position > FDocument.DataSize() || (b.Position == FDocument.DataSize() && !FDocument.InsertMode())) {
    FDocument.ToggleBookmark(Index, -1, false);
    return false;
  }
  SetCaret(b.Position, b.InCharField);
  SelectionChanged();
  return true;
}

void THexEditView::RemoveBytes(int64_t Start, int64_t End, int64_t CaretPos) {
  FDocument.RawDelete(Start, End);
  if (FDocument.DataSize() == 0)
    SetCaret(0, CaretInCharField());
  else if (CaretPos >= 0)
    SetCaret(CaretPos, CaretInCharField());
  else
    EditCursor().ClampCaret();  // a caret left past the end
  ResetSelection();
}

// ---- edits -------------------------------------------------------------------------------

void THexEditView::InsertBuffer(const void* Buffer, int64_t Count, int64_t Pos, bool MoveCaret,
                                const std::string& UndoText) {
  THexDocument::TOperation operation(FDocument);
  TAuthoring authoring(*this);
  if (Buffer == nullptr || Count <= 0) return;
  if (Pos < 0 || Pos > FDocument.DataSize()) throw EHexEditor(OutOfBounds);
  const auto* src = static_cast<const uint8_t*>(Buffer);
  // Memory first: an edit that cannot get it must fail before it is recorded.
  FDocument.FData.Reserve(Count);
  RecordUndo(ukInsertBuffer, Pos, Count, 0, UndoText);
  FDocument.RawInsert(Pos, Count, src);
  FDocument.TruncateChangedMarks(Pos);
  if (FEnabled) {
    SelectRange(Pos, Pos + Count - 1);
    if (MoveCaret) {
      SetCaret(Pos + Count - 1, CaretInCharField());
      SelectRange(Pos, Pos + Count - 1);
    }
  }
  FDocument.Changed();
}

void THexEditView::AppendBuffer(const void* Buffer, int64_t Count, bool MoveCaret,
                                const std::string& UndoText) {
  THexDocument::TOperation operation(FDocument);
  TAuthoring authoring(*this);
  if (Buffer == nullptr || Count <= 0) return;
  const int64_t old = FDocument.DataSize();
  const auto* src = static_cast<const uint8_t*>(Buffer);
  FDocument.FData.Reserve(Count);
  RecordUndo(ukAppendBuffer, old, Count, 0, UndoText);
  FDocument.RawAppend(Count, src);
  FDocument.TruncateChangedMarks(old);
  if (MoveCaret) SetCaret(old, CaretInCharField());
  SelectRange(old, old + Count - 1);
  FDocument.Changed();
}

void THexEditView::ReplaceSelection(const void* Buffer, int64_t Count, bool MoveCaret,
                                    const std::string& UndoText) {
  THexDocument::TOperation operation(FDocument);
  TAuthoring authoring(*this);
  if (!HasSelection()) {
    InsertBuffer(Buffer, Count, std::clamp<int64_t>(UnclampedCaretPos(), 0, FDocument.DataSize()), MoveCaret,
                 UndoText);
    return;
  }
  if (Count < 0 || (Buffer == nullptr && Count > 0)) return;
  const int64_t start = SelFirst();
  int64_t len = SelCount();
  if (FDocument.SizeLocked()) {
    if (Count > len) {
      Count = len;
    } else if (Count < len) {
      // Only the first Count selected bytes are replaced. The selection itself is left for
      // the record, so that undo gives back the selection the user had.
      if (Count == 0) return;
      len = Count;
    }
  }
  const auto* src = static_cast<const uint8_t*>(Buffer);
  FDocument.FData.Reserve(Count);
  RecordUndo(ukReplace, start, Count, len, UndoText);
  RemoveBytes(start, start + len);
  FDocument.RawInsert(start, Count, src);
  FDocument.TruncateChangedMarks(start);
  if (MoveCaret && Count > 0) {
    SetCaret(start + Count - 1, CaretInCharField());
    SelectRange(start, start + Count - 1);
  }
  FDocument.Changed();
}

int64_t THexEditView::ReplaceRange(const void* Buffer, int64_t Pos, int64_t OldCount, int64_t NewCount,
                                   bool MoveCaret, const std::string& UndoText) {
  THexDocument::TOperation operation(FDocument);
  TAuthoring authoring(*this);
  if (Pos < 0 || Pos > FDocument.DataSize() || OldCount < 0 || NewCount < 0 ||
      (Buffer == nullptr && NewCount > 0))
    throw EHexEditor(OutOfBounds);
  const int64_t remaining = FDocument.DataSize() - Pos;
  if (remaining < OldCount) {
    if (NewCount == OldCount) NewCount = remaining;
    OldCount = remaining;
  }
  if (FDocument.SizeLocked()) NewCount = OldCount = std::min(OldCount, NewCount);
  const auto* src = static_cast<const uint8_t*>(Buffer);
  const bool entryField = CaretInCharField();
  // The gap a growing replacement opens is filled twice: with zeros, then with the bytes.
  FDocument.FData.Reserve(NewCount + std::max<int64_t>(0, NewCount - OldCount));
  RecordUndo(ukReplace, Pos, NewCount, OldCount, UndoText);
  if (!MoveCaret && !FDocument.UndoSuspended()) FDocument.UndoRecordSelection(Pos, OldCount);
  if (NewCount < OldCount)
    RemoveBytes(Pos, Pos + OldCount - NewCount);
  else if (NewCount > OldCount)
    FDocument.RawInsert(Pos, NewCount - OldCount, nullptr);
  if (NewCount > 0) FDocument.RawWrite(src, Pos, NewCount);
  FDocument.TruncateChangedMarks(Pos);
  if (MoveCaret) SetCaret(Pos, entryField);
  FDocument.Changed();
  return NewCount;
}

int64_t THexEditView::SpliceRange(int64_t Pos, int64_t OldCount, const std::vector<TSplicePart>& Parts,
                                  const std::string& UndoText) {
  THexDocument::TOperation operation(FDocument);
  TAuthoring authoring(*this);
  if (Pos < 0 || OldCount < 0 || Pos > FDocument.DataSize() || OldCount > FDocument.DataSize() - Pos)
    throw EHexEditor(OutOfBounds);
  // The new run as pieces, made before the edit is recorded: what fails leaves no record.
  std::vector<THexPiece> pieces;
  int64_t newCount = 0;
  const uint8_t* lastBytes = nullptr;
  THexPiece lastAdded;
  for (const TSplicePart& part : Parts) {
    if (part.Count < 0) throw EHexEditor(OutOfBounds);
    if (part.Count == 0) continue;
    if (part.Bytes == nullptr) {
      for (const THexPiece& p : FDocument.FData.Pieces(part.From, part.Count)) pieces.push_back(p);
    } else {
      if (part.Bytes != lastBytes || part.Count != lastAdded.Length)
        lastAdded = THexPiece{psAdded, FDocument.FData.AppendAdded(part.Bytes, part.Count), part.Count};
      lastBytes = part.Bytes;
      pieces.push_back(lastAdded);
    }
    newCount += part.Count;
  }
  FDocument.FData.ReservePieces(pieces.size());
  const bool entryField = CaretInCharField();
  RecordUndo(ukReplace, Pos, newCount, OldCount, UndoText);
  FDocument.ReplaceSpan(Pos, OldCount, pieces);
  FDocument.TruncateChangedMarks(Pos);
  ResetSelection();
  SetCaret(Pos, entryField);
  FDocument.Changed();
  return newCount;
}

void THexEditView::DeleteSelection(const std::string& UndoText) {
  THexDocument::TOperation operation(FDocument);
  TAuthoring authoring(*this);
  int64_t start, len, caretTo;
  if (HasSelection()) {
    start = SelFirst();
    len = SelCount();
    caretTo = start;
  } else {
    start = CaretPos();
    len = 1;
    caretTo = -1;
    if (start >= FDocument.DataSize()) return;  // nothing to remove in an empty document
  }
  RecordUndo(ukRemoveData, start, len, 0, UndoText);
  FDocument.TruncateChangedMarks(start);
  RemoveBytes(start, start + len, caretTo);
  FDocument.Changed();
}

void THexEditView::DeleteAtCaret(bool Backward, const std::string& UndoText) {
  THexDocument::TOperation operation(FDocument);
  TAuthoring authoring(*this);
  int64_t u = BytesPerUnit();
  const int64_t n = FDocument.DataSize();
  int64_t a = CaretPos();
  a -= a % u;
  if (Backward) {
    int64_t b = a;
    if (FDocument.InsertMode() && !HasSelection()) {
      const int64_t p = UnclampedCaretPos();
      if (p == n && n % u != 0) {
        b = n;
        u = 1;
      } else {
        b = p - p % u;
      }
    }
    if (b <= 0) return;
    RecordUndo(ukRemoveData, b - u, u, 0, UndoText);
    FDocument.TruncateChangedMarks(b - u);
    RemoveBytes(b - u, b);
    if (a == b)
      SetCaret(b - u, CaretInCharField());
    else  // the caret stood after the last byte: it stays there
      SetCaret(FDocument.InsertMode() ? FDocument.DataSize() : FDocument.DataSize() - 1, CaretInCharField());
    FDocument.Changed();
  } else {
    if (a >= n) return;
    const int64_t count = std::min(u, n - a);
    RecordUndo(ukRemoveData, a, count, 0, UndoText);
    FDocument.TruncateChangedMarks(a);
    RemoveBytes(a, a + count);
    FDocument.Changed();
  }
}

bool THexEditView::InsertNibble(int64_t Pos, bool AtHighNibble, const std::string& UndoText) {
  THexDocument::TOperation operation(FDocument);
  TAuthoring authoring(*this);
  if (FDocument.DataSize() == 0) {
    ResetSelection();
    const uint8_t zero = 0;
    AppendBuffer(&zero, 1, true, UndoText);
    return true;
  }
  if (Pos < 0 || Pos >= FDocument.DataSize()) return false;
  if (!FDocument.CanRecordUndo(ukInsertNibble, 1, 0)) throw EHexEditor("Cannot update undo storage");
  // Recorded only once the shifted copy is safely in the temporary file: a shift that
  // cannot start must not leave a record that undo would apply to unshifted bytes.
  FDocument.ShiftNibbles(Pos, true, AtHighNibble, [&] {
    RecordUndo(ukInsertNibble, Pos, 1, 0, UndoText);
    ResetSelection();
  });
  FDocument.TruncateChangedMarks(Pos);
  FDocument.Changed();
  return true;
}

bool THexEditView::DeleteNibble(int64_t Pos, bool AtHighNibble, const std::string& UndoText) {
  THexDocument::TOperation operation(FDocument);
  TAuthoring authoring(*this);
  if (Pos < 0 || Pos >= FDocument.DataSize()) return false;
  if (!FDocument.CanRecordUndo(ukDeleteNibble, 1, 0)) throw EHexEditor("Cannot update undo storage");
  FDocument.ShiftNibbles(Pos, false, AtHighNibble, [&] {
    RecordUndo(ukDeleteNibble, Pos, 1, 0, UndoText);
    ResetSelection();
  });
  FDocument.TruncateChangedMarks(Pos);
  FDocument.Changed();
  return true;
}

void THexEditView::TranslateRange(int64_t From, int64_t To, THexTranslationKind FromKind,
                                  THexTranslationKind ToKind, const std::string& UndoText) {
  THexDocument::TOperation operation(FDocument);
  TAuthoring authoring(*this);
  if (To < From || FromKind == ToKind || To >= FDocument.DataSize() || From < 0) return;
  if (FromKind >= HexTranslationKindCount || ToKind >= HexTranslationKindCount) return;
  // A UTF-8 character is not one byte: no table turns it into another translation's bytes.
  if (!IsByteTranslation(FromKind) || !IsByteTranslation(ToKind)) return;
  const int64_t count = To - From + 1;
  RecordUndo(ukConvert, From, count, 0, UndoText);
  {
    THexDocument::TWaitCursorGuard guard(FDocument);
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    FDocument.FData.Read(From, bytes.data(), count);
    if (FromKind != tkAsIs) ::TranslateToAnsi(FromKind, bytes.data(), bytes.data(), bytes.size());
    if (ToKind != tkAsIs) ::TranslateFromAnsi(ToKind, bytes.data(), bytes.data(), bytes.size());
    FDocument.StoreReplace(From, count, bytes.data(), count);
    FDocument.NoteBytes(From, count, count);
    FDocument.NoteDataChange();
  }
  FDocument.TruncateChangedMarks(From);
  FDocument.Changed();
}

bool THexEditView::ChangeBytes(int64_t Pos, const void* Bytes, int Count, const std::string& UndoText) {
  THexDocument::TOperation operation(FDocument);
  TAuthoring authoring(*this);
  if (Count < 1 || Count > 2 || Bytes == nullptr) throw EHexEditor(OutOfBounds);
  uint8_t old[2] = {0, 0};
  FDocument.FData.Read(Pos, old, Count);
  if (std::memcmp(old, Bytes, static_cast<size_t>(Count)) == 0) return false;
  RecordUndo(ukChangeBytes, Pos, Count, 0, UndoText);
  FDocument.RawWrite(Bytes, Pos, Count);
  if (!FDocument.InsertMode()) {
    for (int i = 0; i < Count; ++i)
      if (old[i] != static_cast<const uint8_t*>(Bytes)[i]) FDocument.MarkChanged(Pos + i, true);
  }
  FDocument.Changed();
  return true;
}

THexFindPattern THexEditView::PrepareFindData(std::string_view Text, bool IgnoreCase, bool Translate) const {
  return THexFinder::PrepareFindData(Text, IgnoreCase, Translate, Translation(), UnicodeChars(),
                                     UnicodeBigEndian());
}

void THexEditView::SelectionChanged() {
  if (FSelectionChangeCount++ == 0 && PostSelectionNotify) PostSelectionNotify();
}

void THexEditView::DeliverSelectionChanged() {
  if (FSelectionChangeCount == 0) return;
  FSelectionChangeCount = 0;
  if (OnSelectionChanged) OnSelectionChanged();
}
