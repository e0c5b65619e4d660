/*
 * Decides what may be copied, cut, pasted or dropped, and applies incoming bytes to the document
 * through the edit view. FindDataFormat remembers the chosen format for each mode, PrepareBytes
 * shapes the bytes, and PasteBytes or DropBytes places them. A drag within the view needs Dragging
 * set before the drop and FinishDrag called after it: the move is made as a deletion and an
 * insertion, which FinishDrag joins into one undo step.
 */
#include "hexview/engine/THexClipExchange.h"

#include <algorithm>

#include "hexview/engine/HexConvert.h"
#include "hexview/engine/THexEditView.h"

namespace {

// Lifts NoSizeChange for the scope of an internal move.
class TSizeLockOverride {
 public:
  explicit TSizeLockOverride(THexEditView& View) : FView(View) { FView.Document().SetSizeLockOverride(true); }
  // Sets the flag to false and not to an earlier value, so these scopes must not nest.
  ~TSizeLockOverride() { FView.Document().SetSizeLockOverride(false); }
  // A copy would lift the override a second time, ending it while the other object still needs it.
  TSizeLockOverride(const TSizeLockOverride&) = delete;
  TSizeLockOverride& operator=(const TSizeLockOverride&) = delete;

 private:
  THexEditView& FView;
};

}  // namespace

bool THexClipExchange::CanCopy() const {
  return FView.SelCount() >= 1 && FView.Document().DataSize() >= 1;
}

bool THexClipExchange::CopyNeedsConfirmation() const {
  return CanCopy() && FView.SelCount() > LargeCopyBytes;
}

bool THexClipExchange::CopyTooLarge() const {
  return CanCopy() && FView.SelCount() > MaxCopyBytes;
}

bool THexClipExchange::CanCut() const {
  return CanCopy() && !FView.Document().ReadOnlyView() && !FView.Document().NoSizeChange();
}

bool THexClipExchange::CanTakePaste() const {
  // Under NoSizeChange a paste can only overwrite, so there must be at least one byte.
  return !FView.Document().ReadOnlyView() &&
         (!FView.Document().NoSizeChange() || FView.Document().DataSize() > 0);
}

bool THexClipExchange::FindDataFormat(const std::vector<std::string>& Offered, THexExchangeMode Mode,
                                      int& Effect) {
  bool found = false;
  if (!FView.Document().ReadOnlyView()) {
    const TClipFormats kept = OfferedFormats(AcceptedFormats(SupportsOtherClipFormats), Offered);
    if (!kept.empty()) {
      // Changes only on a match; otherwise the earlier choice for this mode stays.
      FChosen[Mode] = kept.front();
      found = true;
    }
  }
  if (FChosen[Mode] == cfHDrop && Effect == deMove) Effect = deLink;
  return found;
}

int THexClipExchange::DropEffectFor(THexShiftState Shift) const {
  const bool readOnly = FView.Document().ReadOnlyView();
  // A drag of this view's own selection moves unless Ctrl is held, and a read-only view can only
  // copy.
  if (Dragging) return readOnly || (Shift & ssCtrl) ? deCopy : deMove;
  // From elsewhere it is the other way round: copying is the default and Shift asks for a move.
  int effect = (Shift & ssShift) && !readOnly ? deMove : deCopy;
  if (FChosen[emDrop] == cfHDrop && effect == deMove) effect = deLink;
  return effect;
}

std::vector<uint8_t> THexClipExchange::PrepareBytes(std::vector<uint8_t> Bytes, uint16_t Format,
                                                    THexExchangeMode Mode) const {
  // Only a paste converts; dropped text keeps its bytes even with ClipboardAsHexText set.
  if (!Bytes.empty() && (Format == cfText || Format == cfOemText) && Mode == emPaste && ClipboardAsHexText) {
    const std::string_view text(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
    Bytes = HexTextToBytes(text, FView.Layout().SwapNibbles());
  }
  const size_t unit = static_cast<size_t>(std::max(1, FView.BytesPerUnit()));
  // An incomplete unit at the end is cut off: with unit 4, 7 bytes become 4 and 3 bytes become
  // none.
  Bytes.resize(Bytes.size() / unit * unit);
  return Bytes;
}

void THexClipExchange::PasteBytes(const std::vector<uint8_t>& Bytes, const std::string& UndoText) {
  THexEditView& view = FView;
  THexDocument& doc = view.Document();
  const auto count = static_cast<int64_t>(Bytes.size());
  if (!view.HasSelection()) {
    const int64_t caret = view.CaretPos();
    const int64_t unit = std::max(1, view.BytesPerUnit());
    // Rounds the caret down to a unit start: 7 with unit 4 gives 4.
    const int64_t c = caret / unit * unit;
    if (c != caret) view.MoveCaret(c);
    // Selecting as many bytes as are pasted turns the insertion into an overwrite. The selection
    // stops at the last byte: with size 10, c 8 and 5 bytes it covers 8 to 9.
    if (doc.NoSizeChange() && doc.DataSize() > 0)
      view.SelectRange(c, std::min(doc.DataSize() - 1, c + count - 1));
  }
  view.ReplaceSelection(Bytes.data(), count, true, UndoText);
}

void THexClipExchange::DropBytes(const std::vector<uint8_t>& Bytes, int64_t Pos, int Effect,
                                 const std::string& UndoText) {
  THexEditView& view = FView;
  THexDocument& doc = view.Document();
  const auto count = static_cast<int64_t>(Bytes.size());
  // A move that comes from outside this view does not enter here and is placed like a copy.
  if (Dragging && Effect == deMove) {
    MoveWithin(Bytes, Pos, UndoText);
  } else if (Pos >= doc.DataSize()) {
    // Under NoSizeChange a drop behind the last byte does nothing.
    if (!doc.NoSizeChange()) view.AppendBuffer(Bytes.data(), count, true, UndoText);
  } else if (!doc.NoSizeChange()) {
    if (view.IsSelected(Pos))
      view.ReplaceSelection(Bytes.data(), count, true, UndoText);
    else
      view.InsertBuffer(Bytes.data(), count, Pos, true, UndoText);
  } else if (view.HasSelection() && view.IsSelected(Pos)) {
    view.ReplaceSelection(Bytes.data(), count, true, UndoText);
  } else {
    // Old and new length are both count, which asks for an overwrite from Pos.
    view.ReplaceRange(Bytes.data(), Pos, count, count, false, UndoText);
  }
}

void THexClipExchange::MoveWithin(const std::vector<uint8_t>& Bytes, int64_t Pos,
                                  const std::string& UndoText) {
  THexEditView& view = FView;
  // The deletion changes the size before the insertion restores it, so the lock has to be lifted
  // for both.
  const TSizeLockOverride unlocked(view);
  MovedWithin = true;
  const int64_t first = view.SelFirst();
  // Both values are read before the deletion takes the selection away. With 5 bytes selected from
  // 10, a drop at 20 becomes 15 once they are gone, and a drop at 12 becomes 10.
  const int64_t selected = view.SelCount();
  // A position inside the moved bytes leaves them where they are.
  if (Pos > first) Pos = Pos < first + selected ? first : Pos - selected;
  view.DeleteSelection();
  const auto count = static_cast<int64_t>(Bytes.size());
  // The deletion has already happened here, and the size compared below is the shortened one.
  try {
    if (Pos >= view.Document().DataSize())
      view.AppendBuffer(Bytes.data(), count, true, UndoText);
    else
      view.InsertBuffer(Bytes.data(), count, Pos, true, UndoText);
  } catch (...) {
    // The bytes must not be lost: put them back.
    MovedWithin = false;
    // Takes back the deletion, the one edit that went through. MovedWithin is cleared first, so
    // that FinishDrag does not group two steps where there are none.
    view.Undo();
    throw;
  }
}

void THexClipExchange::FinishDrag(bool Dropped, int Effect, const std::string& GroupText) {
  if (Dropped && Effect == deMove) {
    // The group of 2 is the deletion and the insertion made by MoveWithin.
    if (MovedWithin)
      FView.RecordUndoGroup(2, GroupText);
    else if (FView.HasSelection())
      FView.DeleteSelection();
  }
  // Cleared for a cancelled drag too, so that the next drop is not taken for a move within the
  // view.
  Dragging = false;
  MovedWithin = false;
}
