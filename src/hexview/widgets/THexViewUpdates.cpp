#include "hexview/widgets/THexViewUpdates.h"

#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexViewChange.h"

THexViewUpdates::THexViewUpdates(THexEditView& View, TActions Actions)
    : FView(View), FActions(std::move(Actions)) {
  FView.OnViewChange = [this](const THexViewChange& Change) { Handle(Change); };
}

THexViewUpdates::~THexViewUpdates() {
  FView.OnViewChange = nullptr;
}

void THexViewUpdates::Handle(const THexViewChange& Change) const {
  if (Change.LayoutChanged)
    FActions.Relayout();
  else
    RepaintParts(Change);
  if (Change.CursorChanged || Change.LayoutChanged) FActions.CursorChanged();
}

void THexViewUpdates::RepaintParts(const THexViewChange& Change) const {
  const THexCursorState& was = Change.CursorBefore;
  const THexCursorState& now = Change.CursorAfter;
  if (Change.CursorChanged && was.InCharField != now.InCharField) {
    FActions.RepaintAll();
    return;
  }
  if (Change.DataChanged()) {
    // Bytes that kept their places repaint alone; a size change moves everything after them.
    const bool inPlace = Change.Removed == Change.Added;
    FActions.RepaintBytes(Change.From, inPlace ? Change.From + Change.Added - 1 : -1);
  }
  if (Change.CursorChanged) {
    // The caret may have changed its shape only (insert mode), where it stands.
    FActions.RepaintCaret(now);
    if (was.CaretPos != now.CaretPos || was.SecondNibble != now.SecondNibble) FActions.RepaintCaret(was);
    for (const THexViewChange::TSpan& span : Change.SelectionSpans())
      FActions.RepaintBytes(span.First, span.Last);
  }
  if (Change.MarksFrom >= 0) FActions.RepaintBytes(Change.MarksFrom, Change.MarksEnd - 1);
  for (int64_t at : Change.BookmarksAt) FActions.RepaintBytes(at, at);
}
