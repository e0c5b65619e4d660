#pragma once
// Small helpers the document and undo tests share.
#include <cstdint>
#include <vector>

#include "hexview/engine/THexDocument.h"

namespace hexview_test {

using TBytes = std::vector<uint8_t>;

// The document's whole content.
inline TBytes Bytes(const THexDocument& Doc) {
  TBytes out(static_cast<size_t>(Doc.DataSize()));
  if (!out.empty()) Doc.ReadBuffer(out.data(), 0, Doc.DataSize());
  return out;
}

// A fresh, unmodified document holding Data, caret on the first byte, nothing selected
// and nothing to undo.
inline void Load(THexDocument& Doc, const TBytes& Data) {
  Doc.NewDocument();
  if (!Data.empty()) Doc.AppendBuffer(Data.data(), static_cast<int>(Data.size()), false);
  Doc.ResetUndo();
  Doc.SetModified(false);
  Doc.ResetSelection();
  Doc.SetCaret(0, false);
}

}  // namespace hexview_test
