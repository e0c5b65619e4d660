#include "hexview/engine/THexBookmarkController.h"

#include "hexview/engine/THexEditView.h"

bool THexBookmarkController::KeyDown(THexKey Key, THexShiftState Shift, THexInputResult& Result) {
  if (Key < hk0 || Key > hk9 || (Shift & ssCtrl) == 0) return false;
  THexViewedDocument& doc = FContext.Document;
  const int index = Key - hk0;
  if ((Shift & ssShift) != 0)
    doc.ToggleBookmark(index, doc.UnclampedCaretPos(), doc.InCharField());
  else
    doc.GotoBookmark(index);
  Result.Handled = true;
  return true;
}
