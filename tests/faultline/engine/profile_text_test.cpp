/*
 * Covers two text editors and the reading of stored settings, mostly with tables of input and
 * expected result. WithProfileEntry and WithSections return a changed copy of an INI-like text and
 * must leave everything else in it byte for byte. ParseStoredNumber turns one text into a number
 * or nothing, and ReadStoredSettings asks a caller's lookup function for each key and fills a
 * FaultlineSettings from the answers.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "faultline/engine/ProfileText.h"
#include "faultline/engine/StoredSettings.h"

using namespace std::string_literals;

// Section and key are found whatever their case and surrounding blanks. An existing entry is
// replaced as a whole line, so its indent and old spelling go; a new one is placed after the
// section's last entry, ahead of the blank line that separates the next section. A missing section
// is appended after a blank line. Added lines take the line ending the text already uses, and a
// line feed when it has none.
TEST(FaultlineProfileText, ProfileEntryChangesOnlyItsOwnLine) {
  const struct {
    std::string Before, After;
  } cases[] = {
      {"", "[Marrowby]\nFaultline=v2.2\n"},
      {"[fonts]\nA=1", "[fonts]\nA=1\n\n[Marrowby]\nFaultline=v2.2\n"},
      {"[Marrowby]\nFaultline=v1.0\nOther=1\n", "[Marrowby]\nFaultline=v2.2\nOther=1\n"},
      {"[marrowby]\n  faultline = old\n", "[marrowby]\nFaultline=v2.2\n"},
      {"[Marrowby]\nOther=1\n\n[Next]\nFaultline=x\n",
       "[Marrowby]\nOther=1\nFaultline=v2.2\n\n[Next]\nFaultline=x\n"},
      {"[Marrowby]\n;Faultline=commented\n", "[Marrowby]\n;Faultline=commented\nFaultline=v2.2\n"},
      {"[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n\r\n[Marrowby]\r\nFaultline=v2.2\r\n"},
      {"[Marrowby]\r\nFaultline=v1\r\n", "[Marrowby]\r\nFaultline=v2.2\r\n"},
      // A last line that already ends in its carriage return gets only the line feed.
      {"[A]\r\nx=1\r", "[A]\r\nx=1\r\n\r\n[Marrowby]\r\nFaultline=v2.2\r\n"},
      {"[Marrowby]\nFaultline=v1\r", "[Marrowby]\nFaultline=v2.2\r\n"},
      {"[Marrowby]\nA=1\r", "[Marrowby]\nA=1\r\nFaultline=v2.2\r\n"},
      {"[Marrowby]", "[Marrowby]\nFaultline=v2.2\n"},
      {"[ Marrowby ]junk\n", "[ Marrowby ]junk\nFaultline=v2.2\n"},
      // A "[" line without its "]" ends the section before it.
      {"[Marrowby]\nA=1\n[broken\nFaultline=x\n", "[Marrowby]\nA=1\nFaultline=v2.2\n[broken\nFaultline=x\n"},
      {"[Marrowby]\n=Faultline\nFaultline\n", "[Marrowby]\n=Faultline\nFaultline\nFaultline=v2.2\n"},
      // Only the first of two sections of the name is used.
      {"[Marrowby]\nA=1\n[Marrowby]\nFaultline=x\n",
       "[Marrowby]\nA=1\nFaultline=v2.2\n[Marrowby]\nFaultline=x\n"},
      {"[x]\n\0=\xFF\n"s, "[x]\n\0=\xFF\n\n[Marrowby]\nFaultline=v2.2\n"s},
  };
  for (const auto& c : cases) {
    // Applying the same entry to the result must change nothing, so repeated runs neither add
    // lines nor pile up blank ones.
    const std::string once = WithProfileEntry(c.Before, "Marrowby", "Faultline", "v2.2");
    EXPECT_EQ(once, c.After) << c.Before;
    EXPECT_EQ(WithProfileEntry(once, "Marrowby", "Faultline", "v2.2"), once) << c.Before;
  }
}

// Names are compared with their case here, unlike in WithProfileEntry: "[open]" does not count as
// "Open", so both sections are added. New headers go to the end in the order of the events,
// without a blank line between them.
TEST(FaultlineProfileText, MissingSectionsAreAddedOnceInOrder) {
  const std::vector<std::string> events{"Open", "Close"};
  const struct {
    std::string Before, After;
  } cases[] = {
      {"", "[Open]\n[Close]\n"},
      {"[Open]\nSound=a.oga\n[Other]\nx=1", "[Open]\nSound=a.oga\n[Other]\nx=1\n[Close]\n"},
      {" [Close] \n[Open]\n", " [Close] \n[Open]\n"},  // nothing missing: unchanged
      {"[open]\r\n", "[open]\r\n[Open]\r\n[Close]\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithSections(c.Before, events), c.After) << c.Before;
}

TEST(FaultlineStoredSettings, NumbersAreDecimalWithASignAndBlanks) {
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  // The whole text must be a number once the outer blanks are gone. Values one step outside the
  // 64-bit range give nothing instead of being clamped, so a caller can tell them from the real
  // limits.
  const struct {
    std::string Text;
    std::optional<std::int64_t> Value;
  } cases[] = {
      {"35", 35},
      {" -4 ", -4},
      {"+7", 7},
      {"0035", 35},
      {"9223372036854775807", kMax},
      {"-9223372036854775808", kMin},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"tall", std::nullopt},
      {"1 2", std::nullopt},
      {"0x10", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseStoredNumber(c.Text), c.Value) << c.Text;
}

TEST(FaultlineStoredSettings, UnreadableValuesFallBackFieldByField) {
  // The std::less<> comparator lets find below take a string_view without building a std::string
  // first.
  const std::map<std::string, std::string, std::less<>> stored{
      {"DeskTop/Window/Top", "5000"},
      {"DeskTop/Window/Left", "-300"},
      {"DeskTop/Window/Height", "tall"},
      {"DeskTop/Window/Width", "2147483648"},
      {"DeskTop/Window/Show", "-2147483648"},
      {"Options/Error", "-1"},
      {"Options/Save", "5"},
      {"Options/TopMost", "0"},
  };
  const FaultlineSettings read = ReadStoredSettings([&](std::string_view key) -> std::optional<std::string> {
    const auto found = stored.find(key);
    return found != stored.end() ? std::optional(found->second) : std::nullopt;
  });
  // Height and Width are not set below, so they must keep their defaults: "tall" is no number, and
  // 2147483648 is one more than an int holds.
  FaultlineSettings expected;
  expected.Top = 5000;  // taken as stored; the desktop pulls it back later
  expected.Left = -300;
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would give a wider type.
  expected.Show = -2147483647 - 1;
  // The stored -1 is accepted for this unsigned field and becomes its largest value, 2^32 - 1.
  expected.Error = 4294967295u;
  // The stored 5 is not kept as 5.
  expected.Save = 1;
  expected.TopMost = 0;
  EXPECT_EQ(read, expected);

  // A lookup that finds nothing for any key must give exactly the default settings.
  EXPECT_EQ(ReadStoredSettings([](std::string_view) { return std::nullopt; }), FaultlineSettings());
  const FaultlineSettings tooLarge =
      ReadStoredSettings([](std::string_view key) -> std::optional<std::string> {
        // This is 2^32, one more than an unsigned 32-bit field holds. Error must then be 0, not
        // the largest value.
        return key == "Options/Error" ? std::optional<std::string>("4294967296") : std::nullopt;
      });
  EXPECT_EQ(tooLarge.Error, 0u);
}
