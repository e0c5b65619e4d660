/*
 * Checks a printf-like formatter that takes its arguments as a list of typed values, either
 * integers or strings. A directive takes the next value in order, and hexadecimal digits come out
 * in capitals. A wrong format or a missing value still gives a text instead of an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/engine/FormatText.h"

TEST(FormatText, NumbersAndTextsFollowTheirDirectives) {
  const std::string status = " Line: %d   Col: %d   Lines: %d   Char: %2.2x   Sel: %d ";
  EXPECT_EQ(FormatText(status, {int64_t(3), int64_t(7), int64_t(12), int64_t(0x0A), int64_t(0)}),
            " Line: 3   Col: 7   Lines: 12   Char: 0A   Sel: 0 ");
  // The precision in %2.2x is a minimum, so 4E2D keeps its four digits while 0A above is padded to
  // two.
  EXPECT_EQ(FormatText(status, {int64_t(1), int64_t(1), int64_t(1), int64_t(0x4E2D), int64_t(5)}),
            " Line: 1   Col: 1   Lines: 1   Char: 4E2D   Sel: 5 ");
  const struct {
    const char* Format;
    TFormatArg Arg;
    const char* Expected;
  } cases[] = {
      {"%x", int64_t(255), "FF"},
      {"%4.4x", int64_t(0xAB), "00AB"},
      {"%6x", int64_t(0xAB), "    AB"},
      {"%-6x|", int64_t(0xAB), "AB    |"},
      {"%d", int64_t(-42), "-42"},
      {"%.3d", int64_t(-7), "-007"},
      {"%d", int64_t(INT64_MIN), "-9223372036854775808"},
      {"%x", int64_t(-1), "FFFFFFFFFFFFFFFF"},
      {"%s!", std::string("abc"), "abc!"},
      {"%.2s", std::string("abc"), "ab"},
      {"%5s", std::string("ab"), "   ab"},
      {"100%%", int64_t(1), "100%"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatText(c.Format, {c.Arg}), c.Expected) << c.Format;
}

TEST(FormatText, BrokenTranslationsNeverCrashOrReadPastTheArguments) {
  EXPECT_EQ(FormatText("a %d b %d", {int64_t(1)}), "a 1 b ");
  EXPECT_EQ(FormatText("%s", {int64_t(1)}), "");
  EXPECT_EQ(FormatText("%d", {std::string("x")}), "");
  // An unknown directive is copied as it stands and uses up no argument, so the 5 is still there
  // for %d.
  EXPECT_EQ(FormatText("%q %d", {int64_t(5)}), "%q 5");
  EXPECT_EQ(FormatText("end %", {}), "end %");
  EXPECT_EQ(FormatText("end %5", {}), "end %5");
  // The huge width is held to 999: 998 spaces and the digit.
  EXPECT_EQ(FormatText("%99999999999d", {int64_t(1)}).size(), 999u);
}
