#pragma once
// The one place where the view hears what changed in its document. It turns the document's
// notifications into the two things a view does about them: repaint, and (when the grid's
// shape may have changed) recompute its geometry first. Nothing else in the widget hooks the
// document's change notifications, so a richer change record only has to be read here.
#include <functional>

class THexDocument;

class THexViewUpdates {
 public:
  using TAction = std::function<void()>;
  // Relayout runs when the layout (row or column count, widths) may have changed, Repaint
  // when only the picture did.
  THexViewUpdates(THexDocument& Document, TAction Repaint, TAction Relayout);
  ~THexViewUpdates();
  THexViewUpdates(const THexViewUpdates&) = delete;
  THexViewUpdates& operator=(const THexViewUpdates&) = delete;

 private:
  THexDocument& FDocument;
};
