// Modified follows where the journal stands against the last save or load: back at that
// point the document is unmodified again, anywhere else it is modified, and once that point
// can no longer be reached (trimmed away, redo discarded, a change the journal does not
// hold) it stays modified until the next save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hexview/DocumentTestSupport.h"
#include "hexview/engine/THexEditView.h"

namespace {

using hexview_test::Load;
using hexview_test::TBytes;

// One step of a sequence, by letter:
//   e  type a byte (one record)            u  undo            r  redo
//   s  saved: this is the save point       m  marked modified by hand
//   x  ResetUndo                           w  WriteBuffer, which the journal does not hold
//   g  an edit while recording is suspended
//   a  a whole-document snapshot, then an unrecorded write it covers
void Apply(THexViewedDocument& Doc, char Step, uint8_t& Next) {
  const uint8_t value[] = {Next++};
  switch (Step) {
    case 'e':
      ASSERT_TRUE(Doc.ChangeBytes(0, value, 1));
      break;
    case 'u':
      ASSERT_TRUE(Doc.CanUndo());
      Doc.Undo();
      break;
    case 'r':
      ASSERT_TRUE(Doc.CanRedo());
      Doc.Redo();
      break;
    case 's':
      Doc.SetModified(false);
      break;
    case 'm':
      Doc.SetModified(true);
      break;
    case 'x':
      Doc.ResetUndo();
      break;
    case 'w':
      Doc.WriteBuffer(value, 1, 1);
      break;
    case 'g':
      Doc.BeginUndoUpdate();
      Doc.ChangeBytes(2, value, 1);
      Doc.EndUndoUpdate();
      break;
    case 'a':
      Doc.RecordUndo(ukAllData, 0, Doc.DataSize());
      Doc.BeginUndoUpdate();
      Doc.WriteBuffer(value, 3, 1);
      Doc.EndUndoUpdate();
      break;
    default:
      FAIL() << "no step " << Step;
  }
}

struct TSavePointCase {
  const char* What;
  int MaxUndo;  // 0: no limit
  const char* Steps;
  const char* Modified;  // '1' or '0' after each step
};

// With this budget the journal keeps three one-byte records: before the fourth is added
// the oldest goes.
constexpr int ThreeRecords = 3 * 34 - 1;

const TSavePointCase Cases[] = {
    {"undo back to the save point", 0, "eeuu", "1110"},
    {"redo past the save point", 0, "eur", "101"},
    {"undo and redo around a later save point", 0, "esuru", "10101"},
    {"save, then undo", 0, "eesu", "1101"},
    {"save, undo, redo back to it", 0, "esur", "1010"},
    {"a new edit from the save point keeps it reachable", 0, "eueu", "1010"},
    {"a new edit past the save point loses it until saved", 0, "eeesuueuus", "1110111110"},
    {"new edits back up to the old save point's depth", 0, "eesuuee", "1101111"},
    {"after a lost save point the next save counts", 0, "eeesuueusuru", "111011110101"},
    {"trimming keeps a save point at the oldest edge", ThreeRecords, "eseeeuuu", "10111110"},
    {"trimming the save point's record loses it", ThreeRecords, "eseeeeuuu", "101111111"},
    {"trimming below the save point keeps it", ThreeRecords, "eeeseeuuu", "111011101"},
    {"marked modified by hand until the next save", 0, "meusr", "11101"},
    {"ResetUndo while modified", 0, "exs", "110"},
    {"ResetUndo while unmodified", 0, "euxeu", "10010"},
    {"a write the journal does not hold", 0, "ewu", "111"},
    {"a write at the save point", 0, "eusw", "1001"},
    {"a write at a save point just after a snapshot", 0, "asw", "101"},
    {"an edit while recording is suspended", 0, "eugr", "1011"},
    {"a snapshot takes its unrecorded write back", 0, "auru", "1010"},
};

class SavePointTest : public ::testing::TestWithParam<TSavePointCase> {};

TEST_P(SavePointTest, ModifiedAfterEachStep) {
  const TSavePointCase& c = GetParam();
  ASSERT_EQ(std::string(c.Steps).size(), std::string(c.Modified).size()) << c.What;
  THexViewedDocument doc;
  doc.SetMaxUndo(c.MaxUndo);
  Load(doc, TBytes(16, 0));
  // The state as it is now counts as told.
  doc.SetCaret(1, false);
  doc.SetCaret(0, false);
  std::vector<bool> told;
  doc.OnModifiedChanged = [&](bool Modified) { told.push_back(Modified); };
  uint8_t next = 1;
  bool was = false;
  for (size_t i = 0; c.Steps[i] != 0; ++i) {
    told.clear();
    Apply(doc, c.Steps[i], next);
    if (::testing::Test::HasFatalFailure()) return;
    const bool want = c.Modified[i] == '1';
    const std::string at = std::string(c.What) + ", step " + std::to_string(i + 1) + " '" + c.Steps[i] + "'";
    EXPECT_EQ(doc.Modified(), want) << at;
    // Told once when it changed, never when it did not.
    EXPECT_EQ(told, want == was ? std::vector<bool>{} : std::vector<bool>{want}) << at;
    was = doc.Modified();
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, SavePointTest, ::testing::ValuesIn(Cases));

// The record keeps its flag bit: it says whether the document was modified when the record
// was made, as files and tools that read the journal expect.
TEST(SavePointRecord, FlagSaysWhetherModifiedWhenRecorded) {
  THexViewedDocument doc;
  Load(doc, TBytes(8, 0));
  const uint8_t one[] = {1};
  doc.ChangeBytes(0, one, 1);
  EXPECT_EQ(doc.UndoStorage().LastHeader().Flags & ufModified, 0u);
  doc.ChangeBytes(1, one, 1);
  EXPECT_NE(doc.UndoStorage().LastHeader().Flags & ufModified, 0u);
}

}  // namespace
