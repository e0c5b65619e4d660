#pragma once
// The vocabulary between a hex view widget and the headless input rules: keys, modifier
// states, mouse buttons, a pointer position in grid cells, and the result of one event.
// The widget maps its toolkit's events onto these and carries out what a result asks for;
// the rules never call back into the widget.
#include <cstdint>
#include <string>

// Keys the input rules know. The widget reports every key press, mapping the keys it does
// not recognise to hkOther (a plain press of any key may drop the selection).
enum THexKey : uint8_t {
  hkOther,
  hkBackspace,
  hkTab,
  hkLeft,
  hkRight,
  hkUp,
  hkDown,
  hkPageUp,
  hkPageDown,
  hkHome,
  hkEnd,
  hkInsert,
  hkDelete,
  hkShift,
  hkControl,
  hkAlt,
  hk0,
  hk1,
  hk2,
  hk3,
  hk4,
  hk5,
  hk6,
  hk7,
  hk8,
  hk9,
  hkA,
  hkC,
  hkT,
  hkV,
  hkX,
  hkZ,
};

// Modifier keys held during an event, as a set of flags.
enum THexShiftFlag : uint8_t {
  ssShift = 1,
  ssCtrl = 2,
  ssAlt = 4,
};
using THexShiftState = uint8_t;

enum THexMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// Shape of the caret; ckAuto picks one from the editing state (EffectiveCaretKind).
enum THexCaretKind : uint8_t { ckFull, ckLeft, ckBottom, ckAuto };

// ckBottom for a read-only view, ckLeft while the insert flag is set, else ckFull; any other
// kind stands for itself.
constexpr THexCaretKind EffectiveCaretKind(THexCaretKind Kind, bool ReadOnlyView, bool InsertFlag) {
  if (Kind != ckAuto) return Kind;
  if (ReadOnlyView) return ckBottom;
  return InsertFlag ? ckLeft : ckFull;
}

enum THexMouseCursor : uint8_t { mcIBeam, mcArrow };

// Clipboard commands a key asks for; the widget owns the clipboard.
enum THexClipboardCommand : uint8_t { ccNone, ccCopy, ccCut, ccPaste };

// A pointer position in the grid. Col and Row are the grid cell under the point (they may
// lie outside the visible cells, or outside the grid: below 0 or at/after the column and row
// counts, when the point is outside it). XInCell is the point's distance in pixels from the
// cell's left edge and CharWidth the width of one character, for the rule that puts the
// caret between bytes in insert mode. THexViewport::HitTest makes these from pixels.
struct THexCellHit {
  int Col = -1;
  int64_t Row = -1;
  int XInCell = 0;
  int CharWidth = 0;
  bool operator==(const THexCellHit&) const = default;
};

// What one input event did that needs a screen. Changes of the document (data, caret,
// selection, layout, marks) reach the widget through the document's own notifications; a
// result only carries the rest.
struct THexInputResult {
  // The rules took the event; false lets the widget pass it on (Tab without WantTabs, a
  // key nothing maps).
  bool Handled = false;
  // The typed character cannot be stored here: fire OnInvalidKey (and beep).
  bool InvalidKey = false;
  // The caret's cell changed: place the caret again.
  bool CaretMoved = false;
  // The top row or left column changed: update the scroll bars, repaint, OnTopLeftChanged.
  bool TopLeftChanged = false;
  // Something the painter draws from input state changed (the drop marker).
  bool Repaint = false;
  // Insert mode switched: rebuild a ckAuto caret.
  bool CaretShapeChanged = false;
  // A press inside the selection was followed by a move: start dragging the selection.
  bool StartDrag = false;
  // Ctrl+Shift+wheel: change the font size by this many points.
  int FontSizeStep = 0;
  THexClipboardCommand Clipboard = ccNone;
  // The mouse cursor to show (mouse moves).
  THexMouseCursor Cursor = mcIBeam;
  // DropPositionAt: the drop position.
  int64_t DropPosition = -1;
  // An edit failed with this message (for instance "Cannot update undo storage"); show it.
  // The document is as it was before the failing edit.
  std::string Error;
};
