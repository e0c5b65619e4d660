#include "hexview/engine/HexCodePaste.h"

#include <algorithm>

#include "hexview/engine/ByteCountText.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexEditView.h"

THexCodePasteOutcome PasteCodeBytes(THexViewedDocument& Document, const std::vector<uint8_t>& Bytes,
                                    const std::string& UndoText, int64_t MaxBytes) {
  THexViewedDocument& doc = Document;
  if (doc.ReadOnlyView()) return THexCodePasteOutcome::ReadOnly;
  if (Bytes.empty()) return THexCodePasteOutcome::Nothing;
  const auto unit = static_cast<int64_t>(std::max(1, doc.BytesPerUnit()));
  const auto count = static_cast<int64_t>(Bytes.size());
  if (count % unit != 0) return THexCodePasteOutcome::PartUnit;
  const int64_t size = doc.DataSize();
  if (count > MaxBytes)
    throw EHexEditor("Cannot insert: the text holds " + ByteCountText(count) + " bytes; at most " +
                     ByteCountText(MaxBytes) + " bytes can be inserted at once.");
  const bool selected = doc.HasSelection();
  const int64_t caret = std::clamp<int64_t>(doc.UnclampedCaretPos(), 0, size) / unit * unit;
  const int64_t start = selected ? doc.SelFirst() : caret;
  const bool overwrite = !doc.InsertMode();
  if (overwrite && start + count > size && doc.SizeLocked()) return THexCodePasteOutcome::PastTheEnd;
  if (!selected && caret != doc.UnclampedCaretPos()) doc.MoveCaret(caret);
  if (!overwrite) {
    doc.ReplaceSelection(Bytes.data(), count, true, UndoText);
    return THexCodePasteOutcome::Pasted;
  }
  const int64_t overwritten = std::min(count, size - start);
  doc.ReplaceRange(Bytes.data(), start, overwritten, count, true, UndoText);
  doc.SetCaret(start + count - 1, doc.CaretInCharField());
  doc.SelectRange(start, start + count - 1);
  return THexCodePasteOutcome::Pasted;
}
