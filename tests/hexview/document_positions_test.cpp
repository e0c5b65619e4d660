// A document larger than any 32-bit position over a sparse file: the caret, the selection,
// the bookmarks, the view's change records and the row texts keep the whole 64-bit
// position on both sides of 2^31 and 2^32.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "hexview/DocumentTestSupport.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexRowText.h"
#include "hexview/engine/THexViewChange.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t G2 = int64_t{1} << 31;
constexpr int64_t G4 = int64_t{1} << 32;
constexpr int64_t Size = int64_t{6} << 30;

// Positions either side of each boundary a 32-bit value would break at, and the end.
const int64_t Positions[] = {G2 - 1, G2, G4 - 1, G4, (int64_t{5} << 30) + 3, Size - 1};

uint8_t MarkOf(int64_t Pos) {
  return static_cast<uint8_t>(0x41 + Pos % 23);
}

class LargeDocument : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char tmpl[] = "/tmp/quillon-positions-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    FDir = tmpl;
    std::vector<std::pair<int64_t, uint8_t>> marks;
    for (int64_t at : Positions) marks.emplace_back(at, MarkOf(at));
    ASSERT_TRUE(hexview_test::MakeSparseFile((FDir / "six.img").string(), Size, marks));
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(FDir, ec);
  }
  void SetUp() override {
    FDoc.LoadFromFile((FDir / "six.img").string());
    FDoc.OnViewChange = [this](const THexViewChange& Change) { FChanges.push_back(Change); };
  }

  static fs::path FDir;
  THexViewedDocument FDoc;
  std::vector<THexViewChange> FChanges;
};

fs::path LargeDocument::FDir;

TEST_F(LargeDocument, OpensWholeAndReadsEveryPosition) {
  ASSERT_EQ(FDoc.DataSize(), Size);
  for (int64_t pos : Positions) EXPECT_EQ(FDoc.ReadByte(pos), MarkOf(pos)) << pos;
  EXPECT_EQ(FDoc.ReadByte(G4 + 1), 0);
}

TEST_F(LargeDocument, TheCaretAndTheSelectionKeepTheirPositions) {
  for (int64_t pos : Positions) {
    SCOPED_TRACE(pos);
    FDoc.SetCaret(pos, true);
    EXPECT_EQ(FDoc.CaretPos(), pos);
    EXPECT_EQ(FDoc.UnclampedCaretPos(), pos);
    FDoc.SelectRange(pos, pos - 2);
    EXPECT_EQ(FDoc.SelFirst(), pos - 2);
    EXPECT_EQ(FDoc.SelLast(), pos);
    EXPECT_EQ(FDoc.SelStart(), pos);
    EXPECT_EQ(FDoc.SelEnd(), pos - 2);
    EXPECT_EQ(FDoc.SelCount(), 3);
    EXPECT_TRUE(FDoc.IsSelected(pos - 1));
    EXPECT_FALSE(FDoc.IsSelected(pos - 3));
    FDoc.ResetSelection();
  }
  // The end in insert mode, one past the last byte.
  FDoc.SetInsertMode(true);
  FDoc.SetCaret(INT64_MAX, false);
  EXPECT_EQ(FDoc.UnclampedCaretPos(), Size);
  FDoc.SelectAll();
  EXPECT_EQ(FDoc.SelCount(), Size);
}

TEST_F(LargeDocument, ViewChangesNameTheBytesWhereTheyAre) {
  for (int64_t pos : Positions) {
    SCOPED_TRACE(pos);
    FChanges.clear();
    FDoc.WriteByte(pos, 0x7E);
    ASSERT_EQ(FChanges.size(), 1u);
    EXPECT_EQ(FChanges[0].From, pos);
    EXPECT_EQ(FChanges[0].Removed, 1);
    EXPECT_EQ(FChanges[0].Added, 1);
    EXPECT_EQ(FDoc.ReadByte(pos), 0x7E);
  }
  // A replacement that grows opens a gap and then writes it: both steps fold into one run
  // (from the last position down, so the earlier ones stay where they are).
  FDoc.SetInsertMode(true);
  const uint8_t two[] = {0x5A, 0xA5};
  for (auto it = std::rbegin(Positions); it != std::rend(Positions); ++it) {
    SCOPED_TRACE(*it);
    FChanges.clear();
    FDoc.ReplaceRange(two, *it, 1, 2, false);
    ASSERT_EQ(FChanges.size(), 1u);
    EXPECT_EQ(FChanges[0].From, *it);
    EXPECT_EQ(FChanges[0].Removed, 1);
    EXPECT_EQ(FChanges[0].Added, 2);
  }
  EXPECT_EQ(FDoc.DataSize(), Size + 6);
  // Removing everything after a far position is one run as long as the rest.
  FChanges.clear();
  FDoc.SelectRange(G4 + 1, FDoc.DataSize() - 1);
  FDoc.DeleteSelection();
  ASSERT_FALSE(FChanges.empty());
  EXPECT_EQ(FChanges.back().From, G4 + 1);
  EXPECT_EQ(FChanges.back().Removed, Size + 6 - G4 - 1);
  EXPECT_EQ(FChanges.back().Added, 0);
  EXPECT_EQ(FDoc.DataSize(), G4 + 1);
}

TEST_F(LargeDocument, BookmarksFollowAnInsertionAtTheStartAndComeBackOnUndo) {
  FDoc.SetInsertMode(true);
  for (int i = 0; i < 6; ++i) FDoc.ToggleBookmark(i, Positions[i], i % 2 == 1);
  const uint8_t one = 0xAA;
  FDoc.InsertBuffer(&one, 1, 0);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(FDoc.Bookmark(i).Position, Positions[i] + 1);
    ASSERT_TRUE(FDoc.GotoBookmark(i));
    EXPECT_EQ(FDoc.CaretPos(), Positions[i] + 1);
    EXPECT_EQ(FDoc.ReadByte(FDoc.CaretPos()), MarkOf(Positions[i]));
  }
  EXPECT_EQ(FDoc.DataSize(), Size + 1);
  FDoc.Undo();
  EXPECT_EQ(FDoc.DataSize(), Size);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(FDoc.Bookmark(i).Position, Positions[i]) << i;
}

TEST_F(LargeDocument, RowTextsShowTheWholeOffset) {
  const THexLayout& layout = FDoc.Layout();
  const int width = RowOffsetWidth(layout);
  EXPECT_EQ(width, 11);  // "0x180000000": nine digits after the prefix
  struct TCase {
    int64_t RowStart;
    const char* Offset;
  } cases[] = {
      {G2 - 16, "0x07FFFFFF0"}, {G2, "0x080000000"},        {G4 - 16, "0x0FFFFFFF0"},
      {G4, "0x100000000"},      {Size - 16, "0x17FFFFFF0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Offset);
    const THexRowText row = BuildRowText(layout, FDoc, c.RowStart, Size - 1, width, false);
    EXPECT_EQ(row.ToUtf8(U'.').substr(0, 11), c.Offset);
    // Every byte cell carries its own position, never a wrapped one.
    int64_t last = -1;
    for (const THexRowCell& cell : row.Cells)
      if (cell.Kind == rkHex) last = cell.Position;
    EXPECT_EQ(last, c.RowStart + 15);
    EXPECT_EQ(layout.PositionToCell(c.RowStart + 15, false).Row, c.RowStart / 16 + 2);
  }
}

}  // namespace
