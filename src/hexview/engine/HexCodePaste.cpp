/*
 * Writes a block of bytes into a view's document at the caret or over the selection. Every
 * refusal, including the exception for too many bytes, comes before the caret or the document is
 * touched. Insert mode then leaves the range to ReplaceSelection, while overwrite mode works out
 * its own range for ReplaceRange and sets caret and selection afterwards.
 */
#include "hexview/engine/HexCodePaste.h"

#include <algorithm>

#include "hexview/engine/ByteCountText.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexEditView.h"

THexCodePasteOutcome PasteCodeBytes(THexEditView& View, const std::vector<uint8_t>& Bytes,
                                    const std::string& UndoText, int64_t MaxBytes) {
  THexEditView& view = View;
  THexDocument& doc = view.Document();
  if (doc.ReadOnlyView()) return THexCodePasteOutcome::ReadOnly;
  if (Bytes.empty()) return THexCodePasteOutcome::Nothing;
  const auto unit = static_cast<int64_t>(std::max(1, view.BytesPerUnit()));
  const auto count = static_cast<int64_t>(Bytes.size());
  if (count % unit != 0) return THexCodePasteOutcome::PartUnit;
  const int64_t size = doc.DataSize();
  if (count > MaxBytes)
    throw EHexEditor("Cannot insert: the text holds " + ByteCountText(count) + " bytes; at most " +
                     ByteCountText(MaxBytes) + " bytes can be inserted at once.");
  const bool selected = view.HasSelection();
  // With ten bytes of data and two-byte units, a caret at 7 goes down to 6, and one at 14 comes
  // back to 10.
  const int64_t caret = std::clamp<int64_t>(view.UnclampedCaretPos(), 0, size) / unit * unit;
  const int64_t start = selected ? view.SelFirst() : caret;
  const bool overwrite = !doc.InsertMode();
  if (overwrite && start + count > size && doc.SizeLocked()) return THexCodePasteOutcome::PastTheEnd;
  if (!selected && caret != view.UnclampedCaretPos()) view.MoveCaret(caret);
  if (!overwrite) {
    view.ReplaceSelection(Bytes.data(), count, true, UndoText);
    return THexCodePasteOutcome::Pasted;
  }
  // With start 8, size 10 and count 4, two bytes are replaced by four and the document grows to
  // 12.
  const int64_t overwritten = std::min(count, size - start);
  view.ReplaceRange(Bytes.data(), start, overwritten, count, true, UndoText);
  view.SetCaret(start + count - 1, view.CaretInCharField());
  view.SelectRange(start, start + count - 1);
  return THexCodePasteOutcome::Pasted;
}
