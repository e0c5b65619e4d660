#pragma once
// Where bytes read from pasted hexadecimal or base64 text go: the rules of "paste as".
#include <cstdint>
#include <string>
#include <vector>

#include "hexview/engine/THexEditView.h"

enum class THexCodePasteOutcome : uint8_t {
  Pasted,
  // No bytes to put anywhere.
  Nothing,
  // The view is read-only.
  ReadOnly,
  // Overwriting would run past the end of a document whose size is locked.
  PastTheEnd,
  // The bytes are not a whole number of the view's units (two bytes each for UTF-16).
  PartUnit,
};

// Puts Bytes at the caret as one undo step (UndoText). In insert mode they go in at the
// caret (its unit's first byte), or in place of the selection. In overwrite mode they are
// written over the bytes from the caret (or the selection's first byte) on, the document
// growing by what runs past its end; when its size is locked that is refused instead. On
// any outcome but Pasted the document is left as it was. After the paste the new bytes
// are selected. More than MaxBytes is refused with EHexEditor: the bytes are held in memory
// whole until they are in the document.
THexCodePasteOutcome PasteCodeBytes(THexEditView& View, const std::vector<uint8_t>& Bytes,
                                    const std::string& UndoText,
                                    int64_t MaxBytes = THexDocument::MaxMemoryBlock);
