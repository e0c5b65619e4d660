#include "document/engine/EditorRules.h"

#include <algorithm>
#include <cctype>

#include "hexview/engine/THexEditView.h"

TEditorMenuState EditorMenuState(const THexViewedDocument& Document) {
  TEditorMenuState state;
  state.HasData = Document.DataSize() > 0;
  state.HasSelection = Document.SelCount() > 0;
  state.CanUndo = Document.CanUndo();
  state.CanRedo = Document.CanRedo();
  state.UndoDescription = state.CanUndo ? Document.UndoDescription() : std::string();
  return state;
}

int OffsetFormatTag(std::string_view Format) {
  for (int tag = 0; tag < 3; ++tag) {
    const std::string_view candidate = OffsetFormatOfTag[tag];
    if (std::equal(Format.begin(), Format.end(), candidate.begin(), candidate.end(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return tag;
  }
  return -1;
}

std::pair<int64_t, int64_t> ConversionRange(const THexViewedDocument& Document) {
  // The selected bytes themselves: the smaller and larger of the selection's two ends.
  if (Document.SelCount() != 0) return {Document.SelFirst(), Document.SelLast()};
  return {0, Document.DataSize() - 1};
}
