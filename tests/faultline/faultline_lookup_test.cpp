/*
 * Compares the lookup functions with the C library's own error texts instead of a fixed list, so
 * the expected rows follow the library the tests run on. CleanMessage and ParseErrorCode do not
 * depend on it and are checked with tables.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "faultline/LookupMessage.h"

// A line feed vanishes and a carriage return becomes a blank, so a CR LF pair leaves exactly one
// blank.
TEST(FaultlineCleanMessage, RemovesLineFeedsAndBlanksCarriageReturns) {
  const struct {
    std::string Raw;
    std::string Cleaned;
  } cases[] = {
      {"Access is denied.\r\n", "Access is denied. "},
      {"one\r\ntwo\r\n", "one two "},
      {"a\nb", "ab"},
      {"a\rb", "a b"},
      {"\n\n", ""},
      {"", ""},
      {"%1 stays as written\r\n", "%1 stays as written "},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanMessage(c.Raw), c.Cleaned) << c.Raw;
}

TEST(FaultlineLookupMessage, HasTextExactlyForTheCodesTheCLibraryKnows) {
  // The program runs in the "C" locale here, so strerror gives the same text as
  // strerror_l with the current locale.
  int known = 0;
  for (std::uint32_t code = 0; code < KListCodeEnd; ++code) {
    const auto message = LookupMessage(code);
    // strerrordesc_np returns null for an unknown number, whereas strerror makes up a text for it,
    // so only the former can tell which codes exist.
    const char* description = strerrordesc_np(static_cast<int>(code));
    ASSERT_EQ(message.has_value(), description != nullptr) << code;
    if (message) {
      EXPECT_EQ(*message, CleanMessage(std::strerror(static_cast<int>(code)))) << code;
      ++known;
    }
  }
  EXPECT_TRUE(LookupMessage(0).has_value());
  EXPECT_EQ(*LookupMessage(13), std::strerror(13));
  // Keeps the loop from passing with hardly any code known.
  EXPECT_GT(known, 100);
}

TEST(FaultlineLookupMessage, CodesBeyondTheCLibrarysRangeHaveNone) {
  // The last two values would turn negative if converted to int.
  for (std::uint32_t code : {10999u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu})
    EXPECT_FALSE(LookupMessage(code).has_value()) << code;
}

TEST(FaultlineErrorCodeList, ListsKnownCodesAscendingWithATrailingBlank) {
  const auto rows = ErrorCodeList();
  std::vector<TCodeRow> expected;
  for (int code = 0; code < 11000; ++code) {
    // Comparing whole lists checks the order, the blank after each code and that no known code is
    // left out.
    if (strerrordesc_np(code) != nullptr)
      expected.push_back({std::to_string(code) + " ", std::strerror(code)});
  }
  EXPECT_EQ(rows, expected);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().Code, "0 ");
}

// Too large a number gives the maximum, but a character that is no digit gives 0 even after an
// overflow, as the last case shows.
TEST(FaultlineParseErrorCode, ReadsUnsignedDecimalSaturatingAndZeroForAnythingElse) {
  const struct {
    std::string Text;
    std::uint32_t Code;
  } cases[] = {
      {"", 0},
      {"0", 0},
      {"13", 13},
      {"00013", 13},
      {"4294967295", 4294967295u},
      {"4294967296", 4294967295u},
      {"99999999999999999999", 4294967295u},
      {"99999999999999999999999", 4294967295u},
      {"18446744073709551616", 4294967295u},  // wraps 64 bits to 0
      {"12a", 0},
      {"-1", 0},
      {"99999999999999999999x", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseErrorCode(c.Text), c.Code) << c.Text;
}
