// The document's typed notifications: modified, undo and redo availability and the
// selection's range, each told once when it changed, at the end of the operation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hexview/DocumentTestSupport.h"
#include "hexview/engine/THexEditView.h"

namespace {

using hexview_test::Load;
using hexview_test::TBytes;

// Differs from the zeros the rig loads, so writing it changes the content.
const uint8_t Byte[] = {0xEE};

// 32 bytes, unmodified, nothing to undo, what the notifications say written down.
struct TNotifyRig {
  THexViewedDocument Doc;
  // One entry per notification in order of arrival, so a comparison checks order and repeats as
  // well as content.
  std::vector<std::string> Told;

  // The handlers are attached last, so nothing told while the document is prepared gets recorded.
  // They capture this: a rig must stay where it was built, not be copied or moved.
  TNotifyRig() {
    Load(Doc, TBytes(32, 0));
    Doc.ResetUndo();
    Doc.SetModified(false);
    Doc.ResetSelection();
    // The state as it is now counts as told.
    Doc.SetCaret(1, false);
    Doc.SetCaret(0, false);
    Doc.OnModifiedChanged = [this](bool Modified) { Told.push_back(Modified ? "modified" : "unmodified"); };
    Doc.OnUndoAvailabilityChanged = [this](bool CanUndo, bool CanRedo) {
      Told.push_back(std::string(CanUndo ? "undo" : "no undo") + (CanRedo ? ", redo" : ", no redo"));
    };
    Doc.OnSelectionRangeChanged = [this](int64_t First, int64_t Last) {
      Told.push_back("selection " + std::to_string(First) + ".." + std::to_string(Last));
    };
  }
};

}  // namespace

TEST(DocumentNotify, EachStateIsToldOnceWhenItChanged) {
  using TStep = std::function<void(THexViewedDocument&)>;
  const auto typed = [](THexViewedDocument& d) { d.ChangeBytes(3, Byte, 1); };
  const struct {
    const char* Name;
    // Left empty where the fresh rig is already the starting state.
    TStep Setup;
    TStep Operation;
    // Everything Operation alone may tell; an empty list demands silence.
    std::vector<std::string> Want;
  } cases[] = {
      {"an edit", {}, typed, {"modified", "undo, no redo"}},
      {"a second edit", typed, [](THexViewedDocument& d) { d.ChangeBytes(4, Byte, 1); }, {}},
      {"undo of the only edit",
       typed,
       [](THexViewedDocument& d) { d.Undo(); },
       {"unmodified", "no undo, redo"}},
      {"redo",
       [&](THexViewedDocument& d) {
         typed(d);
         d.Undo();
       },
       [](THexViewedDocument& d) { d.Redo(); },
       {"modified", "undo, no redo"}},
      // Grouped: the first edit's changes are told with the second's, once.
      {"two edits as one operation",
       {},
       [](THexViewedDocument& d) {
         // Needs its name: an unnamed temporary would end at once, before the edits. This one ends
         // as the lambda returns, so its notifications arrive before the comparison.
         const THexDocument::TOperation gesture(d);
         d.ChangeBytes(3, Byte, 1);
         d.ChangeBytes(9, Byte, 1);
       },
       {"modified", "undo, no redo"}},
      {"an edit undone within one operation",
       {},
       [](THexViewedDocument& d) {
         // Only the net change counts: modified goes false, true, false and is not told, while
         // undo and redo go from neither to redo alone, which is told once.
         const THexDocument::TOperation gesture(d);
         d.ChangeBytes(3, Byte, 1);
         d.Undo();
       },
       {"no undo, redo"}},
      {"a selection", {}, [](THexViewedDocument& d) { d.SelectRange(2, 4); }, {"selection 2..4"}},
      {"the same selection again",
       [](THexViewedDocument& d) { d.SelectRange(2, 4); },
       [](THexViewedDocument& d) { d.SelectRange(2, 4); },
       {}},
      {"a selection dropped",
       [](THexViewedDocument& d) { d.SelectRange(2, 4); },
       [](THexViewedDocument& d) { d.ResetSelection(); },
       {"selection -1..-1"}},
      {"a caret move", {}, [](THexViewedDocument& d) { d.SetCaret(7, true); }, {}},
      {"marked unmodified", typed, [](THexViewedDocument& d) { d.SetModified(false); }, {"unmodified"}},
  };
  for (const auto& c : cases) {
    TNotifyRig rig;
    // Calling an empty std::function would throw std::bad_function_call.
    if (c.Setup) c.Setup(rig.Doc);
    // Drops what Setup told. For "a second edit" the first one's "modified" and "undo, no redo" go
    // here, leaving the second nothing new to tell.
    rig.Told.clear();
    c.Operation(rig.Doc);
    EXPECT_EQ(rig.Told, c.Want) << c.Name;
  }
}
