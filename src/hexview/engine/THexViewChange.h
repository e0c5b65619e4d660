#pragma once
// What one operation on a document changed, as far as a view of it cares. Each view of the
// document reports one record per outermost operation through THexEditView::OnViewChange: an
// operation started inside another one (or inside a handler the operation runs) is folded
// into the outer record. An operation that changed nothing a view shows reports nothing.
//
// The bytes are described as one replaced run, as text editors report their contents:
// before the operation the document held Removed bytes at From, now it holds Added bytes
// there. Every byte before From is untouched; every byte after the run is the same byte as
// before, moved by Added - Removed. An overwrite in place has Removed == Added. From is -1
// (and both counts 0) when no byte changed.
//
// The caret and selection are given as they stood when the operation began and as they stand
// now, so a view repaints the cells they left and the cells they reached. Old positions are
// those of the document before the operation: any that lies after From may have moved with
// the bytes, and the bytes' run covers it.
#include <cstdint>
#include <vector>

#include "hexview/engine/THexCursor.h"

struct THexViewChange {
  int64_t From = -1;
  int64_t Removed = 0;
  int64_t Added = 0;
  // The grid changed shape or look: row or column count, bytes per row, units, column
  // widths, offsets and gutter, ruler, translation, Unicode mode, nibble order, masking.
  // A view recomputes its metrics and scroll range and repaints everything.
  bool LayoutChanged = false;
  // The caret (position, field, nibble or its insert/overwrite shape) or the selection.
  bool CursorChanged = false;
  // The changed-byte marks or the bookmarks.
  bool MarksChanged = false;
  // Caret and selection before and after the operation (equal unless CursorChanged).
  THexCursorState CursorBefore;
  THexCursorState CursorAfter;
  // The bytes [MarksFrom, MarksEnd) whose changed marks may show differently now; -1 (both)
  // when no changed mark did.
  int64_t MarksFrom = -1;
  int64_t MarksEnd = -1;
  // The positions of the bookmarks that were set, cleared or moved: where each stood and
  // where it stands now (an unset end is left out).
  std::vector<int64_t> BookmarksAt;

  // Bytes First .. Last (inclusive).
  struct TSpan {
    int64_t First = 0;
    int64_t Last = 0;
    bool operator==(const TSpan&) const = default;
  };

  bool DataChanged() const { return From >= 0; }
  // The bytes whose look as selected or not differs between CursorBefore and CursorAfter:
  // none, one or two spans. The last selected byte looks different from the others (the
  // selection stops at its character), so an end that moved repaints its old byte too.
  std::vector<TSpan> SelectionSpans() const;
  bool Empty() const { return !DataChanged() && !LayoutChanged && !CursorChanged && !MarksChanged; }
  // Adds a replacement of Removed bytes at From by Added bytes, made after the ones this
  // record already holds (positions are those of the document between the two). Nothing
  // for a run that neither removes nor adds a byte.
  void AddBytes(int64_t At, int64_t RemovedCount, int64_t AddedCount);
  bool operator==(const THexViewChange&) const = default;
};
