// Views of one document: each keeps its own caret, selection and layout; an edit made in one
// moves the others' carets with the bytes and is reported by every view once; the typed
// notifications of bookmarks and layout are told once per operation.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "hexview/DocumentTestSupport.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexInput.h"
#include "hexview/engine/THexViewport.h"

namespace {

using hexview_test::Bytes;
using hexview_test::TBytes;

const uint8_t Four[] = {0xA0, 0xA1, 0xA2, 0xA3};

// A document of 64 bytes shown by two views: Edit, where the edits are made, and Other,
// whose caret stands on byte 20 with bytes 18..22 selected. What each view reports is
// written down.
struct TTwoViews {
  THexDocument Doc;
  THexEditView Edit{Doc};
  THexEditView Other{Doc};
  std::vector<THexViewChange> EditChanges, OtherChanges;

  TTwoViews() {
    Doc.NewDocument();
    Edit.AppendBuffer(TBytes(64, 0x11).data(), 64, false);
    Doc.ResetUndo();
    Edit.ResetSelection();
    Edit.SetCaret(0, false);
    Other.SetCaret(20, true);
    Other.SetSelection(18, 22, 18);
    Edit.OnViewChange = [this](const THexViewChange& Change) { EditChanges.push_back(Change); };
    Other.OnViewChange = [this](const THexViewChange& Change) { OtherChanges.push_back(Change); };
  }
};

TEST(EditViews, AnEditInOneViewMovesTheOthersCaretWithTheBytes) {
  const struct {
    const char* Name;
    std::function<void(THexEditView&)> Edit;
    // Other's caret and selection afterwards (-1, -1: none).
    int64_t Caret, SelFirst, SelLast;
    // The record Other reports: the replaced run.
    int64_t From, Removed, Added;
  } cases[] = {
      {"insert before", [](THexEditView& v) { v.InsertBuffer(Four, 4, 2); }, 24, 22, 26, 2, 0, 4},
      {"insert after", [](THexEditView& v) { v.InsertBuffer(Four, 4, 40); }, 20, 18, 22, 40, 0, 4},
      {"delete before",
       [](THexEditView& v) {
         v.SelectRange(4, 7);
         v.DeleteSelection();
       },
       16, 14, 18, 4, 4, 0},
      // The caret's byte went: the caret stands where the run was; so does the selection.
      {"delete around",
       [](THexEditView& v) {
         v.SelectRange(15, 30);
         v.DeleteSelection();
       },
       15, -1, -1, 15, 16, 0},
      {"overwrite in place", [](THexEditView& v) { v.ChangeBytes(20, Four, 2); }, 20, 18, 22, 20, 2, 2},
      {"overwrite over the caret", [](THexEditView& v) { v.ChangeBytes(19, Four, 2); }, 20, 18, 22, 19, 2, 2},
      // Eight bytes around the caret become two: the caret goes to where they were.
      {"shrinking replacement around", [](THexEditView& v) { v.ReplaceRange(Four, 16, 8, 2, false); }, 16, -1,
       -1, 16, 8, 2},
      // Past the new end: the caret stays inside the document.
      {"cut to the end",
       [](THexEditView& v) {
         v.SelectRange(10, 63);
         v.DeleteSelection();
       },
       9, -1, -1, 10, 54, 0},
      {"undo of an insert before",
       [](THexEditView& v) {
         v.InsertBuffer(Four, 4, 2);
         v.Undo();
       },
       20, 18, 22, 2, 0, 0},
  };
  for (const auto& c : cases) {
    TTwoViews rig;
    {
      // One gesture in the editing view.
      const THexDocument::TOperation gesture(rig.Doc);
      c.Edit(rig.Edit);
    }
    EXPECT_EQ(rig.Other.UnclampedCaretPos(), c.Caret) << c.Name;
    EXPECT_TRUE(rig.Other.CaretInCharField()) << c.Name;
    EXPECT_EQ(rig.Other.SelFirst(), c.SelFirst) << c.Name;
    EXPECT_EQ(rig.Other.SelLast(), c.SelLast) << c.Name;
    EXPECT_LT(rig.Other.CaretPos(), rig.Doc.DataSize()) << c.Name;
    ASSERT_EQ(rig.OtherChanges.size(), 1u) << c.Name;
    const THexViewChange& change = rig.OtherChanges[0];
    EXPECT_EQ(change.From, c.From) << c.Name;
    EXPECT_EQ(change.Removed, c.Removed) << c.Name;
    EXPECT_EQ(change.Added, c.Added) << c.Name;
    EXPECT_EQ(change.CursorBefore.CaretPos, 20) << c.Name;
    EXPECT_EQ(change.CursorAfter, rig.Other.Cursor().State()) << c.Name;
    EXPECT_EQ(rig.EditChanges.size(), 1u) << c.Name;
  }
}

TEST(EditViews, EachViewKeepsItsOwnCaretLayoutAndUndoState) {
  TTwoViews rig;
  rig.Edit.SetBytesPerRow(8);
  EXPECT_EQ(rig.Edit.BytesPerRow(), 8);
  EXPECT_EQ(rig.Other.BytesPerRow(), 16);
  // Only the view whose layout changed reports it.
  ASSERT_EQ(rig.EditChanges.size(), 1u);
  EXPECT_TRUE(rig.EditChanges[0].LayoutChanged);
  EXPECT_TRUE(rig.OtherChanges.empty());

  rig.Edit.SetCaret(5, false);
  rig.Edit.ChangeBytes(5, Four, 1);
  rig.Other.SetCaret(40, false);
  rig.Edit.SetCaret(50, true);
  // Undo gives the caret back to the view that undoes, as it was when the edit was made; the
  // other view's caret stays where its user put it.
  rig.Edit.Undo();
  EXPECT_EQ(rig.Edit.UnclampedCaretPos(), 5);
  EXPECT_FALSE(rig.Edit.CaretInCharField());
  EXPECT_EQ(rig.Other.UnclampedCaretPos(), 40);
  EXPECT_EQ(Bytes(rig.Doc), TBytes(64, 0x11));
  // A view may undo what another one did; the bytes are the document's.
  rig.Other.Redo();
  EXPECT_EQ(rig.Doc.ReadByte(5), 0xA0);
  EXPECT_EQ(rig.Edit.UnclampedCaretPos(), 5);
}

TEST(EditViews, ANewDocumentPutsEveryCaretAtTheStart) {
  TTwoViews rig;
  std::istringstream data(std::string(8, 'x'));
  rig.Doc.LoadFromStream(data);
  for (const THexEditView* view : {&rig.Edit, &rig.Other}) {
    EXPECT_EQ(view->UnclampedCaretPos(), 0);
    EXPECT_FALSE(view->CaretInCharField());
    EXPECT_FALSE(view->HasSelection());
  }
  ASSERT_EQ(rig.OtherChanges.size(), 1u);
  EXPECT_EQ(rig.OtherChanges[0].Removed, 64);
  EXPECT_EQ(rig.OtherChanges[0].Added, 8);
}

// A second view has input rules of its own, as a split window would give it.
TEST(EditViews, EachViewTypesAtItsOwnCaret) {
  TTwoViews rig;
  THexViewport viewport(rig.Other.Layout());
  viewport.SetFontMetrics(8, 14);
  viewport.SetClientSize(2000, 4 * 16 + 4);
  THexInput input(rig.Other, viewport);
  rig.Doc.SetInsertMode(true);
  rig.Edit.SetCaret(30, false);
  rig.Other.ResetSelection();
  rig.EditChanges.clear();
  rig.OtherChanges.clear();
  input.KeyDown(hkOther, 0);
  const THexInputResult result = input.KeyPress(u'Z');
  EXPECT_TRUE(result.Error.empty()) << result.Error;
  // Typed in the character field at byte 20 of the other view: one byte inserted there.
  EXPECT_EQ(rig.Doc.DataSize(), 65);
  EXPECT_EQ(rig.Doc.ReadByte(20), 'Z');
  EXPECT_EQ(rig.Other.UnclampedCaretPos(), 21);
  EXPECT_EQ(rig.Edit.UnclampedCaretPos(), 31);
  // One record per view for the key: the same bytes, each view's own caret.
  ASSERT_EQ(rig.OtherChanges.size(), 1u);
  ASSERT_EQ(rig.EditChanges.size(), 1u);
  EXPECT_EQ(rig.EditChanges[0].From, 20);
  EXPECT_EQ(rig.EditChanges[0].Added, 1);
  EXPECT_EQ(rig.EditChanges[0].CursorAfter.CaretPos, 31);
  EXPECT_EQ(rig.OtherChanges[0].CursorAfter.CaretPos, 21);
}

// The bookmarks and the layout, as the typed notifications tell them.
TEST(EditViews, BookmarksAndLayoutAreToldOncePerOperationWhenTheyChanged) {
  using TStep = std::function<void(THexViewedDocument&)>;
  const struct {
    const char* Name;
    TStep Operation;
    std::vector<std::string> Want;
  } cases[] = {
      {"a bookmark set", [](THexViewedDocument& d) { d.ToggleBookmark(1, 4, false); }, {"bookmarks 4"}},
      {"two bookmarks in one operation",
       [](THexViewedDocument& d) {
         const THexDocument::TOperation gesture(d);
         d.ToggleBookmark(1, 4, false);
         d.ToggleBookmark(2, 9, true);
       },
       {"bookmarks 4 9"}},
      {"a bookmark moved by an insert before it",
       [](THexViewedDocument& d) {
         d.ToggleBookmark(1, 4, false);
         d.InsertBuffer(Four, 4, 0);
       },
       {"bookmarks 4", "bookmarks 8"}},
      {"an edit after the bookmarks", [](THexViewedDocument& d) { d.ChangeBytes(20, Four, 1); }, {}},
      {"bytes per row", [](THexViewedDocument& d) { d.SetBytesPerRow(8); }, {"layout 8"}},
      {"two layout changes in one operation",
       [](THexViewedDocument& d) {
         const THexDocument::TOperation gesture(d);
         d.SetBytesPerRow(8);
         d.SetShowRuler(false);
       },
       {"layout 8"}},
      {"a caret move", [](THexViewedDocument& d) { d.SetCaret(30, true); }, {}},
      // One more row: the grid's shape changed.
      {"an insert that adds a row",
       [](THexViewedDocument& d) { d.InsertBuffer(TBytes(8, 0).data(), 8, 0); },
       {"layout 16"}},
  };
  for (const auto& c : cases) {
    THexViewedDocument doc;
    doc.NewDocument();
    doc.AppendBuffer(TBytes(28, 0).data(), 28, false);
    doc.ResetUndo();
    doc.SetCaret(0, false);
    std::vector<std::string> told;
    doc.OnBookmarksChanged = [&](const THexBookmarks& Marks) {
      std::string text = "bookmarks";
      for (const THexBookmark& b : Marks)
        if (b.Position >= 0) text += " " + std::to_string(b.Position);
      told.push_back(text);
    };
    doc.OnLayoutChanged = [&](const THexLayout& Layout) {
      told.push_back("layout " + std::to_string(Layout.BytesPerRow()));
    };
    c.Operation(doc);
    EXPECT_EQ(told, c.Want) << c.Name;
  }
}

}  // namespace
