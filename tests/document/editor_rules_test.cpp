/*
 * Checks plain functions that answer from what they are given: a document, a format string or a
 * file mode. The document tests bring a THexViewedDocument into a state by its own calls and then
 * ask the function. An answer is a snapshot, so it is asked for again after each change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "document/engine/EditorRules.h"
#include "document/engine/FilePermissionText.h"
#include "hexview/engine/THexEditView.h"

TEST(EditorRules, DataCommandsNeedDataAndUndoTellsWhatItUndoes) {
  THexViewedDocument document;
  TEditorMenuState state = EditorMenuState(document);
  EXPECT_FALSE(state.HasData);
  EXPECT_FALSE(state.HasSelection);
  EXPECT_FALSE(state.CanUndo);
  EXPECT_FALSE(state.CanRedo);
  EXPECT_EQ(state.UndoDescription, "");

  const std::vector<uint8_t> bytes = {1, 2, 3, 4};
  document.AppendBuffer(bytes.data(), 4, true, "Append File");
  state = EditorMenuState(document);
  EXPECT_TRUE(state.HasData);
  EXPECT_TRUE(state.CanUndo);
  EXPECT_EQ(state.UndoDescription, "Append File");
  document.Undo();
  state = EditorMenuState(document);
  EXPECT_FALSE(state.HasData);
  EXPECT_TRUE(state.CanRedo);
}

TEST(EditorRules, OffsetFormatsMatchTheirItemsWithoutRegardToCase) {
  // The whole string has to match, closing bar included: "a:" finds no format and gives -1.
  EXPECT_EQ(OffsetFormatTag("-!10:0x|"), 0);
  EXPECT_EQ(OffsetFormatTag("-!10:0X|"), 0);
  EXPECT_EQ(OffsetFormatTag("a:|"), 1);
  EXPECT_EQ(OffsetFormatTag("A:|"), 1);
  EXPECT_EQ(OffsetFormatTag("0!8:O|"), 2);
  EXPECT_EQ(OffsetFormatTag(""), -1);
  EXPECT_EQ(OffsetFormatTag("a:"), -1);
  EXPECT_EQ(OffsetFormatTag("-!10:0x|x"), -1);
}

TEST(EditorRules, ConversionCoversTheSelectionOrTheWholeDocument) {
  THexViewedDocument document;
  // Both ends are inclusive, so an empty document gives an end of -1, one below the start. A
  // selection made backwards, 60 to 10, comes out ordered.
  EXPECT_EQ(ConversionRange(document), (std::pair<int64_t, int64_t>(0, -1)));
  const std::vector<uint8_t> bytes(100, 0x41);
  document.AppendBuffer(bytes.data(), 100);
  document.ResetSelection();
  EXPECT_EQ(ConversionRange(document), (std::pair<int64_t, int64_t>(0, 99)));
  document.SelectRange(60, 10);
  EXPECT_EQ(ConversionRange(document), (std::pair<int64_t, int64_t>(10, 60)));
  document.SelectRange(5, 5);
  EXPECT_EQ(ConversionRange(document), (std::pair<int64_t, int64_t>(5, 5)));
}

TEST(FilePermissionText, ModesReadAsListingsShowThem) {
  const struct {
    unsigned Mode;
    const char* Expected;
  } cases[] = {
      {0644, "rw-r--r-- (0644)"},  {0755, "rwxr-xr-x (0755)"},  {0, "--------- (0000)"},
      {04755, "rwsr-xr-x (4755)"}, {02750, "rwxr-s--- (2750)"}, {01777, "rwxrwxrwt (1777)"},
      {07000, "--S--S--T (7000)"},
  };
  // A special bit takes the place of the x, in a small letter where x is set and a capital where
  // it is not: 4755 starts with rws, 7000 with --S.
  for (const auto& c : cases) EXPECT_EQ(FilePermissionText(c.Mode), c.Expected);
}
