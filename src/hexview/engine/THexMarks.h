#pragma once
// The marks a document keeps beside its bytes: which bytes were overwritten since it was
// loaded or saved (the changed marks) and the ten bookmarks. A value: the document owns one,
// the undo journal keeps the parts an edit drops.
//
// The mark set ends at its last mark, so it costs nothing past the last overwritten byte.
// Positions are not checked against any document: the owner says how far a shift may go.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hexview/engine/THexBookmark.h"

class THexMarks {
 public:
  // The changed marks at and after From, as the positions that carry one.
  struct TTail {
    int From = 0;
    std::vector<int> Marked;
    bool operator==(const TTail&) const = default;
  };

  // ---- changed marks ----------------------------------------------------------------------
  // The mark of Pos; false outside the set.
  bool IsChanged(int Pos) const {
    return Pos >= 0 && static_cast<size_t>(Pos) < FChanges.size() && FChanges[static_cast<size_t>(Pos)];
  }
  // Setting a mark grows the set as needed; clearing one beyond it does nothing. Negative
  // positions are ignored.
  void SetChanged(int Pos, bool Value);
  // Entry i is the mark of byte i.
  const std::vector<bool>& Changes() const { return FChanges; }
  void ClearChanges();
  // Drops the marks at and after Pos (every mark for Pos <= 0).
  void Truncate(int Pos);
  TTail TailFrom(int From) const;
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
    return FChanges == Other.FChanges && FBookmarks == Other.FBookmarks;
  }

 private:
  void TrimChanges();

  std::vector<bool> FChanges;
  THexBookmarks FBookmarks{};
  uint64_t FRevision = 0;
};
