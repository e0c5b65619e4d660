#pragma once
// The keyboard, mouse and wheel rules of one hex view, over its document and viewport.
//
// The widget turns each toolkit event into one call here and carries out the returned
// THexInputResult (caret placement, scroll bars, beep, drag start, font zoom, clipboard).
// Edits, caret and selection changes go through the document, which reports them itself:
// each event runs as one operation of the document, so the view hears of it once.
// Inside, an event runs down a chain of small controllers (navigation, selection, typing,
// bookmarks, editor commands, wheel); the first that takes it ends the walk.
//
// Exceptions from the document's edits are caught here and returned as Error; nothing
// escapes into the widget's event loop.
//
// Event order the rules expect from the widget:
// - KeyDown for every key press, the modifier keys themselves included (a press of Shift
//   starts extending the selection), before the KeyPress of a typed character. Digit keys
//   are reported as hk0..hk9 by the key, also with Shift held (Ctrl+Shift+3, not "#").
// - KeyPress with one UTF-16 code unit per character typed (input-method text too), as the
//   toolkit gives it: the rules map it to the document's 8-bit code page (Windows-1252)
//   themselves, or store it as it is in Unicode mode.
// - MouseDown / MouseMove / MouseUp with the cell under the pointer (THexViewport::HitTest);
//   MouseDoubleClick instead of the second press of a double click.
// - AutoScrollTick from a timer while the left button is held after a MouseDown that
//   started tracking (Tracking()).
#include <functional>
#include <memory>
#include <vector>

#include "hexview/engine/HexInputTypes.h"
#include "hexview/engine/THexInputState.h"

class THexEditView;
class THexViewport;
class THexInputController;
class THexCellSelector;
class THexCaretSteps;
class THexDropTarget;

class THexInput {
 public:
  // Both must outlive the input object.
  THexInput(THexEditView& View, THexViewport& Viewport);
  ~THexInput();
  THexInput(const THexInput&) = delete;
  THexInput& operator=(const THexInput&) = delete;

  // ---- options ----------------------------------------------------------------------------
  // Tab and Shift+Tab switch fields (true); false leaves Tab to the widget (focus change).
  bool WantTabs() const;
  void SetWantTabs(bool Value);
  // The editor keys: Ctrl+A select all, Ctrl+C/X/V clipboard, Ctrl+Z undo, Ctrl+Shift+Z
  // redo, and double click selecting a byte (false for a bare control).
  bool EditorKeys() const;
  void SetEditorKeys(bool Value);
  // Ctrl+wheel changes the bytes per row, Ctrl+Shift+wheel the font size (true).
  bool ZoomOnWheel() const;
  void SetZoomOnWheel(bool Value);
  // The font's point size, for the Ctrl+Shift+wheel rule (the widget keeps it current).
  int FontPointSize() const;
  void SetFontPointSize(int Value);

  // ---- events -----------------------------------------------------------------------------
  THexInputResult KeyDown(THexKey Key, THexShiftState Shift);
  THexInputResult KeyPress(char16_t Char);
  THexInputResult MouseDown(THexMouseButton Button, THexShiftState Shift, const THexCellHit& Hit);
  THexInputResult MouseDoubleClick(THexMouseButton Button, THexShiftState Shift, const THexCellHit& Hit);
  // LeftButtonHeld: the left button is down during the move.
  THexInputResult MouseMove(THexShiftState Shift, const THexCellHit& Hit, bool LeftButtonHeld);
  THexInputResult MouseUp(THexMouseButton Button, THexShiftState Shift, const THexCellHit& Hit);
  // Notches > 0 rolls up (away from the user), < 0 down; one call per notch count.
  THexInputResult Wheel(int Notches, THexShiftState Shift);
  // Scrolls one row or column toward a pointer outside the visible cells and extends the
  // selection to it.
  THexInputResult AutoScrollTick(const THexCellHit& Hit);
  // Focus left the widget: ends extending and mouse tracking.
  THexInputResult FocusLost();

  // ---- drag and drop ----------------------------------------------------------------------
  // Position a drop at Hit would insert at (in DropPosition); shows the drop marker there and
  // scrolls near the edges.
  THexInputResult DropPositionAt(const THexCellHit& Hit);
  // Hides the drop marker; returns whether it was shown.
  bool ClearDropPosition();
  bool DropMarkerShown() const;
  // The marker's cell (valid while shown).
  int DropMarkerCol() const;
  int64_t DropMarkerRow() const;
  // While the marker is shown, its cell's position rounded down to a unit; else -1.
  int64_t MouseOverPosition() const;
  // The point is over a selected byte of a non-empty document.
  bool MouseOverSelection(const THexCellHit& Hit) const;

  // ---- caret and view ---------------------------------------------------------------------
  // The grid cell that holds the caret.
  int CaretCol() const;
  int64_t CaretRow() const;
  // Scrolls the caret's cell into view; returns whether the view moved.
  bool ScrollCaretIntoView();
  // Origin 0: from 0; 1: from the caret; 2: from the last byte; other: stay. Returns -1 for
  // an empty document, else the target clamped to the data, made the selection start (the
  // caret goes there and the selection is dropped). Scrolls the caret into view.
  int64_t Seek(int64_t Offset, int Origin);
  // A keyboard or mouse selection is being extended.
  bool ShiftSelecting() const;
  // Where the extension began (-1 when none).
  int64_t ExtensionAnchor() const;
  // The left button went down over a data cell and the grid follows the pointer.
  bool Tracking() const;
  // The left button went down inside the selection and the pointer has not moved since: the
  // next move with the button held starts dragging the selection (StartDrag).
  bool DragCandidate() const;
  // Ends extending and forgets the extension anchor (the document's selection is left alone).
  void EndShiftSelecting();

 private:
  // Runs one event: Body inside the error boundary, then the view follows the caret.
  THexInputResult Run(THexShiftState Shift, const std::function<void(THexInputResult&)>& Body);
  // Offers an event to the chain until a link takes it.
  void Offer(const std::function<bool(THexInputController&)>& Event);
  // The document's caret, selection and size now.
  THexInputState::TSeen SeenNow() const;

  THexEditView& FView;
  THexViewport& FViewport;
  std::unique_ptr<THexInputState> FState;
  std::unique_ptr<THexCellSelector> FCells;
  std::unique_ptr<THexCaretSteps> FSteps;
  std::unique_ptr<THexDropTarget> FDrop;
  std::vector<std::unique_ptr<THexInputController>> FChain;
};
