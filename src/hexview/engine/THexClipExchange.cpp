#include "hexview/engine/THexClipExchange.h"

#include <algorithm>

#include "hexview/engine/HexConvert.h"
#include "hexview/engine/THexEditView.h"

namespace {

// Lifts NoSizeChange for the scope of an internal move.
class TSizeLockOverride {
 public:
  explicit TSizeLockOverride(THexViewedDocument& Document) : FDocument(Document) {
    FDocument.SetSizeLockOverride(true);
  }
  ~TSizeLockOverride() { FDocument.SetSizeLockOverride(false); }
  TSizeLockOverride(const TSizeLockOverride&) = delete;
  TSizeLockOverride& operator=(const TSizeLockOverride&) = delete;

 private:
  THexViewedDocument& FDocument;
};

}  // namespace

bool THexClipExchange::CanCopy() const {
  return FDocument.SelCount() >= 1 && FDocument.DataSize() >= 1;
}

bool THexClipExchange::CopyNeedsConfirmation() const {
  return CanCopy() && FDocument.SelCount() > LargeCopyBytes;
}

bool THexClipExchange::CopyTooLarge() const {
  return CanCopy() && FDocument.SelCount() > MaxCopyBytes;
}

bool THexClipExchange::CanCut() const {
  return CanCopy() && !FDocument.ReadOnlyView() && !FDocument.NoSizeChange();
}

bool THexClipExchange::CanTakePaste() const {
  return !FDocument.ReadOnlyView() && (!FDocument.NoSizeChange() || FDocument.DataSize() > 0);
}

bool THexClipExchange::FindDataFormat(const std::vector<std::string>& Offered, THexExchangeMode Mode,
                                      int& Effect) {
  bool found = false;
  if (!FDocument.ReadOnlyView()) {
    const TClipFormats kept = OfferedFormats(AcceptedFormats(SupportsOtherClipFormats), Offered);
    if (!kept.empty()) {
      FChosen[Mode] = kept.front();
      found = true;
    }
  }
  if (FChosen[Mode] == cfHDrop && Effect == deMove) Effect = deLink;
  return found;
}

int THexClipExchange::DropEffectFor(THexShiftState Shift) const {
  const bool readOnly = FDocument.ReadOnlyView();
  if (Dragging) return readOnly || (Shift & ssCtrl) ? deCopy : deMove;
  int effect = (Shift & ssShift) && !readOnly ? deMove : deCopy;
  if (FChosen[emDrop] == cfHDrop && effect == deMove) effect = deLink;
  return effect;
}

std::vector<uint8_t> THexClipExchange::PrepareBytes(std::vector<uint8_t> Bytes, uint16_t Format,
                                                    THexExchangeMode Mode) const {
  if (!Bytes.empty() && (Format == cfText || Format == cfOemText) && Mode == emPaste && ClipboardAsHexText) {
    const std::string_view text(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
    Bytes = HexTextToBytes(text, FDocument.Layout().SwapNibbles());
  }
  const size_t unit = static_cast<size_t>(std::max(1, FDocument.BytesPerUnit()));
  Bytes.resize(Bytes.size() / unit * unit);
  return Bytes;
}

void THexClipExchange::PasteBytes(const std::vector<uint8_t>& Bytes, const std::string& UndoText) {
  THexViewedDocument& doc = FDocument;
  const auto count = static_cast<int64_t>(Bytes.size());
  if (!doc.HasSelection()) {
    const int64_t caret = doc.CaretPos();
    const int64_t unit = std::max(1, doc.BytesPerUnit());
    const int64_t c = caret / unit * unit;
    if (c != caret) doc.MoveCaret(c);
    if (doc.NoSizeChange() && doc.DataSize() > 0)
      doc.SelectRange(c, std::min(doc.DataSize() - 1, c + count - 1));
  }
  doc.ReplaceSelection(Bytes.data(), count, true, UndoText);
}

void THexClipExchange::DropBytes(const std::vector<uint8_t>& Bytes, int64_t Pos, int Effect,
                                 const std::string& UndoText) {
  THexViewedDocument& doc = FDocument;
  const auto count = static_cast<int64_t>(Bytes.size());
  if (Dragging && Effect == deMove) {
    MoveWithin(Bytes, Pos, UndoText);
  } else if (Pos >= doc.DataSize()) {
    if (!doc.NoSizeChange()) doc.AppendBuffer(Bytes.data(), count, true, UndoText);
  } else if (!doc.NoSizeChange()) {
    if (doc.IsSelected(Pos))
      doc.ReplaceSelection(Bytes.data(), count, true, UndoText);
    else
      doc.InsertBuffer(Bytes.data(), count, Pos, true, UndoText);
  } else if (doc.HasSelection() && doc.IsSelected(Pos)) {
    doc.ReplaceSelection(Bytes.data(), count, true, UndoText);
  } else {
    doc.ReplaceRange(Bytes.data(), Pos, count, count, false, UndoText);
  }
}

void THexClipExchange::MoveWithin(const std::vector<uint8_t>& Bytes, int64_t Pos,
                                  const std::string& UndoText) {
  THexViewedDocument& doc = FDocument;
  const TSizeLockOverride unlocked(doc);
  MovedWithin = true;
  const int64_t first = doc.SelFirst();
  const int64_t selected = doc.SelCount();
  // A position inside the moved bytes leaves them where they are.
  if (Pos > first) Pos = Pos < first + selected ? first : Pos - selected;
  doc.DeleteSelection();
  const auto count = static_cast<int64_t>(Bytes.size());
  try {
    if (Pos >= doc.DataSize())
      doc.AppendBuffer(Bytes.data(), count, true, UndoText);
    else
      doc.InsertBuffer(Bytes.data(), count, Pos, true, UndoText);
  } catch (...) {
    // The bytes must not be lost: put them back.
    MovedWithin = false;
    doc.Undo();
    throw;
  }
}

void THexClipExchange::FinishDrag(bool Dropped, int Effect, const std::string& GroupText) {
  if (Dropped && Effect == deMove) {
    if (MovedWithin)
      FDocument.RecordUndoGroup(2, GroupText);
    else if (FDocument.HasSelection())
      FDocument.DeleteSelection();
  }
  Dragging = false;
  MovedWithin = false;
}
