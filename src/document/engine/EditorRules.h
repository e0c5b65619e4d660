#pragma once
// The document window's rules that need no screen: which commands are usable for a
// document's state, what the Undo item says, which menu item matches an offset format,
// and which bytes a conversion covers.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class THexEditView;

struct TEditorMenuState {
  // Convert, insert nibble and delete nibble (and every command that reads the data):
  // the document holds at least one byte.
  bool HasData = false;
  bool HasSelection = false;
  bool CanUndo = false;
  bool CanRedo = false;
  // Appended to the Undo item's caption.
  std::string UndoDescription;
};

TEditorMenuState EditorMenuState(const THexEditView& View);

// The offset formats of the offset-display items, by tag: hexadecimal, decimal, octal.
constexpr const char* OffsetFormatOfTag[3] = {"-!10:0x|", "a:|", "0!8:o|"};
// The tag whose format equals Format without regard to case, or -1.
int OffsetFormatTag(std::string_view Format);

// First and last position a conversion covers: the selection when there is one (in
// either direction), else the whole document (last is -1 for an empty one).
std::pair<int64_t, int64_t> ConversionRange(const THexEditView& View);
