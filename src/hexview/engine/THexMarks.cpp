#include "hexview/engine/THexMarks.h"

#include <algorithm>

#include "hexview/engine/EHexEditor.h"

namespace {

void CheckIndex(int Index) {
  if (Index < 0 || Index >= HexBookmarkCount) throw EHexEditor("Invalid bookmark index");
}

}  // namespace

void THexMarks::SetChanged(int Pos, bool Value) {
  if (Pos < 0) return;
  const auto p = static_cast<size_t>(Pos);
  if (p >= FChanges.size()) {
    if (!Value) return;
    FChanges.resize(p + 1, false);
  }
  if (FChanges[p] == Value) return;
  FChanges[p] = Value;
  ++FRevision;
  TrimChanges();
}

void THexMarks::ClearChanges() {
  if (FChanges.empty()) return;
  FChanges.clear();
  ++FRevision;
}

void THexMarks::Truncate(int Pos) {
  if (Pos <= 0) {
    ClearChanges();
  } else if (static_cast<size_t>(Pos) < FChanges.size()) {
    FChanges.resize(static_cast<size_t>(Pos));
    ++FRevision;
    TrimChanges();
  }
}

void THexMarks::TrimChanges() {
  // The set ends at its last mark, so "any mark after here" is a size comparison and the
  // undo journal only saves marks that exist.
  while (!FChanges.empty() && !FChanges.back()) FChanges.pop_back();
}

THexMarks::TTail THexMarks::TailFrom(int From) const {
  TTail tail{From, {}};
  for (size_t i = static_cast<size_t>(std::max(0, From)); i < FChanges.size(); ++i)
    if (FChanges[i]) tail.Marked.push_back(static_cast<int>(i));
  return tail;
}

void THexMarks::RestoreTail(const TTail& Tail) {
  Truncate(Tail.From);
  for (int p : Tail.Marked) SetChanged(p, true);
}

const THexBookmark& THexMarks::Bookmark(int Index) const {
  CheckIndex(Index);
  return FBookmarks[static_cast<size_t>(Index)];
}

void THexMarks::SetBookmarks(const THexBookmarks& Value) {
  if (FBookmarks == Value) return;
  FBookmarks = Value;
  ++FRevision;
}

void THexMarks::ToggleBookmark(int Index, int64_t Pos, bool InCharField) {
  CheckIndex(Index);
  THexBookmark& b = FBookmarks[static_cast<size_t>(Index)];
  b = b == THexBookmark{Pos, InCharField} ? THexBookmark{} : THexBookmark{Pos, InCharField};
  ++FRevision;
}

bool THexMarks::Shift(int64_t FromPos, int64_t Delta, int64_t SizeAfter, bool EndAllowed) {
  if (FromPos < 0) return false;
  const THexBookmarks was = FBookmarks;
  bool any = false;
  for (THexBookmark& b : FBookmarks) {
    if (b.Position < 0) continue;
    int64_t moved = b.Position;
    if (b.Position >= FromPos) {
      moved += Delta;
      any = true;
    }
    if (moved < 0 || moved > SizeAfter || (moved == SizeAfter && !EndAllowed)) {
      b = THexBookmark{};
      any = true;
    } else {
      b.Position = moved;
    }
  }
  if (!(FBookmarks == was)) ++FRevision;
  return any;
}
