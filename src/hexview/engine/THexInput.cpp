/*
 * Turns widget events into calls on a chain of controllers and gathers what happened into one
 * THexInputResult. Event handlers wrap their work in Run, which fixes the viewport, opens a
 * document operation, runs the body and then compares caret and scroll position with their earlier
 * values to fill in the result. Inside the body, Offer walks the chain until a controller accepts
 * the event. The helpers and controllers are built around one THexInputState, which carries
 * modifiers, tracking flags and the extension anchor from one event to the next.
 */
#include "hexview/engine/THexInput.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "hexview/engine/THexBookmarkController.h"
#include "hexview/engine/THexCaretSteps.h"
#include "hexview/engine/THexCellSelector.h"
#include "hexview/engine/THexCommandController.h"
#include "hexview/engine/THexDropTarget.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexInputState.h"
#include "hexview/engine/THexNavigationController.h"
#include "hexview/engine/THexSelectionController.h"
#include "hexview/engine/THexTypingController.h"
#include "hexview/engine/THexViewport.h"
#include "hexview/engine/THexWheelController.h"

// Members are initialised in the order the class declares them, so FState exists before the
// helpers built on it, and FCells before FSteps. Destruction runs in reverse, so the chain goes
// before the helpers and state its controllers were given. Keep that declaration order when adding
// members.
THexInput::THexInput(THexEditView& View, THexViewport& Viewport)
    : FView(View),
      FViewport(Viewport),
      FState(std::make_unique<THexInputState>()),
      FCells(std::make_unique<THexCellSelector>(View, *FState)),
      FSteps(std::make_unique<THexCaretSteps>(View, *FState, *FCells)),
      FDrop(std::make_unique<THexDropTarget>(View, Viewport, *FState)) {
  const THexInputContext context{View, Viewport, *FState, *FCells, *FSteps};
  // Typing comes before navigation: it takes Backspace in insert mode and leaves it as a
  // step left otherwise.
  FChain.push_back(std::make_unique<THexSelectionController>(context));
  FChain.push_back(std::make_unique<THexTypingController>(context));
  FChain.push_back(std::make_unique<THexNavigationController>(context));
  FChain.push_back(std::make_unique<THexBookmarkController>(context));
  FChain.push_back(std::make_unique<THexCommandController>(context));
  FChain.push_back(std::make_unique<THexWheelController>(context));
}

// Defined here, where the helper and controller types are complete; the header only
// forward-declares several of them, and unique_ptr cannot delete an incomplete type.
THexInput::~THexInput() = default;

// ---- options -----------------------------------------------------------------------------

bool THexInput::WantTabs() const {
  return FState->WantTabs;
}
void THexInput::SetWantTabs(bool Value) {
  FState->WantTabs = Value;
}
bool THexInput::EditorKeys() const {
  return FState->EditorKeys;
}
void THexInput::SetEditorKeys(bool Value) {
  FState->EditorKeys = Value;
}
bool THexInput::ZoomOnWheel() const {
  return FState->ZoomOnWheel;
}
void THexInput::SetZoomOnWheel(bool Value) {
  FState->ZoomOnWheel = Value;
}
int THexInput::FontPointSize() const {
  return FState->FontPointSize;
}
void THexInput::SetFontPointSize(int Value) {
  FState->FontPointSize = Value;
}

// ---- the event frame ---------------------------------------------------------------------

THexInputResult THexInput::Run(THexShiftState Shift, const std::function<void(THexInputResult&)>& Body) {
  THexInputResult result;
  // The document may have changed since the last event without the view hearing of it.
  const bool clamped = FViewport.Clamp();
  // Taken after the first clamp, so a scroll position corrected by that clamp is not visible in
  // the later comparison; the clamped flag reports it instead.
  const THexLayout::TCell caretBefore = FCells->CaretCell();
  const int64_t topBefore = FViewport.TopRow();
  const int leftBefore = FViewport.LeftCol();
  FState->Shift = Shift;
  // A difference means the caret, selection or size changed between events, so an extension in
  // progress would continue from an outdated anchor.
  if (SeenNow() != FState->Seen) EndShiftSelecting();
  try {
    // Whatever the event changes (bytes, caret, selection, marks) reaches the view as one
    // change when it is done.
    const THexDocument::TOperation operation(FView.Document());
    Body(result);
  } catch (const std::exception& e) {
    // The operation was destroyed while the exception unwound, so it is already closed here. The
    // steps below still run, and the caret and view are reported as the failed event left them.
    result.Error = e.what();
    result.Handled = true;
  }
  // Reset outside the try block so that a body that threw cannot leave the flag set for the next
  // event.
  FState->InCellRules = false;
  // The grid keeps its current cell in view, whatever moved it.
  FViewport.Clamp();
  const THexLayout::TCell caret = FCells->CaretCell();
  // Scrolling only when the caret changed cell lets a wheel event move the view away from a
  // resting caret without being pulled back.
  if (caret.Col != caretBefore.Col || caret.Row != caretBefore.Row) {
    FViewport.ScrollIntoView(caret.Col, caret.Row);
    result.CaretMoved = true;
  }
  if (clamped || FViewport.TopRow() != topBefore || FViewport.LeftCol() != leftBefore) {
    result.TopLeftChanged = true;
    // The caret's cell may be the same, but its place on screen shifts with the view, so the
    // widget has to place it again.
    result.CaretMoved = true;
  }
  // Stored last, so changes made by this event itself are not mistaken for outside ones when the
  // next event begins.
  FState->Seen = SeenNow();
  return result;
}

// Byte values are not part of the snapshot: an overwrite that leaves caret, selection and size
// alone does not end an extension.
THexInputState::TSeen THexInput::SeenNow() const {
  return {FView.UnclampedCaretPos(), FView.CaretInCharField(), FView.SelFirst(), FView.SelLast(),
          FView.Document().DataSize()};
}

void THexInput::Offer(const std::function<bool(THexInputController&)>& Event) {
  for (const std::unique_ptr<THexInputController>& link : FChain)
    if (Event(*link)) return;
}

// ---- events ------------------------------------------------------------------------------

THexInputResult THexInput::KeyDown(THexKey Key, THexShiftState Shift) {
  // Shift is exempt even if its own press arrives with an empty modifier state; otherwise pressing
  // it to extend a selection would first drop that selection.
  return Run(Shift, [&](THexInputResult& result) {
    // A plain key in overwrite mode drops the selection before anything else happens.
    if (Shift == 0 && Key != hkShift && !FView.Document().InsertMode()) FCells->DropSelection();
    Offer([&](THexInputController& link) { return link.KeyDown(Key, Shift, result); });
  });
}

THexInputResult THexInput::KeyPress(char16_t Char) {
  // A character arrives without modifiers, so the state stored by the previous event is used
  // again. Seek, FocusLost and DropPositionAt store 0.
  return Run(FState->Shift, [&](THexInputResult& result) {
    Offer([&](THexInputController& link) { return link.KeyPress(Char, result); });
  });
}

THexInputResult THexInput::MouseDown(THexMouseButton Button, THexShiftState Shift, const THexCellHit& Hit) {
  return Run(Shift, [&](THexInputResult& result) {
    Offer([&](THexInputController& link) { return link.MouseDown(Button, Hit, false, result); });
  });
}

THexInputResult THexInput::MouseDoubleClick(THexMouseButton Button, THexShiftState Shift,
                                            const THexCellHit& Hit) {
  return Run(Shift, [&](THexInputResult& result) {
    // Shares the controllers' MouseDown with the single press; the true argument is what marks a
    // double click.
    Offer([&](THexInputController& link) { return link.MouseDown(Button, Hit, true, result); });
  });
}

THexInputResult THexInput::MouseMove(THexShiftState Shift, const THexCellHit& Hit, bool LeftButtonHeld) {
  return Run(Shift, [&](THexInputResult& result) {
    Offer([&](THexInputController& link) { return link.MouseMove(Hit, LeftButtonHeld, result); });
  });
}

THexInputResult THexInput::MouseUp(THexMouseButton Button, THexShiftState Shift, const THexCellHit& Hit) {
  return Run(Shift, [&](THexInputResult& result) {
    Offer([&](THexInputController& link) { return link.MouseUp(Button, Hit, result); });
    // Runs whether or not a controller took the release, and after the chain, so the marker is
    // still set while the controllers handle it.
    if (ClearDropPosition()) result.Repaint = true;
  });
}

THexInputResult THexInput::Wheel(int Notches, THexShiftState Shift) {
  return Run(Shift, [&](THexInputResult& result) {
    Offer([&](THexInputController& link) { return link.Wheel(Notches, Shift, result); });
  });
}

THexInputResult THexInput::AutoScrollTick(const THexCellHit& Hit) {
  return Run(FState->Shift, [&](THexInputResult& result) {
    // A late timer tick after tracking ended changes nothing and stays unhandled.
    if (!FState->Tracking) return;
    result.Handled = true;
    int64_t top = FViewport.TopRow();
    int left = FViewport.LeftCol();
    // Moves one step per tick however far out the pointer is: with top row 10 and the pointer at
    // row 7, the top becomes 9. Rows and columns are judged separately, so a pointer beyond a
    // corner scrolls both ways.
    if (Hit.Row < top)
      --top;
    else if (Hit.Row > FViewport.LastVisibleRow())
      ++top;
    if (Hit.Col < left)
      --left;
    else if (Hit.Col > FViewport.LastVisibleCol())
      ++left;
    FViewport.SetTopLeft(left, top);
    // Replayed as a move with the button held, so the selection follows the scroll even while the
    // pointer rests.
    Offer([&](THexInputController& link) { return link.MouseMove(Hit, true, result); });
  });
}

THexInputResult THexInput::FocusLost() {
  return Run(0, [&](THexInputResult& result) {
    EndShiftSelecting();
    // The button release may go to another window, so these flags cannot wait for MouseUp. Passing
    // 0 to Run likewise forgets held modifiers.
    FState->LeftButtonDown = false;
    FState->Tracking = false;
    FState->DragCandidate = false;
    result.Handled = true;
  });
}

// ---- drag and drop -----------------------------------------------------------------------

THexInputResult THexInput::DropPositionAt(const THexCellHit& Hit) {
  return Run(0, [&](THexInputResult& result) {
    result.DropPosition = FDrop->PositionAt(Hit, result);
    result.Handled = true;
  });
}

bool THexInput::ClearDropPosition() {
  return FDrop->Clear();
}

bool THexInput::DropMarkerShown() const {
  return FState->DropShown;
}
int THexInput::DropMarkerCol() const {
  return FState->DropCol;
}
int64_t THexInput::DropMarkerRow() const {
  return FState->DropRow;
}

int64_t THexInput::MouseOverPosition() const {
  return FDrop->MarkerPosition();
}

bool THexInput::MouseOverSelection(const THexCellHit& Hit) const {
  if (FView.Document().DataSize() == 0 || !FCells->IsDataCell(Hit.Col, Hit.Row)) return false;
  if (Hit.Col == FView.Layout().SeparatorCol()) return false;
  const int64_t pos = FView.Layout().CellToPosition(Hit.Col, Hit.Row);
  // The last row can have cells beyond the data: with 20 bytes at 16 per row, positions 20 to 31
  // are rejected here.
  return pos < FView.Document().DataSize() && FView.IsSelected(pos);
}

// ---- caret and view ----------------------------------------------------------------------

int THexInput::CaretCol() const {
  return FCells->CaretCell().Col;
}
int64_t THexInput::CaretRow() const {
  return FCells->CaretCell().Row;
}

bool THexInput::ScrollCaretIntoView() {
  const THexLayout::TCell caret = FCells->CaretCell();
  // Works outside Run, so the return value is the only report of a scroll.
  return FViewport.ScrollIntoView(caret.Col, caret.Row);
}

int64_t THexInput::Seek(int64_t Offset, int Origin) {
  const int64_t n = FView.Document().DataSize();
  if (n == 0) return -1;
  int64_t target = FView.CaretPos();
  if (Origin == 0) target = Offset;
  if (Origin == 1) target = FView.CaretPos() + Offset;
  if (Origin == 2) target = n - 1 + Offset;
  // With 100 bytes, origin 2 and offset -10 give 89, while offset 5 gives 104, which is lowered to
  // 99. The empty document returned earlier because the range 0 to n - 1 would be invalid for
  // clamp.
  const int64_t pos = std::clamp<int64_t>(target, 0, n - 1);
  Run(0, [&](THexInputResult&) {
    // Needed explicitly: Run records the new caret as seen, so the next event would not notice the
    // jump and would keep the old anchor.
    EndShiftSelecting();
    FView.SetSelStart(pos);
  });
  return pos;
}

bool THexInput::ShiftSelecting() const {
  return FState->ShiftSelecting;
}
int64_t THexInput::ExtensionAnchor() const {
  return FState->ExtensionAnchor;
}
bool THexInput::Tracking() const {
  return FState->Tracking;
}

bool THexInput::DragCandidate() const {
  return FState->DragCandidate;
}

void THexInput::EndShiftSelecting() {
  FState->ShiftSelecting = false;
  FState->ExtensionAnchor = -1;
}
