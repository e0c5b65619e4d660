// The undo record format: what Encode writes, Decode reads back; lengths, descriptions and
// the selection block sit where the journal and the document expect them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hexview/engine/THexUndoCodec.h"

namespace {

// Builds a record with fixed header values, so that the tests can look for 7, 4 and 2 after
// decoding. Count follows the data and is 0 when there is none. ufDescription and ufSelection are
// left unset on purpose: the decoded record must carry them according to its contents.
THexUndoRecord Record(THexUndoKind Kind, std::vector<uint8_t> Data, std::string Description,
                      std::optional<THexUndoSelection> Selection) {
  THexUndoRecord r;
  r.Header.Flags = (1u << Kind) | ufModified | ufInCharField;
  r.Header.CaretPos = 7;
  r.Header.Pos = 3;
  r.Header.Count = static_cast<int32_t>(Data.size());
  r.Header.Translation = 4;
  r.Header.BytesPerUnit = 2;
  r.Data = std::move(Data);
  r.Description = std::move(Description);
  r.Selection = Selection;
  return r;
}

}  // namespace

TEST(UndoCodec, DecodeGivesBackWhatEncodeWrote) {
  const struct {
    const char* Name;
    THexUndoRecord In;
    int Length;
    std::string Called;
  } cases[] = {
      {"bare", Record(ukChangeBytes, {0x20}, "", std::nullopt), 34, "Change byte(s)"},
      {"no data still stores one byte", Record(ukInsertBuffer, {}, "", std::nullopt), 34, "Insert buffer"},
      {"described", Record(ukRemoveData, {1, 2, 3}, "Cut", std::nullopt), 29 + 3 + 3 + 4 + 4, "Cut"},
      {"with a selection", Record(ukRemoveData, {1, 2, 3}, "", THexUndoSelection{1, 3, 3}), 29 + 3 + 12 + 4,
       "Remove data"},
      {"both", Record(ukReplace, {9, 9}, "Paste", THexUndoSelection{5, -1, 5}), 29 + 2 + 5 + 4 + 12 + 4,
       "Paste"},
      {"group", Record(ukMultiple, THexUndoCodec::GroupData("Data moved"), "", std::nullopt), 29 + 11 + 4,
       "Data moved"},
  };
  for (const auto& c : cases) {
    // The lengths add up from a 29-byte header, the data, the text with its 4-byte length, 12
    // bytes of selection and a 4-byte trailer. Without text and selection, one data byte gives 29
    // + 1 + 4 = 34.
    const std::vector<uint8_t> bytes = THexUndoCodec::Encode(c.In);
    ASSERT_EQ(static_cast<int>(bytes.size()), c.Length) << c.Name;
    EXPECT_EQ(THexUndoCodec::GetI32(bytes.data()), c.Length) << c.Name;
    // The length stands at both ends, so the last record of a journal can be found from the
    // journal's end.
    EXPECT_EQ(THexUndoCodec::GetI32(bytes.data() + bytes.size() - 4), c.Length) << c.Name;
    const THexUndoRecord out = THexUndoCodec::Decode(bytes.data());
    EXPECT_EQ(out.Kind(), c.In.Kind()) << c.Name;
    EXPECT_EQ(out.Header.CaretPos, 7) << c.Name;
    EXPECT_EQ(out.Header.Translation, 4) << c.Name;
    EXPECT_EQ(out.Header.BytesPerUnit, 2) << c.Name;
    // An empty data block comes back as the single zero byte stored for it, not as an empty one.
    EXPECT_EQ(out.Data, c.In.Data.empty() ? std::vector<uint8_t>{0} : c.In.Data) << c.Name;
    EXPECT_EQ(out.Description, c.In.Description) << c.Name;
    EXPECT_EQ(out.Selection, c.In.Selection) << c.Name;
    EXPECT_EQ((out.Header.Flags & ufDescription) != 0, !c.In.Description.empty()) << c.Name;
    EXPECT_EQ((out.Header.Flags & ufSelection) != 0, c.In.Selection.has_value()) << c.Name;
    // The record's own text comes first; without one, a group gives the text held in its data and
    // other kinds give a fixed name.
    EXPECT_EQ(THexUndoCodec::Description(bytes.data()), c.Called) << c.Name;
  }
}

TEST(UndoCodec, AmendingTheSelectionMakesRoomOnlyOnce) {
  // Two records back to back; the second one is amended, twice.
  std::vector<uint8_t> journal = THexUndoCodec::Encode(Record(ukChangeBytes, {1}, "", std::nullopt));
  const std::vector<uint8_t> last = THexUndoCodec::Encode(Record(ukReplace, {5, 6}, "Paste", std::nullopt));
  const size_t at = journal.size();
  journal.insert(journal.end(), last.begin(), last.end());

  // The first call inserts the 12-byte selection block, growing the record from 44 to 56 bytes.
  // The second must find that block and overwrite it.
  THexUndoCodec::AmendSelection(journal, at, 11, {11, 12, 11});
  EXPECT_EQ(journal.size(), at + last.size() + 12);
  THexUndoCodec::AmendSelection(journal, at, 20, {20, -1, 20});
  ASSERT_EQ(journal.size(), at + last.size() + 12);

  const THexUndoRecord out = THexUndoCodec::Decode(journal.data() + at);
  EXPECT_EQ(out.Header.CaretPos, 20);
  EXPECT_EQ(out.Selection, (THexUndoSelection{20, -1, 20}));
  EXPECT_EQ(out.Description, "Paste");
  EXPECT_EQ(out.Data, (std::vector<uint8_t>{5, 6}));
  // The trailing length has to move to the new end and count the added block, or a walk from the
  // end would miss the record's start.
  EXPECT_EQ(THexUndoCodec::GetI32(journal.data() + journal.size() - 4),
            static_cast<int32_t>(last.size() + 12));
  EXPECT_EQ(THexUndoCodec::Decode(journal.data()).Data, std::vector<uint8_t>{1});  // the first is untouched
}

TEST(UndoCodec, LengthsThatDoNotFitAreRefusedAndGroupTextsAreCut) {
  EXPECT_TRUE(THexUndoCodec::Fits(1000, 10));
  // Header and trailer take 33 bytes, which carries INT32_MAX - 30 past the largest 32-bit length
  // by 3.
  EXPECT_FALSE(THexUndoCodec::Fits(INT32_MAX - 30, 0));
  // One byte holds the text length, so 300 characters are cut to 255, plus the length byte itself.
  const std::vector<uint8_t> group = THexUndoCodec::GroupData(std::string(300, 'x'));
  EXPECT_EQ(group.size(), 256u);
  EXPECT_EQ(group[0], 255);
}
