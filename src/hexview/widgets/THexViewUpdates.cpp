#include "hexview/widgets/THexViewUpdates.h"

#include "hexview/engine/THexDocument.h"

THexViewUpdates::THexViewUpdates(THexDocument& Document, TAction Repaint, TAction Relayout)
    : FDocument(Document) {
  FDocument.OnInvalidate = std::move(Repaint);
  FDocument.OnLayoutChanged = std::move(Relayout);
}

THexViewUpdates::~THexViewUpdates() {
  FDocument.OnInvalidate = nullptr;
  FDocument.OnLayoutChanged = nullptr;
}
