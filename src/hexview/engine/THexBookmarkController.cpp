/*
 * Turns Ctrl with a digit key into a bookmark jump or toggle and leaves other keys to the caller.
 */
#include "hexview/engine/THexBookmarkController.h"

#include "hexview/engine/THexEditView.h"

bool THexBookmarkController::KeyDown(THexKey Key, THexShiftState Shift, THexInputResult& Result) {
  if (Key < hk0 || Key > hk9 || (Shift & ssCtrl) == 0) return false;
  THexEditView& view = FContext.View;
  // Key codes hk0 to hk9 serve as a run, giving 0..9.
  const int index = Key - hk0;
  if ((Shift & ssShift) != 0)
    view.Document().ToggleBookmark(index, view.UnclampedCaretPos(), view.InCharField());
  else
    view.GotoBookmark(index);
  Result.Handled = true;
  return true;
}
