#pragma once
// The model of Modified that the random journal runs check the document against: where the
// document was last marked saved, counted in recorded edits from the start of the run. The
// document is unmodified exactly when the journal stands there. Marking it modified by hand
// loses the point, and so does an edit made while the point lies in the redo steps that edit
// drops.
#include <cstddef>
#include <optional>

namespace hexview_model {

struct TSavePoint {
  std::optional<size_t> At = 0;
  size_t Pos = 0;

  bool Modified() const { return Modified(Pos); }
  bool Modified(size_t Position) const { return !At || *At != Position; }
  void SetModified(bool Value) {
    if (Value)
      At.reset();
    else
      At = Pos;
  }
  void Recorded() {
    if (At && *At > Pos) At.reset();
    ++Pos;
  }
  void Undone() { --Pos; }
  void Redone() { ++Pos; }
  // A load, or a save that starts a new journal.
  void Restart() { *this = TSavePoint(); }
};

}  // namespace hexview_model
