#pragma once
// The one place where the view hears what changed in its document: it reads the document's
// change records (one per outermost operation, THexViewChange) and turns each into what a
// view does about it: recompute its geometry, repaint what changed, and bring a moved caret
// into view. Nothing else in the widget hooks the document's changes.
//
// What is repainted: everything after a layout change or when the caret changes field (the
// active field's background moves); otherwise the rows of the changed bytes (to the end of
// the window when they moved), the caret's cells where it was and where it is, the rows
// whose bytes became selected or stopped being, and the rows of changed marks and bookmarks.
#include <cstdint>
#include <functional>

class THexEditView;
struct THexCursorState;
struct THexViewChange;

class THexViewUpdates {
 public:
  struct TActions {
    // The grid changed shape or look: metrics, scroll range, then a full repaint.
    std::function<void()> Relayout;
    // Everything shows anew (caret, selection, marks).
    std::function<void()> RepaintAll;
    // Bytes First .. Last changed in place; Last -1: from First to the end of the data.
    std::function<void(int64_t First, int64_t Last)> RepaintBytes;
    // The caret's cells where it stands in Where: its row (gutter, both fields) and its
    // ruler cell.
    std::function<void(const THexCursorState& Where)> RepaintCaret;
    // The caret or the selection changed.
    std::function<void()> CursorChanged;
  };

  THexViewUpdates(THexEditView& View, TActions Actions);
  ~THexViewUpdates();
  THexViewUpdates(const THexViewUpdates&) = delete;
  THexViewUpdates& operator=(const THexViewUpdates&) = delete;

  void Handle(const THexViewChange& Change) const;

 private:
  void RepaintParts(const THexViewChange& Change) const;

  THexEditView& FView;
  TActions FActions;
};
