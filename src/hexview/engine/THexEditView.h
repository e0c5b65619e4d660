#pragma once
// One view of a THexDocument: its layout (THexLayout: rows, columns, offsets, translation,
// Unicode mode, unit), its caret and selection (THexCursor), and the edits that are made
// where the caret or the selection stands. A document may be shown by any number of views;
// each keeps its own caret and layout.
//
// The view is handed the document and must not outlive it. It records each edit's undo
// with its own caret and settings, and when its undo or redo gives them back it applies
// them. Edits made elsewhere (another view, the document's own loads and saves) reach it
// through THexDocumentListener as they happen: its caret and selection move with the bytes
// and stay inside the document.
//
// Each outermost operation of the document is reported by every view once, as a
// THexViewChange holding the document's part (bytes, marks, bookmarks) and the view's own
// (layout, caret, selection).
//
// Errors are EHexEditor exceptions; an operation that raises changes nothing unless its
// comment says otherwise.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hexview/engine/HexTranslation.h"
#include "hexview/engine/THexCursor.h"
#include "hexview/engine/THexDocument.h"
#include "hexview/engine/THexFindPattern.h"
#include "hexview/engine/THexLayout.h"
#include "hexview/engine/THexUndoKind.h"
#include "hexview/engine/THexViewChange.h"

class THexEditView : private THexDocumentListener, private THexUndoView {
 public:
  explicit THexEditView(THexDocument& Document);
  virtual ~THexEditView();
  THexEditView(const THexEditView&) = delete;
  THexEditView& operator=(const THexEditView&) = delete;

  THexDocument& Document() { return FDocument; }
  const THexDocument& Document() const { return FDocument; }
  // Whether the widget is enabled; a disabled one does not select inserted bytes.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }

  // ---- caret and selection --------------------------------------------------------------
  // The caret and the selection (see THexCursor); the reads below are its own.
  const THexCursor& Cursor() const {
    SyncExtent();
    return FCursor;
  }
  int64_t UnclampedCaretPos() const { return Cursor().UnclampedCaretPos(); }
  int64_t CaretPos() const { return Cursor().CaretPos(); }
  bool InCharField() const { return Cursor().InCharField(); }
  bool CaretInCharField() const { return Cursor().CaretInCharField(); }
  bool CaretSecondNibble() const { return Cursor().CaretSecondNibble(); }
  int64_t SelAnchor() const { return Cursor().SelAnchor(); }
  int64_t SelFirst() const { return Cursor().SelFirst(); }
  int64_t SelLast() const { return Cursor().SelLast(); }
  bool HasSelection() const { return Cursor().HasSelection(); }
  int64_t SelStart() const { return Cursor().SelStart(); }
  int64_t SelEnd() const { return Cursor().SelEnd(); }
  int64_t SelCount() const { return Cursor().SelCount(); }
  bool IsSelected(int64_t Pos) const { return Cursor().IsSelected(Pos); }

  // THexCursor::SetCaret.
  void SetCaret(int64_t Pos, bool InCharField, bool SecondNibble = false);
  // Moves the caret to Pos in its current field (first nibble).
  void MoveCaret(int64_t Pos) { SetCaret(Pos, CaretInCharField()); }
  // Moves the caret to the other field when Value differs, on the same byte.
  void SetInCharField(bool Value);
  // Outside 0 .. DataSize-1: "Invalid selection start". Drops the selection and puts the
  // caret on Value.
  void SetSelStart(int64_t Value);
  // Outside -1 .. DataSize-1: "Invalid selection end". Selects from the caret to Value
  // (-1: drops the selection).
  void SetSelEnd(int64_t Value);
  // THexCursor::SelectRange; schedules OnSelectionChanged.
  void SelectRange(int64_t A, int64_t B);
  // Stores a selection as given (clamped to -1 .. DataSize-1), as undo restores it.
  void SetSelection(int64_t First, int64_t Last, int64_t Anchor);
  // The argument is kept for callers that say whether to redraw; the view learns of the
  // change through OnViewChange either way.
  void ResetSelection(bool Redraw = false);
  void SelectAll();
  // Puts the caret on bookmark Index (in its field) and drops the selection; a bookmark
  // that no longer fits the document is cleared. False when it is unset or was cleared.
  bool GotoBookmark(int Index);

  // ---- layout ---------------------------------------------------------------------------
  // The layout, its extent (data size and insert mode) brought up to date first.
  const THexLayout& Layout() const {
    SyncExtent();
    return FLayout;
  }
  // The layout properties whose change touches nothing but the layout; each is reported to
  // the view as a layout change.
  void SetBytesPerColumn(int Value) {
    ChangeLayout([&](THexLayout& L) { L.SetBytesPerColumn(Value); });
  }
  void SetBytesPerBlock(int Value) {
    ChangeLayout([&](THexLayout& L) { L.SetBytesPerBlock(Value); });
  }
  void SetSeparateBlocksInCharField(bool Value) {
    ChangeLayout([&](THexLayout& L) { L.SetSeparateBlocksInCharField(Value); });
  }
  void SetRulerBytesPerUnit(int Value) {
    ChangeLayout([&](THexLayout& L) { L.SetRulerBytesPerUnit(Value); });
  }
  void SetShowRuler(bool Value) {
    ChangeLayout([&](THexLayout& L) { L.SetShowRuler(Value); });
  }
  void SetRulerNumberBase(int Value) {
    ChangeLayout([&](THexLayout& L) { L.SetRulerNumberBase(Value); });
  }
  void SetOffsetFormat(const std::string& Value) {
    ChangeLayout([&](THexLayout& L) { L.SetOffsetFormat(Value); });
  }
  void SetGutterWidth(int Value) {
    ChangeLayout([&](THexLayout& L) { L.SetGutterWidth(Value); });
  }
  void SetHexLowerCase(bool Value) {
    ChangeLayout([&](THexLayout& L) { L.SetHexLowerCase(Value); });
  }
  void SetMaskChar(uint8_t Value) {
    ChangeLayout([&](THexLayout& L) { L.SetMaskChar(Value); });
  }
  void SetSwapNibbles(bool Value) {
    ChangeLayout([&](THexLayout& L) { L.SetSwapNibbles(Value); });
  }
  void SetAutoBytesPerRow(bool Value) {
    ChangeLayout([&](THexLayout& L) { L.SetAutoBytesPerRow(Value); });
  }
  void SetOnGetOffsetText(const THexGetOffsetTextEvent& Value) {
    ChangeLayout([&](THexLayout& L) {
      L.OnGetOffsetText = Value;
      L.Touch();
    });
  }
  int BytesPerRow() const { return Layout().BytesPerRow(); }
  // Keeps the caret on its byte and field (and nibble) and the selection.
  void SetBytesPerRow(int Value);
  // With AutoBytesPerRow set: the bytes per row that fit the width, keeping the caret as
  // SetBytesPerRow does. Returns whether the value changed.
  bool ApplyAutoBytesPerRow(int CharWidth, int ClientWidth);
  int BytesPerUnit() const { return Layout().BytesPerUnit(); }
  // Drops a selection whose length is not a multiple of the new unit.
  void SetBytesPerUnit(int Value);
  THexTranslationKind Translation() const { return Layout().Translation(); }
  void SetTranslation(THexTranslationKind Value);
  bool UnicodeChars() const { return Layout().UnicodeChars(); }
  // Switching on needs an even DataSize: "Cannot use unicode mode with odd-sized files".
  void SetUnicodeChars(bool Value);
  bool UnicodeBigEndian() const { return Layout().UnicodeBigEndian(); }
  void SetUnicodeBigEndian(bool Value);

  // The pattern that matches Text under this view's translation and Unicode settings
  // (THexFinder::PrepareFindData), for THexDocument::Find.
  THexFindPattern PrepareFindData(std::string_view Text, bool IgnoreCase, bool Translate) const;

  // ---- edits (each records undo first) --------------------------------------------------
  void InsertBuffer(const void* Buffer, int64_t Count, int64_t Pos, bool MoveCaret = true,
                    const std::string& UndoText = std::string());
  void AppendBuffer(const void* Buffer, int64_t Count, bool MoveCaret = true,
                    const std::string& UndoText = std::string());
  void ReplaceSelection(const void* Buffer, int64_t Count, bool MoveCaret = true,
                        const std::string& UndoText = std::string());
  // Returns the number of bytes written.
  int64_t ReplaceRange(const void* Buffer, int64_t Pos, int64_t OldCount, int64_t NewCount,
                       bool MoveCaret = true, const std::string& UndoText = std::string());
  // One part of a splice: Count bytes from Bytes, or (Bytes null) Count bytes of the
  // document from From on as they are before the splice.
  struct TSplicePart {
    int64_t From = 0;
    int64_t Count = 0;
    const uint8_t* Bytes = nullptr;
  };
  // Replaces OldCount bytes at Pos by the parts, in order, as one replacement edit (the caret
  // at Pos in its field, nothing selected, the record not amended). The document's own bytes are referred to,
  // not copied, and parts with the same Bytes and Count share one copy of them: replacing every match of a
  // pattern costs the number of matches, not the length of the span. A part or a range outside the document:
  // "Data position/length out of data bounds", before anything changes. Returns the number of bytes the parts
  // hold.
  int64_t SpliceRange(int64_t Pos, int64_t OldCount, const std::vector<TSplicePart>& Parts,
                      const std::string& UndoText = std::string());
  void DeleteSelection(const std::string& UndoText = std::string());
  void DeleteAtCaret(bool Backward, const std::string& UndoText = std::string());
  bool InsertNibble(int64_t Pos, bool AtHighNibble, const std::string& UndoText = std::string());
  bool DeleteNibble(int64_t Pos, bool AtHighNibble, const std::string& UndoText = std::string());
  void TranslateRange(int64_t From, int64_t To, THexTranslationKind FromKind, THexTranslationKind ToKind,
                      const std::string& UndoText = std::string());
  // Overwrites 1 or 2 bytes at Pos as typing does: nothing when they already hold these
  // values; else one change record, the write, the changed marks (not in insert mode) of
  // each byte whose value changed, and Changed. Returns whether anything changed.
  bool ChangeBytes(int64_t Pos, const void* Bytes, int Count, const std::string& UndoText = std::string());

  // ---- undo -----------------------------------------------------------------------------
  // THexDocument::RecordUndo with this view's caret and settings.
  void RecordUndo(THexUndoKind Kind, int64_t Pos, int64_t Count, int64_t OldCount = 0,
                  const std::string& UndoText = std::string());
  void RecordUndoGroup(int Count, const std::string& UndoText = std::string());
  // Takes back the last record (or group) and gives this view the caret, selection and
  // settings it had when the record was made; Redo puts the edit back and gives it those it
  // had before the undo.
  void Undo();
  void Redo();

  // ---- notifications --------------------------------------------------------------------
  // Schedules OnSelectionChanged: counts the change and, when the count leaves 0, calls
  // PostSelectionNotify so the widget can deliver it later through DeliverSelectionChanged.
  // Without a hook the notification stays pending until DeliverSelectionChanged. Every
  // change of the document (THexDocument::Changed) schedules it too.
  virtual void SelectionChanged();
  // Fires OnSelectionChanged once (when anything is pending) and resets the count.
  void DeliverSelectionChanged();
  int PendingSelectionChanges() const { return FSelectionChangeCount; }

  THexNotifyEvent OnSelectionChanged;
  THexNotifyEvent PostSelectionNotify;
  // What this view must redraw: one record per outermost operation of the document that
  // changed anything it shows (THexViewChange), caret moves and selections included. The
  // handler runs after the operation, also when it failed part-way; operations it starts
  // report anew.
  THexViewChangeEvent OnViewChange;
  // Typed notifications, told as the document's are (after every view's OnViewChange and
  // the document's own): the selection's ends (-1, -1 for none) after it changed; the
  // layout after it changed shape or look (THexViewChange::LayoutChanged).
  std::function<void(int64_t SelFirst, int64_t SelLast)> OnSelectionRangeChanged;
  std::function<void(const THexLayout& Layout)> OnLayoutChanged;

 private:
  // Marks the view as the one making an edit while it lives: the view places its caret
  // itself, so the document's report of the bytes does not move it.
  class TAuthoring {
   public:
    explicit TAuthoring(THexEditView& View) : FView(View) { ++FView.FAuthoring; }
    ~TAuthoring() { --FView.FAuthoring; }
    TAuthoring(const TAuthoring&) = delete;
    TAuthoring& operator=(const TAuthoring&) = delete;

   private:
    THexEditView& FView;
  };
  // What the view shows apart from the bytes, taken when an operation starts.
  struct TShown {
    THexCursorState Cursor;
    uint64_t LayoutRevision = 0;
  };
  // What the typed notifications last told.
  struct TTold {
    int64_t SelFirst = -1;
    int64_t SelLast = -1;
    uint64_t LayoutRevision = 0;
  };

  // THexDocumentListener
  void OperationBegins() override;
  void BytesReplaced(int64_t From, int64_t Removed, int64_t Added) override;
  void ContentReset() override;
  void ModesChanged() override;
  void DocumentChanged() override { SelectionChanged(); }
  TReport OperationEnds(const THexViewChange& DocumentPart) override;
  // THexUndoView
  THexUndoViewState UndoState() const override;
  void RestoreUndoState(const THexUndoViewState& State, bool Redo) override;

  // Hands the layout the data size and insert mode it derives the row count from, when
  // they changed. Every read of the layout or the cursor goes through it.
  void SyncExtent() const {
    if (FLayout.DataSize() != FDocument.DataSize() || FLayout.InsertMode() != FDocument.InsertMode())
      FLayout.SetExtent(FDocument.DataSize(), FDocument.InsertMode());
  }
  // The cursor to change, its extent current.
  THexCursor& EditCursor() {
    SyncExtent();
    return FCursor;
  }
  TShown Shown() const;
  template <typename TChange>
  void ChangeLayout(TChange Change) {
    THexDocument::TOperation operation(FDocument);
    SyncExtent();
    Change(FLayout);
  }
  bool KeepCaretAcrossRowChange(const std::function<bool()>& Change);
  void ApplyLayoutState(bool Unicode, bool BigEndian, uint8_t Translation, int Unit);
  // Removes [Start, End) (THexDocument::RawDelete) and places the caret as an edit does:
  // at CaretPos in its field, or (-1) where it stands, clamped; the selection goes.
  void RemoveBytes(int64_t Start, int64_t End, int64_t CaretPos = -1);

  THexDocument& FDocument;
  // The layout's extent is derived from the data and the modes: SyncExtent brings it up to
  // date whenever the layout or the cursor (which reads it) is used, so it is mutable.
  mutable THexLayout FLayout;
  THexCursor FCursor{FLayout};
  bool FEnabled = true;
  int FAuthoring = 0;
  int FSelectionChangeCount = 0;
  TShown FBefore;
  TTold FTold;
};

// A document with one view of its own: what a single window, the command line, the tests
// and the fuzz targets use when nothing else shows the same bytes. It has both interfaces;
// further views may still be made on it.
class THexViewedDocument : public THexDocument, public THexEditView {
 public:
  explicit THexViewedDocument(const THexStoreTuning& Tuning = THexStoreTuning())
      : THexDocument(Tuning), THexEditView(static_cast<THexDocument&>(*this)) {}
  using THexDocument::RecordUndo;
  using THexEditView::RecordUndo;
};
