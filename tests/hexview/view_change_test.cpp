// What the document tells its view: one record per outermost operation, saying which bytes
// were replaced and whether layout, cursor or marks changed.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "hexview/DocumentTestSupport.h"
#include "hexview/InputTestSupport.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexViewChange.h"

// Checks the THexViewChange records that a THexViewedDocument sends through OnViewChange, by
// running one operation per table row and comparing what arrived with what the row expects. The
// callback is installed after the fixture and the row's setup, so only the operation itself is
// recorded. Flags cuts a record down to its byte run and three flags, the form that Change and
// NoBytes build. Two tests use no document and call AddBytes and SelectionSpans on a bare record.
// PrintTo stays outside the anonymous namespace so that gtest's lookup by argument type can find
// it, and it prints the same fields that Flags keeps.
void PrintTo(const THexViewChange& C, std::ostream* Out) {
  *Out << "{From " << C.From << ", Removed " << C.Removed << ", Added " << C.Added
       << (C.LayoutChanged ? ", layout" : "") << (C.CursorChanged ? ", cursor" : "")
       << (C.MarksChanged ? ", marks" : "") << "}";
}

namespace {

using hexview_test::Load;
using hexview_test::TBytes;

constexpr bool L = true, C = true, M = true;

// Fields not set here keep their defaults, so a document's record has to go through Flags before
// it is compared with this.
THexViewChange Change(int From, int Removed, int Added, bool Layout = false, bool Cursor = false,
                      bool Marks = false) {
  THexViewChange change;
  change.From = From;
  change.Removed = Removed;
  change.Added = Added;
  change.LayoutChanged = Layout;
  change.CursorChanged = Cursor;
  change.MarksChanged = Marks;
  return change;
}
// The bytes' run and what changed, without where caret, selection and marks went.
THexViewChange Flags(const THexViewChange& Full) {
  return Change(static_cast<int>(Full.From), static_cast<int>(Full.Removed), static_cast<int>(Full.Added),
                Full.LayoutChanged, Full.CursorChanged, Full.MarksChanged);
}
// From -1 with both counts 0 stands for "no bytes replaced", the same values a record has after
// AddBytes(3, 0, 0).
THexViewChange NoBytes(bool Layout, bool Cursor, bool Marks) {
  return Change(-1, 0, 0, Layout, Cursor, Marks);
}

// 32 bytes 0..31 in two rows of 16, caret on the first hex cell, nothing selected.
void Fixture(THexViewedDocument& Doc) {
  TBytes data(32);
  // Each byte holds its own offset, which lets a case write the value already there: "\x03" at
  // position 3 must report nothing.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
  Load(Doc, data);
}

// All four values lie above 31, so writing one over a fixture byte is a real change and leaves a
// mark.
const uint8_t Four[] = {0xA1, 0xA2, 0xA3, 0xA4};

}  // namespace

TEST(ViewChange, OneRecordPerOperation) {
  using TStep = std::function<void(THexViewedDocument&)>;
  // The fixture fills two rows of 16 exactly, so one extra byte already changes the layout.
  // InsertNibble at 3 rewrites bytes 3..31, 29 of them, as 30: the size becomes 33, hence 29, 30
  // and L. DeleteNibble at 30 rewrites the last two bytes as two, so the size and layout stay.
  // Deleting at caret 5 leaves 31 bytes, still two rows, and the caret does not move, so no flag
  // is set.
  const struct {
    const char* Name;
    TStep Setup;
    TStep Operation;
    std::vector<THexViewChange> Want;  // empty: the operation reports nothing
  } cases[] = {
      {"caret move", {}, [](THexViewedDocument& d) { d.SetCaret(5, false); }, {NoBytes(false, C, false)}},
      {"caret to where it is", {}, [](THexViewedDocument& d) { d.SetCaret(0, false); }, {}},
      {"other field", {}, [](THexViewedDocument& d) { d.SetInCharField(true); }, {NoBytes(false, C, false)}},
      {"selection", {}, [](THexViewedDocument& d) { d.SelectRange(2, 4); }, {NoBytes(false, C, false)}},
      {"typing over a byte",
       {},
       [](THexViewedDocument& d) { d.ChangeBytes(3, Four, 1); },
       {Change(3, 1, 1, false, false, M)}},
      {"typing the same value", {}, [](THexViewedDocument& d) { d.ChangeBytes(3, "\x03", 1); }, {}},
      {"insertion that adds a row",
       {},
       [](THexViewedDocument& d) { d.InsertBuffer(Four, 4, 16); },
       {Change(16, 0, 4, L, C)}},
      {"removal within the rows",
       [](THexViewedDocument& d) { d.SetCaret(5, false); },
       [](THexViewedDocument& d) { d.DeleteSelection(); },
       {Change(5, 1, 0)}},
      {"replacement in place",
       {},
       [](THexViewedDocument& d) { d.ReplaceRange(Four, 2, 3, 1, false); },
       {Change(2, 3, 1)}},
      {"selection replaced: removal and insertion as one run",
       [](THexViewedDocument& d) { d.SelectRange(4, 7); },
       [](THexViewedDocument& d) { d.ReplaceSelection(Four, 2); },
       {Change(4, 4, 2, false, C)}},
      {"append", {}, [](THexViewedDocument& d) { d.AppendBuffer(Four, 2); }, {Change(32, 0, 2, L, C)}},
      {"nibble insertion",
       {},
       [](THexViewedDocument& d) { d.InsertNibble(3, true); },
       {Change(3, 29, 30, L)}},
      {"nibble removal", {}, [](THexViewedDocument& d) { d.DeleteNibble(30, false); }, {Change(30, 2, 2)}},
      {"conversion",
       {},
       [](THexViewedDocument& d) { d.TranslateRange(0, 3, tkAsIs, tkBCD); },
       {Change(0, 4, 4)}},
      {"undo of an insertion",
       [](THexViewedDocument& d) { d.InsertBuffer(Four, 4, 16); },
       [](THexViewedDocument& d) { d.Undo(); },
       {Change(16, 4, 0, L, C)}},
      {"redo of an insertion",
       [](THexViewedDocument& d) {
         // Inserting and undoing before the callback is set leaves a redo waiting. Its record must
         // equal that of the first insertion (16, 0, 4), the mirror of the undo's (16, 4, 0).
         d.InsertBuffer(Four, 4, 16);
         d.Undo();
       },
       [](THexViewedDocument& d) { d.Redo(); },
       {Change(16, 0, 4, L, C)}},
      {"undo of a group",
       [](THexViewedDocument& d) {
         // Two separate one-byte edits. Undone together they give one run from 1 to 9, nine bytes,
         // although 2..8 keep their values.
         d.ChangeBytes(1, Four, 1);
         d.ChangeBytes(9, Four, 1);
         // Binds the two records above, so that a single Undo takes both back.
         d.RecordUndoGroup(2);
       },
       [](THexViewedDocument& d) { d.Undo(); },
       {Change(1, 9, 9, false, false, M)}},
      {"insert mode on, with marks",
       [](THexViewedDocument& d) { d.ChangeBytes(3, Four, 1); },
       [](THexViewedDocument& d) { d.SetInsertMode(true); },
       {NoBytes(L, C, M)}},
      {"bytes per row", {}, [](THexViewedDocument& d) { d.SetBytesPerRow(8); }, {NoBytes(L, false, false)}},
      {"translation", {}, [](THexViewedDocument& d) { d.SetTranslation(tkMac); }, {NoBytes(L, false, false)}},
      {"bookmark",
       {},
       [](THexViewedDocument& d) { d.ToggleBookmark(0, 5, false); },
       {NoBytes(false, false, M)}},
      {"going to a bookmark",
       [](THexViewedDocument& d) { d.ToggleBookmark(0, 20, true); },
       [](THexViewedDocument& d) { d.GotoBookmark(0); },
       {NoBytes(false, C, false)}},
      {"marks cleared",
       [](THexViewedDocument& d) { d.ChangeBytes(3, Four, 1); },
       [](THexViewedDocument& d) { d.ClearChangedMarks(); },
       {NoBytes(false, false, M)}},
      {"a layout setter of the document",
       {},
       [](THexViewedDocument& d) { d.SetShowRuler(true); },
       {NoBytes(L, false, false)}},
      {"the same value again",
       [](THexViewedDocument& d) { d.SetShowRuler(true); },
       [](THexViewedDocument& d) { d.SetShowRuler(true); },
       {}},
      {"new document", {}, [](THexViewedDocument& d) { d.NewDocument(); }, {Change(0, 32, 0, L)}},
      {"load",
       {},
       [](THexViewedDocument& d) {
         // Three bytes replace 32 in one record (0, 32, 3); the emptying and the filling must not
         // be reported separately.
         std::istringstream in("abc");
         d.LoadFromStream(in);
       },
       {Change(0, 32, 3, L)}},
      {"an edit (adding a row) its OnChange handler follows with a caret move",
       [](THexViewedDocument& d) { d.OnChange = [&d] { d.SetCaret(d.DataSize() - 1, true); }; },
       [](THexViewedDocument& d) { d.InsertBuffer(Four, 1, 0, false); },
       {Change(0, 0, 1, L, C)}},
  };
  for (const auto& c : cases) {
    // A new document per row keeps undo records, marks, bookmarks and handlers from reaching the
    // next row.
    THexViewedDocument doc;
    Fixture(doc);
    // A row with {} holds an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (c.Setup) c.Setup(doc);
    std::vector<THexViewChange> got;
    // Inside the lambda, Change is the received record and hides the builder of the same name.
    doc.OnViewChange = [&](const THexViewChange& Change) { got.push_back(Flags(Change)); };
    c.Operation(doc);
    // Comparing whole vectors checks the number of records too: an operation split into two fails
    // even if both are right. In the OnChange row the insertion is told not to move the caret, so
    // C comes from the handler's SetCaret, which must join the same record.
    EXPECT_EQ(got, c.Want) << c.Name;
  }
}

TEST(ViewChange, FailedOperationsReportWhatTheyChangedAndPassTheErrorOn) {
  THexViewedDocument doc;
  Fixture(doc);
  std::vector<THexViewChange> got;
  doc.OnViewChange = [&](const THexViewChange& Change) { got.push_back(Flags(Change)); };

  // Refused before anything changed: nothing to report.
  doc.SetNoSizeChange(true);
  // Drops whatever setting the size lock may have reported, so that the check below concerns the
  // refused deletion alone.
  got.clear();
  EXPECT_THROW(doc.DeleteSelection(), EHexEditor);
  EXPECT_TRUE(got.empty());
  // The list is not cleared again, so the count of one expected below also requires that releasing
  // the lock reports nothing.
  doc.SetNoSizeChange(false);

  // A cancelled load has emptied the document by the time it fails.
  doc.OnProgress = [](THexProgressKind, const std::string&, int, bool& Cancel) { Cancel = true; };
  std::istringstream in(std::string(100, 'x'));
  EXPECT_THROW(doc.LoadFromStream(in), EHexEditor);
  // Has to be an ASSERT, since the next line reads got[0].
  ASSERT_EQ(got.size(), 1u);
  // The 32 old bytes are gone and none of the 100 new ones arrived, so Added is 0.
  EXPECT_EQ(got[0], Change(0, 32, 0, L));
}

TEST(ViewChange, RunsMergeIntoTheSpanTheyTouch) {
  const struct {
    // Each From counts in the document as the runs before it left it, not in the original one.
    std::vector<std::array<int, 3>> Runs;  // From, Removed, Added, in order
    THexViewChange Want;
  } cases[] = {
      {{{5, 1, 0}}, Change(5, 1, 0)},
      {{{4, 4, 0}, {4, 0, 2}}, Change(4, 4, 2)},
      {{{10, 2, 5}, {2, 1, 0}}, Change(2, 10, 12)},  // the second lies before the first
      {{{2, 1, 0}, {10, 2, 5}}, Change(2, 11, 13)},  // the second lies after the first
      {{{3, 2, 2}, {4, 0, 3}}, Change(3, 2, 5)},     // the second inside the first
      {{{3, 0, 0}}, Change(-1, 0, 0)},               // nothing removed or added
  };
  for (const auto& c : cases) {
    THexViewChange change;
    // For {2, 1, 0} then {10, 2, 5}, the first run shortens the document by one, so the second's
    // 10..11 were originally 11..12. The merged run covers original bytes 2..12, 11 removed, and
    // new bytes 2..14, 13 added. In the opposite order the second run lies before the first and
    // shifts nothing in it: original 2..11 gives 10 removed, and 13 current bytes less the one
    // removed give 12 added.
    for (const auto& r : c.Runs) change.AddBytes(r[0], r[1], r[2]);
    EXPECT_EQ(change, c.Want);
  }
}

TEST(ViewChange, EachInputEventIsOneRecord) {
  using hexview_test::TInputRig;
  using TEvent = std::function<void(TInputRig&)>;
  // Overtyping at 5 replaces one byte and marks it (5, 1, 1 with M), while insert mode adds one
  // and marks nothing (5, 0, 1). Backspace takes the byte before the caret, so its run starts at
  // 4.
  const struct {
    const char* Name;
    TEvent Setup;
    TEvent Event;
    THexViewChange Want;
  } cases[] = {
      // The write, the mark and the step right.
      {"hex digit", {}, [](TInputRig& r) { r.Input.KeyPress(u'a'); }, Change(5, 1, 1, false, C, M)},
      {"character", [](TInputRig& r) { r.Doc.SetCaret(5, true); },
       [](TInputRig& r) { r.Input.KeyPress(u'x'); }, Change(5, 1, 1, false, C, M)},
      {"hex digit, insert mode", [](TInputRig& r) { r.Doc.SetInsertMode(true); },
       [](TInputRig& r) { r.Input.KeyPress(u'a'); }, Change(5, 0, 1, false, C)},
      {"Backspace, insert mode", [](TInputRig& r) { r.Doc.SetInsertMode(true); },
       [](TInputRig& r) { r.Input.KeyDown(hkBackspace, 0); }, Change(4, 1, 0, false, C)},
      {"undo of a digit", [](TInputRig& r) { r.Input.KeyPress(u'a'); },
       [](TInputRig& r) { r.Input.KeyDown(hkZ, ssCtrl); }, Change(5, 1, 1, false, C, M)},
      {"a plain key drops the selection", [](TInputRig& r) { r.Doc.SelectRange(5, 7); },
       [](TInputRig& r) { r.Input.KeyDown(hkOther, 0); }, NoBytes(false, C, false)},
  };
  for (const auto& c : cases) {
    TInputRig rig(40);
    rig.Input.SetEditorKeys(true);
    // Set before Setup, so that a row can still move the caret to the character field or select.
    rig.Doc.SetCaret(5, false);
    if (c.Setup) c.Setup(rig);
    std::vector<THexViewChange> got;
    rig.Doc.OnViewChange = [&](const THexViewChange& Change) { got.push_back(Flags(Change)); };
    c.Event(rig);
    // Exactly one record is required, so the write, the mark and the caret step of one key may not
    // arrive apart.
    EXPECT_EQ(got, std::vector<THexViewChange>{c.Want}) << c.Name;
  }
}

TEST(ViewChange, MarksTellWhichBytesAndBookmarksTheyTouched) {
  using TStep = std::function<void(THexViewedDocument&)>;
  // One mark on each side of 10: the replacement there must keep the mark at 3 and drop the one at
  // 20.
  const auto markTwo = [](THexViewedDocument& d) {
    d.ChangeBytes(3, Four, 1);
    d.ChangeBytes(20, Four, 1);
  };
  const struct {
    const char* Name;
    TStep Setup;
    TStep Operation;
    // A half-open range, -1 and -1 when no changed mark was touched. A mark on byte 3 alone gives
    // 3 and 4; the last mark at 20 gives an end of 21.
    int64_t MarksFrom, MarksEnd;
    // A moved bookmark appears at both its old and its new place, since both need repainting: four
    // bytes inserted at 2 move 20 to 24.
    std::vector<int64_t> BookmarksAt;
  } cases[] = {
      {"a typed byte", {}, [](THexViewedDocument& d) { d.ChangeBytes(3, Four, 1); }, 3, 4, {}},
      // The marks after the replaced bytes are gone as well.
      {"an edit in place drops the marks after it",
       markTwo,
       [](THexViewedDocument& d) { d.ReplaceRange(Four, 10, 2, 2, false); },
       10,
       21,
       {}},
      {"all marks cleared", markTwo, [](THexViewedDocument& d) { d.ClearChangedMarks(); }, 0, 21, {}},
      {"a bookmark set beside marks",
       markTwo,
       [](THexViewedDocument& d) { d.ToggleBookmark(1, 5, false); },
       -1,
       -1,
       {5}},
      {"a bookmark moved by an insertion before it",
       [](THexViewedDocument& d) { d.ToggleBookmark(0, 20, false); },
       [](THexViewedDocument& d) { d.InsertBuffer(Four, 4, 2, false); },
       -1,
       -1,
       {20, 24}},
  };
  for (const auto& c : cases) {
    THexViewedDocument doc;
    Fixture(doc);
    if (c.Setup) c.Setup(doc);
    std::vector<THexViewChange> got;
    // Keeps the full record, because Flags would drop the mark range and the bookmark positions
    // checked below.
    doc.OnViewChange = [&](const THexViewChange& Change) { got.push_back(Change); };
    c.Operation(doc);
    ASSERT_EQ(got.size(), 1u) << c.Name;
    // Bookmarks count as marks here: the flag is set even where the range stays at -1.
    EXPECT_TRUE(got[0].MarksChanged) << c.Name;
    EXPECT_EQ(got[0].MarksFrom, c.MarksFrom) << c.Name;
    EXPECT_EQ(got[0].MarksEnd, c.MarksEnd) << c.Name;
    EXPECT_EQ(got[0].BookmarksAt, c.BookmarksAt) << c.Name;
  }
}

TEST(ViewChange, SelectionSpansAreTheBytesWhoseLookChanged) {
  using TSpan = THexViewChange::TSpan;
  const struct {
    std::array<int, 2> Before, After;  // first, last; -1 for none
    // Both ends are inclusive, unlike the mark range above. Going from 4..9 to 6..11, bytes 4 and
    // 5 leave the selection, 10 and 11 join it, and 9 stays selected but is no longer its last
    // byte, which gives 4..5 and 9..11. The first byte has no such special look: from 4..9 to 2..9
    // only 2..3 are listed.
    std::vector<TSpan> Want;
  } cases[] = {
      {{-1, -1}, {-1, -1}, {}},
      {{-1, -1}, {4, 9}, {{4, 9}}},
      {{4, 9}, {-1, -1}, {{4, 9}}},
      {{4, 9}, {4, 9}, {}},
      // The old last byte showed the end of the selection; now it is inside it.
      {{4, 9}, {4, 12}, {{9, 12}}},
      {{4, 12}, {4, 9}, {{9, 12}}},
      {{4, 9}, {2, 9}, {{2, 3}}},
      {{4, 9}, {6, 11}, {{4, 5}, {9, 11}}},
      {{4, 9}, {20, 22}, {{4, 9}, {20, 22}}},
  };
  for (const auto& c : cases) {
    THexViewChange change;
    change.CursorBefore.SelFirst = c.Before[0];
    change.CursorBefore.SelLast = c.Before[1];
    change.CursorAfter.SelFirst = c.After[0];
    change.CursorAfter.SelLast = c.After[1];
    const std::vector<TSpan> got = change.SelectionSpans();
    // Stops on a different count, as the loop indexes both lists with the same i.
    ASSERT_EQ(got.size(), c.Want.size()) << c.Before[0] << ".." << c.Before[1] << " -> " << c.After[0];
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].First, c.Want[i].First);
      EXPECT_EQ(got[i].Last, c.Want[i].Last);
    }
  }
}
