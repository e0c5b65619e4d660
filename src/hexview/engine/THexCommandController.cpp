#include "hexview/engine/THexCommandController.h"

#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexInputState.h"

bool THexCommandController::KeyDown(THexKey Key, THexShiftState Shift, THexInputResult& Result) {
  if (!FContext.State.EditorKeys) return false;
  THexViewedDocument& doc = FContext.Document;
  if (Shift == ssCtrl) {
    switch (Key) {
      case hkA:
        doc.SelectAll();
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
        if (doc.CanUndo()) doc.Undo();
        break;
      default:
        return false;
    }
  } else if (Shift == (ssCtrl | ssShift) && Key == hkZ) {
    if (doc.CanRedo()) doc.Redo();
  } else {
    return false;
  }
  Result.Handled = true;
  return true;
}
