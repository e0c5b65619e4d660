#pragma once
// Where data dragged over a hex view would be dropped: the position under the pointer
// (never inside the selection, always on a unit), the marker cell shown there, and the
// scrolling that lets a drag reach rows and columns out of view.
#include "hexview/engine/HexInputTypes.h"

class THexEditView;
class THexViewport;
struct THexInputState;

class THexDropTarget {
 public:
  THexDropTarget(const THexEditView& View, THexViewport& Viewport, THexInputState& State);

  // The drop position for a pointer at Hit; shows the marker there (Repaint when it moved)
  // and scrolls one row or column when the pointer is at an edge of the view.
  int64_t PositionAt(const THexCellHit& Hit, THexInputResult& Result);
  // Hides the marker; returns whether it was shown.
  bool Clear();
  // While the marker is shown, its cell's position rounded down to a unit; else -1.
  int64_t MarkerPosition() const;

 private:
  void ScrollToward(const THexCellHit& Hit, int Col, int64_t Row);

  const THexEditView& FView;
  THexViewport& FViewport;
  THexInputState& FState;
};
