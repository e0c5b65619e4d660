#pragma once
// The marks a document keeps beside its bytes: which bytes were overwritten since it was
// loaded or saved (the changed marks) and the ten bookmarks. A value: the document owns one,
// the undo journal keeps the parts an edit drops.
//
// The changed marks are a sorted set of disjoint runs [Start, End), so they cost memory by
// the number of runs the user made, whatever their positions: a mark at 5 GiB is one run.
// Neighbouring runs are joined, so equal sets compare equal. Positions are 64-bit and not
// checked against any document: the owner says how far a shift may go.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "hexview/engine/THexBookmark.h"

class THexMarks {
 public:
  // One run of marked bytes, [Start, End).
  struct TRange {
    int64_t Start = 0;
    int64_t End = 0;
    bool operator==(const TRange&) const = default;
  };
  // The changed marks at and after From, as the runs that carry them.
  struct TTail {
    int64_t From = 0;
    std::vector<TRange> Marked;
    bool operator==(const TTail&) const = default;
  };

  // ---- changed marks ----------------------------------------------------------------------
  // The mark of Pos; false outside the set.
  bool IsChanged(int64_t Pos) const;
  // Setting a mark joins it to the runs beside it; clearing one splits its run. Negative
  // positions are ignored.
  void SetChanged(int64_t Pos, bool Value);
  bool Empty() const { return FRuns.empty(); }
  // One past the last marked byte; 0 without marks.
  int64_t End() const { return FRuns.empty() ? 0 : FRuns.rbegin()->second; }
  size_t RunCount() const { return FRuns.size(); }
  // The runs at and after From, cut to start there, in order.
  std::vector<TRange> RangesFrom(int64_t From) const;
  void ClearChanges();
  // Drops the marks at and after Pos (every mark for Pos <= 0).
  void Truncate(int64_t Pos);
  TTail TailFrom(int64_t From) const { return TTail{From, RangesFrom(From)}; }
  // Truncate(Tail.From), then sets the marks the tail lists.
  void RestoreTail(const TTail& Tail);

  // ---- bookmarks --------------------------------------------------------------------------
  const THexBookmarks& Bookmarks() const { return FBookmarks; }
  // Index outside 0..9: "Invalid bookmark index".
  const THexBookmark& Bookmark(int Index) const;
  void SetBookmarks(const THexBookmarks& Value);
  // Clears the bookmark when it holds exactly (Pos, InCharField), else sets it to that.
  // Index outside 0..9: "Invalid bookmark index".
  void ToggleBookmark(int Index, int64_t Pos, bool InCharField);
  // Moves every bookmark at or after FromPos (>= 0) by Delta, then clears each that ends
  // outside 0 .. SizeAfter - 1, or at SizeAfter unless EndAllowed (the caret's insert-mode
  // cell). Returns whether a bookmark stood at or after FromPos or was cleared.
  bool Shift(int64_t FromPos, int64_t Delta, int64_t SizeAfter, bool EndAllowed);

  // Counts every change of the marks or bookmarks, for a view to compare.
  uint64_t Revision() const { return FRevision; }
  bool operator==(const THexMarks& Other) const {
    return FRuns == Other.FRuns && FBookmarks == Other.FBookmarks;
  }

 private:
  // Adds [Start, End), joining it with the runs it touches.
  void AddRun(int64_t Start, int64_t End);

  // Start -> End of each run; runs never touch or overlap.
  std::map<int64_t, int64_t> FRuns;
  THexBookmarks FBookmarks{};
  uint64_t FRevision = 0;
};
