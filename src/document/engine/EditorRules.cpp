/*
 * Turns the state of a view into plain values for menus and conversions. Two of the functions only
 * read the view and its document, while the format lookup needs nothing but the table of formats.
 */
#include "document/engine/EditorRules.h"

#include <algorithm>
#include <cctype>

#include "hexview/engine/THexEditView.h"

TEditorMenuState EditorMenuState(const THexEditView& View) {
  TEditorMenuState state;
  state.HasData = View.Document().DataSize() > 0;
  state.HasSelection = View.SelCount() > 0;
  state.CanUndo = View.Document().CanUndo();
  state.CanRedo = View.Document().CanRedo();
  state.UndoDescription = state.CanUndo ? View.Document().UndoDescription() : std::string();
  return state;
}

int OffsetFormatTag(std::string_view Format) {
  for (int tag = 0; tag < 3; ++tag) {
    const std::string_view candidate = OffsetFormatOfTag[tag];
    // Both ends of both ranges are given, so lengths must match too: "A:|" gives tag 1, but "a:"
    // gives -1.
    if (std::equal(Format.begin(), Format.end(), candidate.begin(), candidate.end(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return tag;
  }
  return -1;
}

std::pair<int64_t, int64_t> ConversionRange(const THexEditView& View) {
  // The selected bytes themselves: the smaller and larger of the selection's two ends.
  if (View.SelCount() != 0) return {View.SelFirst(), View.SelLast()};
  // An empty document yields 0 and -1, a range whose last position lies before its first.
  return {0, View.Document().DataSize() - 1};
}
