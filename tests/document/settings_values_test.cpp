/*
 * Checks how settings text becomes a bool or an int and how a bool becomes text again. Each table
 * row holds an input and its expected optional, where {} stands for refused text, so a refusal
 * stays distinct from false or 0.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/engine/SettingsValues.h"

TEST(SettingsValues, BooleansReadFromEveryAcceptedWordAndNothingElse) {
  const struct {
    const char* Text;
    std::optional<bool> Expected;
  } cases[] = {
      {"TRUE", true},
      {"true", true},
      {"Yes", true},
      {"y", true},
      {"  Y \t", true},
      {"FALSE", false},
      {"false", false},
      {"No", false},
      {"n", false},
      {" N ", false},
      {"", {}},
      {"1", {}},
      {"0", {}},
      {"T", {}},
      {"F", {}},
      {"YESS", {}},
      {"TRUE FALSE", {}},
      {"ja", {}},
      {"\xE6\x98\xAF", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSettingsBool(c.Text), c.Expected) << '"' << c.Text << '"';
}

TEST(SettingsValues, BooleansAreWrittenAsTextThatReadsBack) {
  EXPECT_STREQ(SettingsBoolText(true), "TRUE");
  EXPECT_STREQ(SettingsBoolText(false), "FALSE");
  // The round trip ties writer and parser together: a changed word in one must be accepted by the
  // other.
  EXPECT_EQ(ParseSettingsBool(SettingsBoolText(true)), true);
  EXPECT_EQ(ParseSettingsBool(SettingsBoolText(false)), false);
}

// Both limits are inclusive: with 1 to 256, 256 passes while 257 and 0 are refused, not clamped.
// The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
TEST(SettingsValues, IntegersOutsideTheRangeOrNotNumbersAreRefused) {
  const struct {
    const char* Text;
    int Min, Max;
    std::optional<int> Expected;
  } cases[] = {
      {"16", 1, 256, 16},
      {" 32 ", 1, 256, 32},
      {"+8", 1, 256, 8},
      {"-1", -1, 8, -1},
      {"256", 1, 256, 256},
      {"257", 1, 256, {}},
      {"0", 1, 256, {}},
      {"", 0, 10, {}},
      {"12abc", 0, 100, {}},
      {"0x10", 0, 100, {}},
      {"1.5", 0, 100, {}},
      {"99999999999999999999", 0, 100, {}},
      {"-2147483648", -2147483647 - 1, 0, -2147483647 - 1},
      {"2147483648", 0, 2147483647, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSettingsInt(c.Text, c.Min, c.Max), c.Expected) << c.Text;
}
