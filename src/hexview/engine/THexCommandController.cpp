/*
 * Turns exact Ctrl and Ctrl+Shift key combinations into view calls or a clipboard request left in
 * Result; everything else returns false with Result untouched.
 */
#include "hexview/engine/THexCommandController.h"

#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexInputState.h"

bool THexCommandController::KeyDown(THexKey Key, THexShiftState Shift, THexInputResult& Result) {
  if (!FContext.State.EditorKeys) return false;
  THexEditView& view = FContext.View;
  THexDocument& doc = view.Document();
  // Shift is compared whole, so Ctrl+Shift+C matches neither branch.
  if (Shift == ssCtrl) {
    switch (Key) {
      case hkA:
        view.SelectAll();
        break;
      case hkC:
        Result.Clipboard = ccCopy;
        break;
      case hkX:
        Result.Clipboard = ccCut;
        break;
      case hkV:
        Result.Clipboard = ccPaste;
        break;
      case hkZ:
        if (doc.CanUndo()) view.Undo();
        break;
      default:
        return false;
    }
  } else if (Shift == (ssCtrl | ssShift) && Key == hkZ) {
    if (doc.CanRedo()) view.Redo();
  } else {
    return false;
  }
  // Also reached when there was nothing to undo or redo, so the key still counts as handled.
  Result.Handled = true;
  return true;
}
