// The disassembly listing: its lines, bad instructions, pieces and cancelling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/engine/TDisasmListing.h"
#include "document/engine/TX86Disassembler.h"

namespace {

using TLines = std::vector<std::string>;

// Copies each line into a string of its own, so the result stays valid after the callback returns.
// The empty last argument passes no progress callback, so nothing cancels the listing.
TLines List(const std::vector<uint8_t>& Bytes, int64_t Start, bool Stop, bool LongMode = false) {
  const TX86Disassembler disassembler(LongMode);
  TLines lines;
  TDisasmListing::ListAll(disassembler, Bytes.data(), Bytes.size(), Start, Stop,
                          [&](std::string_view Line) { lines.emplace_back(Line); }, {});
  return lines;
}

// Puts the heading, a rule of 60 dashes and one closing empty line around the expected body. An
// empty body still leaves these three lines.
TLines Framed(int64_t Start, const TLines& Body) {
  char heading[48];
  std::snprintf(heading, sizeof heading, "Disassembled code [Offset: 0x%08llX]",
                static_cast<long long>(Start));
  TLines lines = {heading, std::string(60, '-')};
  lines.insert(lines.end(), Body.begin(), Body.end());
  lines.emplace_back();
  return lines;
}

// The call at 0x14 is five bytes long with a zero displacement, so its target is 0x14 + 5 = 0x19,
// the ret.
TEST(DisasmListingTest, ListsInstructionsAtTheirDocumentOffsets) {
  // The formatter's Intel syntax; branch targets are document offsets too.
  EXPECT_EQ(List({0x55, 0x8B, 0xEC, 0x90, 0xE8, 0x00, 0x00, 0x00, 0x00, 0xC3}, 0x10, true),
            Framed(0x10, {"0x00000010\tpush ebp", "0x00000011\tmov ebp, esp", "0x00000013\tnop",
                          "0x00000014\tcall 0x00000019", "0x00000019\tret"}));
  EXPECT_EQ(List({}, 0, true), Framed(0, {}));
}

TEST(DisasmListingTest, ABadInstructionStopsOrLeavesAnEmptyLine) {
  const std::vector<uint8_t> bytes = {0x90, 0x0F, 0x04, 0x90, 0xB8, 0x01};
  // The undefined 0F 04 ends the listing without a line of its own, but the closing line still
  // follows.
  EXPECT_EQ(List(bytes, 0, true), Framed(0, {"0x00000000\tnop"}));
  // Going on one byte later: 04 90 is "add al, 0x90"; the cut-off mov at the end gives
  // two bad bytes.
  EXPECT_EQ(List(bytes, 0, false), Framed(0, {"0x00000000\tnop", "", "0x00000002\tadd al, 0x90", "", ""}));
}

TEST(DisasmListingTest, LongModeDecodesX8664) {
  EXPECT_EQ(List({0x48, 0x89, 0xE5, 0xC3}, 0, true, true),
            Framed(0, {"0x00000000\tmov rbp, rsp", "0x00000003\tret"}));
  // In 32-bit mode 48 is an instruction by itself; long mode reads it as a prefix that widens the
  // mov to 64 bits.
  EXPECT_EQ(List({0x48, 0x89, 0xE5}, 0, true, false),
            Framed(0, {"0x00000000\tdec eax", "0x00000001\tmov ebp, esp"}));
}

TEST(DisasmListingTest, PiecesGiveTheSameListingAsOneFeed) {
  std::vector<uint8_t> code;
  for (int i = 0; i < 3000; ++i) {
    // Four rounds add 12 bytes, so the code grows to 9000. The bad 0F 04 is followed by 90: going
    // on at 04 takes that nop as its operand.
    const std::vector<uint8_t> bits[] = {{0x90}, {0xB8, 1, 2, 3, 4}, {0x8B, 0x44, 0x24, 0x08}, {0x0F, 0x04}};
    code.insert(code.end(), bits[i % 4].begin(), bits[i % 4].end());
  }
  const TX86Disassembler disassembler;
  TLines whole;
  TDisasmListing one(disassembler, 5, false, [&](std::string_view Line) { whole.emplace_back(Line); });
  one.Begin();
  EXPECT_EQ(one.Feed(code.data(), code.size(), true), code.size());
  one.End();
  EXPECT_EQ(List(code, 5, false), whole);

  // The callback agrees once and refuses the second time, so the listing stops after the heading
  // and some instructions but before the end.
  int calls = 0;
  TLines cancelled;
  EXPECT_FALSE(TDisasmListing::ListAll(
      disassembler, code.data(), code.size(), 0, false,
      [&](std::string_view Line) { cancelled.emplace_back(Line); }, [&](int64_t) { return ++calls < 2; }));
  EXPECT_GT(cancelled.size(), 2u);
  EXPECT_LT(cancelled.size(), whole.size());
  EXPECT_FALSE(cancelled.back().empty());  // no closing line
}

}  // namespace
