/*
 * Passes windows of bytes through InspectorTexts and compares the row texts with known values. The
 * fixture sets the date, the UTC offset and the disassembler in a context before each test, and a
 * test may then change that context. At builds the input for ordinary cases; tests that need local
 * time, or a caret away from the window's own position, fill the input themselves. Two further
 * tests work without the fixture: one checks the table that describes the rows, the other the
 * digest pass that runs in steps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "document/TScopedTimeZone.h"
#include "document/engine/InspectorRows.h"
#include "document/engine/TDigestPass.h"
#include "document/engine/TX86Disassembler.h"

namespace {

class InspectorRows : public ::testing::Test {
 protected:
  // The context keeps a pointer to this object, so it has to live as long as texts are being made;
  // as a fixture member it lasts for the whole test.
  TX86Disassembler Disassembler;
  TInspectorContext Context;

  void SetUp() override {
    // Highlighting of recent dates depends on this day: with it, 2026-01-01 is marked and
    // 2023-12-31 is not.
    Context.Today = {2026, 12, 14};
    // In seconds: two hours west for whatever date is asked, so local texts do not vary with the
    // machine's zone.
    Context.UtcOffset = [](int64_t) { return int64_t{-7200}; };
    Context.Disassembler = &Disassembler;
  }

  // The window starts at Pos, but the input also carries the position and the size of the whole
  // data. The selection count is fixed at 3, which is the text the selection row is expected to
  // show. LocalTime keeps its default.
  TInspectorTexts At(const std::vector<uint8_t>& Data, int64_t Pos, bool Swap = false,
                     int32_t StartOffset = 0) {
    TInspectorInput input;
    input.Window = TInspectorWindow::Read(Data.data(), static_cast<int64_t>(Data.size()), Pos);
    input.CaretPos = Pos;
    input.DataSize = static_cast<int64_t>(Data.size());
    input.StartOffset = StartOffset;
    input.SelCount = 3;
    input.Swap = Swap;
    return InspectorTexts(input, Context);
  }
};

}  // namespace

TEST_F(InspectorRows, EveryRowOfOneWindow) {
  // Expected texts from Python: int.from_bytes, struct.unpack and datetime.
  const std::vector<uint8_t> data = {0x00, 0x11, 0xFE, 0xFF, 0x00, 0x80, 0x00,
                                     0x00, 0xF0, 0x3F, 0x55, 0x8B, 0xEC};
  const TInspectorTexts texts = At(data, 2);
  const struct {
    int Row;
    const char* Text;
  } rows[] = {
      {irStartOffset, "0"},
      {irStartOffsetHex, "0"},
      {irStartOffsetBinary, "00000000"},
      {irCaret, "2"},
      {irCaretHex, "2"},
      {irCaretBinary, "00000010"},
      {irSelection, "3"},
      {ir8Bit, "254"},
      {ir8Signed, "-2"},
      {ir8Hex, "FE"},
      {ir8Binary, "11111110"},
      {ir16Bit, "65534"},
      {ir16Signed, "-2"},
      {ir16Hex, "FFFE"},
      {ir16Binary, "1111111111111110"},
      {ir32Bit, "2147549182"},
      {ir32Signed, "-2147418114"},
      {ir32Hex, "8000FFFE"},
      {ir32Binary, "10000000000000001111111111111110"},
      {ir64Bit, "4607182420947566590"},
      {ir64Signed, "4607182420947566590"},
      {ir64Hex, "3FF000008000FFFE"},
      {ir64Binary, "11111111110000000000000000000010000000000000001111111111111110"},
      {irSingle, "-0.00"},
      {irDouble, "1.00"},
      {irWinSys, "ERROR"},
      {irGuid, "{8000FFFE-0000-3FF0-558B-EC0000000000}"},
      {irAsm, "invalid (undefined opcode)"},
      {irDataSize, "13 B"},
  };
  for (const auto& r : rows) EXPECT_EQ(texts.Value[static_cast<size_t>(r.Row)], r.Text) << r.Row;
  // These rows get no text at all from this call, which is not the same as an empty text.
  EXPECT_FALSE(texts.Value[irSelectionCrc]);
  EXPECT_FALSE(texts.Value[irCrc]);
  EXPECT_FALSE(texts.Value[irPosition]);
  // The 32 bits are read as unsigned: 0x8000FFFE is 65534 seconds past 2^31, and so a date in
  // 2038. A signed reading would fall before 1970.
  EXPECT_EQ(texts.Value[irUnix], "2038-01-19 21:26:22");
}

TEST_F(InspectorRows, SwapReadsBigEndianButLeavesTheByteAndTheInstruction) {
  const std::vector<uint8_t> data = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0,
                                     0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
  const TInspectorTexts off = At(data, 0, false);
  const TInspectorTexts on = At(data, 0, true);
  EXPECT_EQ(on.Value[ir8Bit], off.Value[ir8Bit]);
  EXPECT_EQ(on.Value[irAsm], off.Value[irAsm]);
  EXPECT_EQ(on.Value[ir16Hex], "1234");
  EXPECT_EQ(off.Value[ir16Hex], "3412");
  EXPECT_EQ(on.Value[ir32Hex], "12345678");
  EXPECT_EQ(on.Value[ir64Hex], "123456789ABCDEF0");
  EXPECT_EQ(off.Value[ir64Hex], "F0DEBC9A78563412");
  // All 16 bytes are reversed first and the usual GUID layout is applied afterwards, so the first
  // group comes from the last four bytes, 05 06 07 08.
  EXPECT_EQ(on.Value[irGuid], "{05060708-0304-0102-F0DE-BC9A78563412}");
  EXPECT_EQ(off.Value[irGuid], "{78563412-BC9A-F0DE-0102-030405060708}");
}

TEST_F(InspectorRows, LastByteIsPaddedWithZeros) {
  // 0xC3 is a complete one-byte instruction, so the zeros after it do not alter the decoding. As a
  // number it is 195, and 195 seconds are 3 minutes 15.
  const std::vector<uint8_t> data = {0x01, 0x02, 0xC3};
  const TInspectorTexts texts = At(data, 2);
  EXPECT_EQ(texts.Value[ir16Bit], "195");
  EXPECT_EQ(texts.Value[ir64Bit], "195");
  EXPECT_EQ(texts.Value[irAsm], "ret");
  EXPECT_EQ(texts.Value[irUnix], "1970-01-01 00:03:15");
}

TEST_F(InspectorRows, AStartOffsetPastTheCaretMakesNegativePositions) {
  const std::vector<uint8_t> data(32, 0);
  const TInspectorTexts texts = At(data, 4, false, 20);
  EXPECT_EQ(texts.Value[irCaret], "-16");
  // The caret is a 64-bit position, so 4 - 20 = -16 takes sixteen hex digits. A negative start
  // offset takes only eight, as the next case shows.
  EXPECT_EQ(texts.Value[irCaretHex], "FFFFFFFFFFFFFFF0");
  EXPECT_EQ(texts.Value[irCaretBinary], "11110000");
  const TInspectorTexts negative = At(data, 4, false, -1);
  EXPECT_EQ(negative.Value[irStartOffset], "-1");
  EXPECT_EQ(negative.Value[irStartOffsetHex], "FFFFFFFF");
  EXPECT_EQ(negative.Value[irStartOffsetBinary], "11111111");
  // Subtracting a start offset of -1 moves the position up: 4 + 1 = 5.
  EXPECT_EQ(negative.Value[irCaret], "5");
}

TEST_F(InspectorRows, DateRowsAreMarkedWhenRecentAndShiftedWhenLocal) {
  // UNIX 1767225600 = 2026-01-01 00:00:00 UTC; 1704067199 = 2023-12-31 23:59:59.
  const auto le = [](uint32_t v) {
    return std::vector<uint8_t>{static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                                static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  };
  const TInspectorTexts recent = At(le(1767225600), 0);
  // At exactly midnight the row shows the date alone.
  EXPECT_EQ(recent.Value[irUnix], "2026-01-01");
  EXPECT_TRUE(recent.Highlighted[irUnix]);
  const TInspectorTexts old = At(le(1704067199), 0);
  EXPECT_FALSE(old.Highlighted[irUnix]);
  EXPECT_FALSE(old.Highlighted[irDos]);

  // 2020-01-01 00:00 UTC as a file time, two hours west when local.
  const uint64_t fileTime = 132223104000000000u;
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(fileTime >> (8 * i)));
  // Filled by hand because At offers no way to set LocalTime.
  TInspectorInput input;
  input.Window = TInspectorWindow::Read(bytes.data(), 8, 0);
  input.DataSize = 8;
  EXPECT_EQ(InspectorTexts(input, Context).Value[irWinFile], "2020-01-01");
  input.LocalTime = true;
  EXPECT_EQ(InspectorTexts(input, Context).Value[irWinFile], "2019-12-31 22:00:00");
  // UNIX 32 reads the low half and is never shifted.
  EXPECT_EQ(InspectorTexts(input, Context).Value[irUnix], "2025-10-31 18:29:20");
}

// With the context's own rule (the system's zone), each local reading takes the offset of
// its date: in central Europe two hours east in summer, one in winter.
TEST_F(InspectorRows, LocalRowsTakeTheSystemOffsetOfTheirOwnDate) {
  const TScopedTimeZone zone(CentralEuropeZone);
  // SetUp installed a fixed offset; a default-constructed context brings back the built-in rule.
  Context.UtcOffset = TInspectorContext{}.UtcOffset;
  const auto le64 = [](uint64_t v) {
    std::vector<uint8_t> b;
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return b;
  };
  // Both file times are 10:20:30 UTC and both OLE values are noon, so the summer rows move by two
  // hours and the winter rows by one. The OLE values are the bit patterns of doubles that count
  // days.
  const struct {
    uint64_t Value;
    int Row;
    const char* Local;
  } cases[] = {
      {133338900300000000u, irWinFile, "2023-07-15 12:20:30"},
      {133182516300000000u, irWinFile, "2023-01-15 11:20:30"},
      {0x40E6085000000000u, irOle, "2023-07-15 14:00:00"},  // 45122.5
      {0x40E5F1B000000000u, irOle, "2023-01-15 13:00:00"},  // 44941.5
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> bytes = le64(c.Value);
    TInspectorInput input;
    input.Window = TInspectorWindow::Read(bytes.data(), 8, 0);
    input.DataSize = 8;
    input.LocalTime = true;
    EXPECT_EQ(InspectorTexts(input, Context).Value[static_cast<size_t>(c.Row)], c.Local) << c.Local;
  }
}

TEST_F(InspectorRows, TheDateFormatAndDecimalSeparatorComeFromTheContext) {
  Context.FormatDate = [](const TInspectorDateTime& Value) {
    return std::to_string(Value.Day) + "." + std::to_string(Value.Month);
  };
  Context.DecimalSeparator = ',';
  // As a single, 0x3FC00000 is 1.5. As UNIX seconds it is 2003-11-23 00:32:00, and although that
  // is not midnight the row shows just what FormatDate returns.
  const std::vector<uint8_t> data = {0x00, 0x00, 0xC0, 0x3F, 0, 0, 0, 0};
  const TInspectorTexts texts = At(data, 0);
  EXPECT_EQ(texts.Value[irSingle], "1,50");
  EXPECT_EQ(texts.Value[irUnix], "23.11");
}

TEST_F(InspectorRows, AnEmptyDocumentChangesOnlyTheDataSize) {
  // At still passes a selection count of 3, yet even the selection row stays without text.
  const TInspectorTexts texts = At({}, 0);
  for (int row = 0; row < InspectorRowCount; ++row)
    if (row != irDataSize) {
      EXPECT_FALSE(texts.Value[static_cast<size_t>(row)]) << row;
    }
  EXPECT_EQ(texts.Value[irDataSize], "0 B");
}

TEST(InspectorRowInfo, RowsSitUnderEarlierRowsWithUniqueCaptions) {
  std::set<std::string> captions;
  for (int row = 0; row < InspectorRowCount; ++row) {
    const auto& info = InspectorRowInfo[static_cast<size_t>(row)];
    // A parent has to come before its children, so a tree can be built in one pass over the table.
    // Row 0 can meet this only with a negative parent.
    EXPECT_LT(info.Parent, row);
    // Categories are left out of the uniqueness check; among the other rows a repeated caption
    // makes insert return false.
    if (info.Kind != TInspectorRowKind::rkCategory) {
      EXPECT_TRUE(captions.insert(info.EnglishCaption).second) << info.EnglishCaption;
    }
  }
  EXPECT_EQ(InspectorRowInfo[irWinSys].Parent, irDateTime);
  EXPECT_EQ(InspectorRowInfo[ir16Binary].Parent, ir16Bit);
  EXPECT_EQ(InspectorRowInfo[irDataSize].Parent, irSummary);
}

TEST(DigestPass, StepsOfAnySizeGiveTheOneShotDigests) {
  const std::string text = "123456789";
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const TDigestTexts known = TDigestPass::Of(bytes, text.size());
  EXPECT_EQ(known.Crc32, "CBF43926");
  EXPECT_EQ(known.Md5, "25F9E794323B453885F5181F1B624D0B");
  EXPECT_EQ(TDigestPass::Of(nullptr, 0).Crc32, "00000000");
  EXPECT_EQ(TDigestPass::Of(nullptr, 0).Md5, "D41D8CD98F00B204E9800998ECF8427E");

  std::vector<uint8_t> data(300000);
  // The shifted term changes the pattern from one 512-byte run to the next, so chunks digested in
  // the wrong order would show.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + (i >> 9));
  const TDigestTexts whole = TDigestPass::Of(data.data(), data.size());
  for (const size_t step : {size_t{1}, size_t{4096}, size_t{100000}}) {
    TDigestPass pass;
    EXPECT_FALSE(pass.Running());
    pass.Start(data.data(), data.size());
    // Step returns true when the pass is finished, so this counts only the calls that left work to
    // do. Above zero means the data was really split, even with 100000 of 300000 bytes at a time.
    int steps = 0;
    while (!pass.Step(step)) ++steps;
    EXPECT_GT(steps, 0);
    EXPECT_TRUE(pass.Done());
    EXPECT_EQ(pass.Texts().Crc32, whole.Crc32);
    EXPECT_EQ(pass.Texts().Md5, whole.Md5);
  }
  // Starting again forgets the earlier pass.
  TDigestPass pass;
  pass.Start(data.data(), data.size());
  pass.Step(1000);
  pass.Start(bytes, text.size());
  // One call finishes all nine bytes although 1 is asked for, so the argument is not an exact byte
  // count.
  EXPECT_TRUE(pass.Step(1));
  EXPECT_EQ(pass.Texts().Crc32, "CBF43926");
}

// The instruction row decodes at the caret's own position, all 64 bits of it: a call in a
// document past 4 GiB shows the position it lands on.
TEST_F(InspectorRows, TheInstructionRowBranchesFromTheWholeCaretPosition) {
  // A five-byte call with a displacement of 0x10: its target is the caret plus 5 plus 0x10, so a
  // caret at 0x100 gives 0x115. From 0xFFFFFFEB the sum carries into the 33rd bit.
  const std::vector<uint8_t> call = {0xE8, 0x10, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const struct {
    int64_t Caret;
    const char* Text;
  } cases[] = {
      {0x100, "call 0x00000115"},
      {0xFFFFFFEB, "call 0x100000000"},
      {0x100000100, "call 0x100000115"},
      {int64_t{0x7FFFFFFF} << 8, "call 0x7FFFFFFF15"},
  };
  for (const auto& c : cases) {
    TInspectorInput input;
    // The window comes from a small buffer at 0 while CaretPos names a far position, so no huge
    // document is needed.
    input.Window = TInspectorWindow::Read(call.data(), static_cast<int64_t>(call.size()), 0);
    input.CaretPos = c.Caret;
    input.DataSize = c.Caret + 0x1000;
    EXPECT_EQ(InspectorTexts(input, Context).Value[irAsm], c.Text) << std::hex << c.Caret;
  }
}
