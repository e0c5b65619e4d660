/*
 * Checks how the inspector turns numbers into text, how it reads a window of bytes and how it
 * parses a typed start offset. Most tests run a table of inputs against literal texts, while the
 * binary text is also compared with a second implementation built here. The tests share no state,
 * so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "document/engine/InspectorNumbers.h"
#include "document/engine/InspectorRows.h"
#include "document/engine/TInspectorWindow.h"

namespace {

// The binary text rule written out independently: bit weights up to the magnitude, at
// least 8 digits, most significant digit first; a negative value as its shortest two's
// complement, which begins with its sign bit.
std::string BinaryByConstruction(int64_t Value) {
  const uint64_t bits = static_cast<uint64_t>(Value);
  // For a negative value, bit_width(~bits) counts the digits below the sign and the + 1 adds the
  // sign bit. For -129, ~bits is 128, which is 8 bits wide, so the text has 9 digits; for -1 the
  // sum is 1, which the minimum raises to 8.
  const int digits =
      std::max(8, static_cast<int>(Value < 0 ? std::bit_width(~bits) + 1 : std::bit_width(bits)));
  std::string text;
  for (int bit = digits - 1; bit >= 0; --bit) text += (static_cast<uint64_t>(Value) >> bit & 1) ? '1' : '0';
  return text;
}

}  // namespace

TEST(InspectorNumbers, BinaryTextKeepsAtLeastEightDigitsAndFollowsTheMagnitude) {
  EXPECT_EQ(BinaryText(5), "00000101");
  EXPECT_EQ(BinaryText(256), "100000000");
  EXPECT_EQ(BinaryText(-1), "11111111");
  EXPECT_EQ(BinaryText(0), "00000000");
  // The same text as for 256: nine digits are the shortest form of both, so the text alone does
  // not tell the sign.
  EXPECT_EQ(BinaryText(-256), "100000000");
  EXPECT_EQ(BinaryText(std::numeric_limits<int64_t>::max()), std::string(63, '1'));
  EXPECT_EQ(BinaryText(std::numeric_limits<int64_t>::min()), "1" + std::string(63, '0'));
  for (const int64_t value :
       {int64_t{1}, int64_t{255}, int64_t{-129}, int64_t{0x12345678}, int64_t{-0x80000000LL},
        int64_t{0x4000000000000000}, int64_t{-0x4000000000000001}, int64_t{-200}, int64_t{-2944},
        static_cast<int64_t>(0xEEDDEF0B82167EEBu)})
    EXPECT_EQ(BinaryText(value), BinaryByConstruction(value)) << value;
  // A negative value never starts with 0, which would read as a positive number.
  EXPECT_EQ(BinaryText(static_cast<int64_t>(0xEEDDEF0B82167EEBu)).substr(0, 4), "1011");
  // The value begins with the bits 1110 1110. One set bit is enough as the sign, so two of the 64
  // digits fall away.
  EXPECT_EQ(BinaryText(static_cast<int64_t>(0xEEDDEF0B82167EEBu)).size(), 62u);
  EXPECT_EQ(BinaryText(-129), "101111111");
}

TEST(InspectorNumbers, HexFloatAndGuidTexts) {
  EXPECT_EQ(HexText(0), "0");
  EXPECT_EQ(HexText(0xABCDEF), "ABCDEF");
  EXPECT_EQ(HexText(std::numeric_limits<uint64_t>::max()), "FFFFFFFFFFFFFFFF");
  // The double nearest to 1.005 lies just below it, so two decimals give 1.00 and not 1.01. Large
  // values are written out without an exponent.
  const struct {
    double Value;
    char Separator;
    const char* Expected;
  } floats[] = {
      {0.0, '.', "0.00"},
      {1.005, '.', "1.00"},
      {-2.5, ',', "-2,50"},
      {1e20, '.', "100000000000000000000.00"},
      {std::numeric_limits<double>::quiet_NaN(), '.', "NAN"},
      {std::numeric_limits<double>::infinity(), '.', "INF"},
      {-std::numeric_limits<double>::infinity(), '.', "-INF"},
      {std::bit_cast<float>(0x3F800000u), '.', "1.00"},
  };
  for (const auto& c : floats) EXPECT_EQ(FloatText(c.Value, c.Separator), c.Expected) << c.Value;
  // The largest double has 309 digits before the separator; the separator and two decimals add 3.
  EXPECT_EQ(FloatText(std::numeric_limits<double>::max(), '.').size(), 309u + 3u);

  std::array<uint8_t, 16> block;
  for (int i = 0; i < 16; ++i) block[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 0x11);
  // The first three groups are little-endian numbers, so their bytes appear reversed; the last
  // eight bytes keep their order.
  EXPECT_EQ(GuidText(block), "{33221100-5544-7766-8899-AABBCCDDEEFF}");
}

TEST(InspectorWindow, ReadsPadsWithZerosAndSwapsToBigEndian) {
  const uint8_t data[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09,
                          0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12};
  // The window begins at index 1 and takes 16 bytes, 0x02 to 0x11; the final 0x12 stays outside.
  const auto window = TInspectorWindow::Read(data, sizeof data, 1);
  EXPECT_EQ(window.Byte(), 0x02);
  EXPECT_EQ(window.Word(false), 0x0302);
  EXPECT_EQ(window.Word(true), 0x0203);
  EXPECT_EQ(window.DWord(false), 0x05040302u);
  EXPECT_EQ(window.DWord(true), 0x02030405u);
  EXPECT_EQ(window.QWord(false), 0x0908070605040302u);
  EXPECT_EQ(window.QWord(true), 0x0203040506070809u);
  EXPECT_EQ(window.Block(true)[0], 0x11);
  EXPECT_EQ(window.Block(true)[15], 0x02);
  EXPECT_EQ(window.Block(false)[15], 0x11);

  // The last byte: the rest is zero, so the 16-bit value is the byte itself.
  const auto last = TInspectorWindow::Read(data, sizeof data, sizeof data - 1);
  EXPECT_EQ(last.Word(false), 0x12);
  // Padding comes before swapping: the bytes 12 00 read as big-endian give 0x1200, not 0x12.
  EXPECT_EQ(last.Word(true), 0x1200);
  EXPECT_EQ(last.QWord(false), 0x12u);
  for (size_t i = 1; i < 16; ++i) EXPECT_EQ(last.Bytes[i], 0);
  EXPECT_EQ(TInspectorWindow::Read(data, sizeof data, sizeof data).QWord(false), 0u);
  EXPECT_EQ(TInspectorWindow::Read(nullptr, 0, 0).QWord(false), 0u);
}

TEST(InspectorStartOffset, ParsesDecimalAndDollarHexAndGivesZeroForTheRest) {
  // Hex digits fill 32 bits, so $FFFFFFFF becomes -1, while $100000000 needs a 33rd bit and gives
  // 0. Decimal text must fit the signed range.
  const struct {
    const char* Text;
    int32_t Expected;
  } cases[] = {
      {"0", 0},
      {"1234", 1234},
      {"-16", -16},
      {"+7", 7},
      {"$10", 16},
      {"$ff", 255},
      {"0x20", 32},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"2147483648", 0},
      {"$100000000", 0},
      {"12a", 0},
      {"", 0},
      {"$", 0},
      {"-", 0},
      {"abc", 0},
      {"1 2", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseStartOffset(c.Text), c.Expected) << c.Text;
  EXPECT_EQ(StartOffsetHexText(-1), "FFFFFFFF");
  EXPECT_EQ(StartOffsetBinaryText(-2), "11111110");
  // A double click past 2^32 makes the caret the start offset: all of its digits show.
  EXPECT_EQ(StartOffsetText((int64_t{5} << 30) + 1), "5368709121");
  EXPECT_EQ(StartOffsetHexText((int64_t{5} << 30) + 1), "140000001");
  // The first position past the int32_t range keeps its eight digits and is not sign-extended.
  EXPECT_EQ(StartOffsetHexText(int64_t{INT32_MAX} + 1), "80000000");
}
