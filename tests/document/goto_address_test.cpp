// The go-to box's address: hexadecimal after any "x" (from the third character), else a
// decimal or "$" hexadecimal integer; only bytes of the data are targets.
#include <gtest/gtest.h>

#include <cstdint>

#include "document/engine/GotoAddress.h"

namespace {

TEST(GotoAddress, ReadsTheFormsUsersType) {
  const struct {
    const char* Text;
    std::optional<int64_t> Want;
  } cases[] = {
      {"0x10", 16},
      {"16", 16},
      {"$10", 16},
      {"0X1f", 31},
      {"0x1F", 31},
      {" 16 ", 16},
      {"+16", 16},
      {"-5", -5},
      {"0", 0},
      {"$7FFFFFFF", 2147483647},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483648LL},
      {"0xFFFFFFFF", 0xFFFFFFFF},
      {"1x10", 16},  // any "x": the third character on is hexadecimal
      {"x", {}},
      {"0x", {}},
      {"", {}},
      {"  ", {}},
      {"abc", {}},
      {"12a", {}},
      {"1 6", {}},
      {"$", {}},
      {"$G", {}},
      {"0x1G", {}},
      {"--5", {}},
      {"2147483648", 2147483648LL},
      {"0x100000000", 0x100000000LL},
      {"0x7FFFFFFFFFFFFFFF", INT64_MAX},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"$7fffffffffffffff", INT64_MAX},
      {"0x8000000000000000", {}},
      {"9223372036854775808", {}},
      {"-9223372036854775809", {}},
      {"$8000000000000000", {}},
      {"0x1FFFFFFFFFFFFFFFF", {}},
      {"99999999999999999999", {}},
      {"１６", {}},
      {"1e3", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseGotoAddress(c.Text), c.Want) << '"' << c.Text << '"';
}

TEST(GotoAddress, OnlyBytesOfTheDataAreTargets) {
  EXPECT_EQ(GotoTarget("0x10", 17), 16);
  EXPECT_EQ(GotoTarget("16", 16), std::nullopt);  // past the end
  EXPECT_EQ(GotoTarget("15", 16), 15);
  EXPECT_EQ(GotoTarget("0", 0), std::nullopt);  // an empty document has none
  EXPECT_EQ(GotoTarget("-1", 16), std::nullopt);
  EXPECT_EQ(GotoTarget("garbage", 16), std::nullopt);
  // Offsets past 4 GiB in a document that large.
  const int64_t sixGiB = int64_t(6) << 30;
  EXPECT_EQ(GotoTarget("0x140000000", sixGiB), int64_t(5) << 30);
  EXPECT_EQ(GotoTarget("6442450943", sixGiB), sixGiB - 1);
  EXPECT_EQ(GotoTarget("6442450944", sixGiB), std::nullopt);
}

}  // namespace
