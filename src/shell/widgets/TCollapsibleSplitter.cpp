/*
 * Keeps the second part of a two-part splitter at a remembered size or at zero. State flows both
 * ways through FCollapsed and FPanelWidth: the setters change them and let ApplySizes lay out the
 * parts, while a drag reaches Moved, which reads the parts back into them. setSizes does not emit
 * splitterMoved, so a layout made here does not overwrite the remembered width.
 */
#include "shell/widgets/TCollapsibleSplitter.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QSplitterHandle>
#include <algorithm>

namespace {

class TToggleHandle : public QSplitterHandle {
 public:
  TToggleHandle(Qt::Orientation orientation, TCollapsibleSplitter* parent)
      : QSplitterHandle(orientation, parent), FOwner(parent) {
    setToolTip(TCollapsibleSplitter::tr("双击以折叠或展开面板"));
  }

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) FOwner->ToggleCollapsed();
  }

 private:
  TCollapsibleSplitter* FOwner;
};

}  // namespace

TCollapsibleSplitter::TCollapsibleSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
  setChildrenCollapsible(true);
  setHandleWidth(6);
  connect(this, &QSplitter::splitterMoved, this, &TCollapsibleSplitter::Moved);
}

void TCollapsibleSplitter::SetCollapsed(bool collapsed) {
  FCollapsed = collapsed;
  ApplySizes();
}

void TCollapsibleSplitter::SetPanelWidth(int width) {
  FPanelWidth = (width < MinPanelWidth || width > MaxPanelWidth) ? DefaultPanelWidth : width;
  ApplySizes();
}

QSplitterHandle* TCollapsibleSplitter::createHandle() {
  return new TToggleHandle(orientation(), this);
}

void TCollapsibleSplitter::resizeEvent(QResizeEvent* event) {
  QSplitter::resizeEvent(event);
  // Sizes given before the first layout would be scaled to the splitter's final size;
  // the panel's width is meant in pixels, so it is applied once the size is known.
  if (!FSized && count() == 2) {
    FSized = true;
    ApplySizes();
  }
}

void TCollapsibleSplitter::ApplySizes() {
  if (count() != 2) return;
  const int total = (orientation() == Qt::Horizontal ? width() : height()) - handleWidth();
  // The first part gets MinPanelWidth pixels before the panel gets its share: with a total of 250
  // and a width of 240 the panel gets 190. FPanelWidth itself stays 240.
  const int panel = FCollapsed ? 0 : std::min(FPanelWidth, std::max(total - MinPanelWidth, 0));
  setSizes({std::max(total - panel, 0), panel});
}

void TCollapsibleSplitter::Moved() {
  const QList<int> parts = sizes();
  if (parts.size() != 2) return;
  FCollapsed = parts[1] == 0;
  // A drag to zero leaves the width alone for the next expansion. A dragged 30 becomes 60 here,
  // while SetPanelWidth turns 30 into 240.
  if (!FCollapsed) FPanelWidth = std::clamp(parts[1], MinPanelWidth, MaxPanelWidth);
}
