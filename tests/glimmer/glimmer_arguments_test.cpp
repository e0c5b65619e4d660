/*
 * Checks the parsing of arguments and window properties with tables of inputs and expected
 * results, without starting a program or an X server. The window tests follow the step from the
 * command line to a 32-bit window number, in which 0 stands for no window given. The application
 * ID tests follow the step from raw property bytes to printable UTF-8, in which an empty string
 * stands for no usable ID.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "glimmer/ApplicationId.h"
#include "glimmer/WindowHandle.h"

namespace {

struct THandleCase {
  const char* FText;
  std::uint32_t FExpected;
};

// A minus sign gives 0x100000000 - 0x1A2B = 0xFFFFE5D5, and negating that number leads back to
// 0x1A2B. The size limit applies before the sign: -100000000 has the magnitude 2^32, which would
// negate to 0, but 0xFFFFFFFF is expected.
TEST(GlimmerWindowHandle, ReadsLikeTheUnsignedHexConversion) {
  const THandleCase cases[] = {
      {"1a2b", 0x1A2B},
      {"0x1A2B", 0x1A2B},
      {"0X1a2B", 0x1A2B},
      {" \t\n0x1a2b", 0x1A2B},
      {"+1a2b", 0x1A2B},
      {"+0x1a2b", 0x1A2B},
      {"1a2bxyz", 0x1A2B},  // reading stops at the first non-digit
      {"1a2b 99", 0x1A2B},
      {"-1", 0xFFFFFFFF},  // a minus sign negates modulo 2^32
      {"-0x1a2b", 0xFFFFE5D5},
      {"-FFFFE5D5", 0x1A2B},
      {"ffffffff", 0xFFFFFFFF},
      {"00000000001a2b", 0x1A2B},  // leading zeros are no overflow
      // Too large for an X window ID: saturates instead of wrapping onto another window.
      {"100001a2b", 0xFFFFFFFF},
      {"-100000000", 0xFFFFFFFF},
      // Everything below reads as 0, that is "no window given".
      {"0", 0},
      {"0x0", 0},
      {"-0", 0},
      {"", 0},
      {"   ", 0},
      {"hello", 0},
      {"xyz", 0},
      {"0x", 0},
      {"0xg1", 0},  // "0x" is no prefix without a digit behind it: the lone 0
      {"+-1", 0},
      {"- 1", 0},
      {"0x-1", 0},
  };
  for (const THandleCase& c : cases) {
    EXPECT_EQ(ParseWindowHandle(c.FText), c.FExpected) << '"' << c.FText << '"';
  }
}

TEST(GlimmerWindowHandle, OnlyTheFirstArgumentCounts) {
  const char* none[] = {"glimmer"};
  const char* first[] = {"glimmer", "0x10", "0x20"};
  const char* zeroFirst[] = {"glimmer", "0", "0x20"};
  const char* wordFirst[] = {"glimmer", "window", "0x20"};
  EXPECT_EQ(WindowFromArguments(1, none), 0u);
  EXPECT_EQ(WindowFromArguments(3, first), 0x10u);
  // A first argument that reads as 0 is not skipped in favour of the valid number behind it.
  EXPECT_EQ(WindowFromArguments(3, zeroFirst), 0u);
  EXPECT_EQ(WindowFromArguments(3, wordFirst), 0u);
  // The array is null here, so the count has to be checked before argv is read.
  EXPECT_EQ(WindowFromArguments(0, nullptr), 0u);
}

// The spelling must match exactly, including case and the number of hyphens; anything else leaves
// the request at grProbe.
TEST(GlimmerWindowHandle, HelpAndVersionOnlyAsTheFirstArgument) {
  const struct {
    std::vector<const char*> FArgs;
    TGlimmerRequest FExpected;
  } cases[] = {
      {{"glimmer"}, grProbe},
      {{"glimmer", "--help"}, grHelp},
      {{"glimmer", "-h"}, grHelp},
      {{"glimmer", "--version"}, grVersion},
      {{"glimmer", "--version", "--help"}, grVersion},
      {{"glimmer", "0x10", "--help"}, grProbe},
      {{"glimmer", "--HELP"}, grProbe},
      {{"glimmer", "-help"}, grProbe},
  };
  for (const auto& c : cases) {
    // Unlike the argv of main, this array has no closing null pointer, so the count is the only
    // bound.
    EXPECT_EQ(RequestFromArguments(static_cast<int>(c.FArgs.size()), c.FArgs.data()), c.FExpected)
        << (c.FArgs.size() > 1 ? c.FArgs[1] : "(none)");
  }
  EXPECT_EQ(RequestFromArguments(0, nullptr), grProbe);
}

// FRaw is a std::string because property bytes may contain NULs. A row that needs them gives the
// length: "org.example.App" has 15 characters, so 16 takes the stored terminator along.
struct TIdCase {
  std::string FRaw;
  TTextEncoding FEncoding;
  std::string FExpected;
};

// One refused character voids the whole text; nothing is cut out or replaced. The encoding decides
// what a byte means: E9 is a complete letter in Latin-1 and becomes C3 A9, while in UTF-8 it opens
// a three-byte sequence that never gets finished.
TEST(GlimmerApplicationId, KeepsPrintableTextAndRefusesTheRest) {
  // Some literals are split before a letter or digit because a hex escape swallows all hex digits
  // that follow: "\x9F" and "e" in one piece would be read as one number.
  const TIdCase cases[] = {
      {"org.example.App", teUtf8, "org.example.App"},
      {std::string("org.example.App\0", 16), teUtf8, "org.example.App"},  // stored terminator
      {std::string("first\0second", 12), teUtf8, "first"},
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       teUtf8,
       "Gr\xC3\xBC\xC3\x9F"
       "e"},
      {"caf\xE9", teLatin1, "caf\xC3\xA9"},  // STRING properties are Latin-1
      {"caf\xE9", teUtf8, ""},               // ...but the same byte is broken UTF-8
      {"\xC3\x28", teUtf8, ""},
      {"\xC0\xAF", teUtf8, ""},          // overlong "/"
      {"\xED\xA0\x80", teUtf8, ""},      // surrogate
      {"\xF4\x90\x80\x80", teUtf8, ""},  // above U+10FFFF
      {"\xE2\x82", teUtf8, ""},          // cut short
      {"\xF0\x9F\x98\x80", teUtf8, "\xF0\x9F\x98\x80"},
      // Control characters would break a script's output or drive the terminal.
      {"two\nlines", teUtf8, ""},
      {"tab\there", teUtf8, ""},
      {"\x1B]0;title\x07", teUtf8, ""},
      {"del\x7F", teUtf8, ""},
      {"c1\xC2\x9B"
       "31m",
       teUtf8, ""},
      {"c1\x9B"
       "31m",
       teLatin1, ""},
      {"nbsp\xC2\xA0ok", teUtf8, "nbsp\xC2\xA0ok"},
      {"", teUtf8, ""},
  };
  for (const TIdCase& c : cases) {
    EXPECT_EQ(CleanApplicationId(c.FRaw, c.FEncoding), c.FExpected) << '"' << c.FRaw << '"';
  }
}

// A missing, empty or refused class name gives no result at all, whereas an empty or refused
// instance name just stays empty beside a good class name.
TEST(GlimmerApplicationId, WmClassSplitsAtTheFirstNul) {
  using namespace std::string_literals;
  const struct {
    std::string FRaw;
    TTextEncoding FEncoding;
    std::optional<std::pair<std::string, std::string>> FExpected;
  } cases[] = {
      {"editor\0Editor\0"s, teLatin1, std::pair{"editor"s, "Editor"s}},
      {"editor\0Editor"s, teLatin1, std::pair{"editor"s, "Editor"s}},  // no terminator at the end
      {"\0Editor\0"s, teLatin1, std::pair{""s, "Editor"s}},
      {"caf\xE9\0Caf\xE9\0"s, teLatin1, std::pair{"caf\xC3\xA9"s, "Caf\xC3\xA9"s}},
      {"caf\xE9\0Cafe\0"s, teUtf8, std::pair{""s, "Cafe"s}},  // a refused instance name is empty
      {"x\0Bad\x1B[2J\0"s, teLatin1, std::nullopt},
      {"lonely", teLatin1, std::nullopt},
      {"editor\0\0"s, teLatin1, std::nullopt},
      {"", teLatin1, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto wmClass = ParseWmClass(c.FRaw, c.FEncoding);
    // ASSERT ends the test here on a mismatch, because the lines below would otherwise dereference
    // an empty optional.
    ASSERT_EQ(wmClass.has_value(), c.FExpected.has_value()) << c.FRaw;
    if (wmClass) {
      EXPECT_EQ(wmClass->FInstanceName, c.FExpected->first) << c.FRaw;
      EXPECT_EQ(wmClass->FClassName, c.FExpected->second) << c.FRaw;
    }
  }
  // The stored terminator has to go before the suffix is looked for, or the text would not end in
  // ".desktop".
  EXPECT_EQ(DesktopFileId("org.kde.dolphin.desktop\0"s, teUtf8), "org.kde.dolphin");
  EXPECT_EQ(DesktopFileId("bad\n.desktop", teUtf8), "");
}

TEST(GlimmerApplicationId, StripsOnlyATrailingDesktopSuffix) {
  EXPECT_EQ(StripDesktopSuffix("org.kde.dolphin.desktop"), "org.kde.dolphin");
  EXPECT_EQ(StripDesktopSuffix("org.kde.dolphin"), "org.kde.dolphin");
  EXPECT_EQ(StripDesktopSuffix("app.desktop.helper"), "app.desktop.helper");
  // The bare suffix stays, as removing it would leave an empty ID.
  EXPECT_EQ(StripDesktopSuffix(".desktop"), ".desktop");
  EXPECT_EQ(StripDesktopSuffix(""), "");
}

}  // namespace
