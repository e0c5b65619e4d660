// Where "paste as" puts the bytes of pasted text: insert and overwrite mode, the selection,
// the size lock, the read-only view and whole units, each paste one undo step.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "hexview/DocumentTestSupport.h"
#include "hexview/engine/HexCodePaste.h"
#include "hexview/engine/THexEditView.h"

namespace {

using hexview_test::Bytes;
using hexview_test::Load;
using hexview_test::TBytes;
using O = THexCodePasteOutcome;

TBytes B(std::string_view Text) {
  return {Text.begin(), Text.end()};
}

// Both ends are inclusive and may be reversed: {3, 2} selects bytes 2 and 3, and an overwriting
// paste then starts at 2.
struct TSelection {
  int First, Last;
};

// One paste: the document and its modes, the pasted bytes and what must come of it. SelectedAfter
// stays at -1 for refused pastes, where the selection is not compared.
struct TCase {
  const char* Name;
  std::string Data;
  int Caret;
  std::optional<TSelection> Selected;
  bool Insert, SizeLocked, ReadOnly, Unicode;
  std::string Pasted;
  O Outcome;
  std::string After;  // the data after the paste
  TSelection SelectedAfter{-1, -1};
};

// Insert mode replaces a selection, while overwrite mode takes only its lower end as the start and
// writes as many bytes as were pasted. Under the size lock a paste must fit completely: from caret
// 2 in four bytes, two bytes fit (2 + 2 = 4), but three are refused as a whole instead of being
// cut.
TEST(CodePaste, BytesGoWhereTheModeSays) {
  const TCase cases[] = {
      {"insert at the caret", "ABCD", 1, {}, true, false, false, false, "xy", O::Pasted, "AxyBCD", {1, 2}},
      {"insert at the end", "ABCD", 4, {}, true, false, false, false, "xy", O::Pasted, "ABCDxy", {4, 5}},
      {"insert over a selection",
       "ABCD",
       2,
       TSelection{1, 2},
       true,
       false,
       false,
       false,
       "xyz",
       O::Pasted,
       "AxyzD",
       {1, 3}},
      {"insert into nothing", "", 0, {}, true, false, false, false, "xy", O::Pasted, "xy", {0, 1}},
      {"overwrite at the caret", "ABCD", 1, {}, false, false, false, false, "xy", O::Pasted, "AxyD", {1, 2}},
      {"overwrite from the selection",
       "ABCD",
       3,
       TSelection{3, 2},
       false,
       false,
       false,
       false,
       "xyz",
       O::Pasted,
       "ABxyz",
       {2, 4}},
      {"overwrite past the end grows",
       "ABCD",
       3,
       {},
       false,
       false,
       false,
       false,
       "xyz",
       O::Pasted,
       "ABCxyz",
       {3, 5}},
      {"overwrite under the size lock",
       "ABCD",
       1,
       {},
       false,
       true,
       false,
       false,
       "xyz",
       O::Pasted,
       "Axyz",
       {1, 3}},
      {"overwrite to the very end under the lock",
       "ABCD",
       2,
       {},
       false,
       true,
       false,
       false,
       "xy",
       O::Pasted,
       "ABxy",
       {2, 3}},
      {"past the end under the lock", "ABCD", 2, {}, false, true, false, false, "xyz", O::PastTheEnd, "ABCD"},
      {"read-only", "ABCD", 1, {}, true, false, true, false, "xy", O::ReadOnly, "ABCD"},
      {"nothing to paste", "ABCD", 1, {}, true, false, false, false, "", O::Nothing, "ABCD"},
      {"half a unit", "ABCD", 2, {}, true, false, false, true, "xyz", O::PartUnit, "ABCD"},
      {"whole units from the unit's first byte",
       "ABCD",
       3,
       {},
       true,
       false,
       false,
       true,
       "xy",
       O::Pasted,
       "ABxyCD",
       {2, 3}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    THexViewedDocument doc;
    Load(doc, B(c.Data));
    // Two-byte characters make the unit 2, so a caret at 3 belongs to the unit that starts at 2
    // and the paste goes in there.
    if (c.Unicode) doc.SetUnicodeChars(true);
    // Set before the caret, because the case with caret 4 in four bytes needs a position past the
    // last byte, which belongs to insert mode.
    doc.SetInsertMode(c.Insert);
    doc.SetCaret(c.Caret, false);
    if (c.Selected) doc.SelectRange(c.Selected->First, c.Selected->Last);
    // The locks come last, after the mode, caret and selection are in place. Either one makes
    // InsertMode() false even when insert mode was chosen, as the assertion below confirms.
    doc.SetNoSizeChange(c.SizeLocked);
    doc.SetReadOnlyView(c.ReadOnly);
    ASSERT_EQ(doc.InsertMode(), c.Insert && !c.SizeLocked && !c.ReadOnly);

    EXPECT_EQ(PasteCodeBytes(doc, B(c.Pasted), "Paste as code"), c.Outcome);
    EXPECT_EQ(Bytes(doc), B(c.After));
    // A refused paste must leave no trace: no undo record and no modified flag.
    if (c.Outcome != O::Pasted) {
      EXPECT_FALSE(doc.CanUndo());
      EXPECT_FALSE(doc.Modified());
      continue;
    }
    // The pasted bytes end up selected, so "xyz" pasted at 1 gives 1 to 3.
    EXPECT_EQ(doc.SelFirst(), c.SelectedAfter.First);
    EXPECT_EQ(doc.SelLast(), c.SelectedAfter.Last);
    // One undo step gives the data back.
    EXPECT_EQ(doc.UndoDescription(), "Paste as code");
    doc.Undo();
    EXPECT_EQ(Bytes(doc), B(c.Data));
    // Nothing more to undo shows that the paste was a single step, even where it both overwrote
    // bytes and made the data longer.
    EXPECT_FALSE(doc.CanUndo());
  }
}

}  // namespace
