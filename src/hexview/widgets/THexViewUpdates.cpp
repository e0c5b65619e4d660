#include "hexview/widgets/THexViewUpdates.h"

#include "hexview/engine/THexDocument.h"
#include "hexview/engine/THexViewChange.h"

THexViewUpdates::THexViewUpdates(THexDocument& Document, TActions Actions)
    : FDocument(Document), FActions(std::move(Actions)) {
  FDocument.OnViewChange = [this](const THexViewChange& Change) { Handle(Change); };
}

THexViewUpdates::~THexViewUpdates() {
  FDocument.OnViewChange = nullptr;
}

void THexViewUpdates::Handle(const THexViewChange& Change) const {
  if (Change.LayoutChanged) {
    FActions.Relayout();
  } else if (Change.CursorChanged || Change.MarksChanged) {
    // The caret's row, column and field colour the gutter, the ruler and the active field.
    FActions.RepaintAll();
  } else if (Change.DataChanged()) {
    // Bytes that kept their places repaint alone; a size change moves everything after them.
    const bool inPlace = Change.Removed == Change.Added;
    FActions.RepaintBytes(Change.From, inPlace ? Change.From + Change.Added - 1 : -1);
  }
  if (Change.CursorChanged || Change.LayoutChanged) FActions.CursorChanged();
}
