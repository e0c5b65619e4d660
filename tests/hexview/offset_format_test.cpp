/*
 * Parses offset formats, prints offsets with them and converts digits, then compares the results
 * with literal strings. A format is an optional unit before %, an optional digit count before !, a
 * radix, a colon, and a prefix and suffix parted by a bar. The parser tests call THexOffsetFormat
 * directly. The layout tests reach it through SetOffsetFormat, then change sizes and units to see
 * the printed offsets follow. The last tests cover the free functions for radix and hex text.
 */
#include <gtest/gtest.h>

#include <string>

#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/HexConvert.h"
#include "hexview/engine/THexLayout.h"
#include "hexview/engine/THexOffsetFormat.h"

namespace {

// Returns "(accepted)" when nothing was thrown, so a format that slips through shows up as a text
// mismatch in the table.
std::string ParseError(const std::string& Format, int BytesPerRow = 16, int BytesPerColumn = 2,
                       int RulerUnit = 1) {
  try {
    THexOffsetFormat::Parse(Format, BytesPerRow, BytesPerColumn, RulerUnit);
  } catch (const EHexEditor& e) {
    return e.what();
  }
  return "(accepted)";
}

}  // namespace

// Numbers inside a format are hexadecimal: 10%10 asks for 16 bytes per unit and !11 for radix 17.
// R and c take the unit from the row and column sizes, so the same check refuses them at 16 and 3.
// Cut to 32 bits, 100000010 would become 10h, a valid radix; it is held at FFFFFFFFh instead.
TEST(OffsetFormat, RefusesEveryMalformedFormatWithItsMessage) {
  struct TCase {
    const char* Format;
    int BytesPerRow;
    int BytesPerColumn;
    const char* Message;
  } cases[] = {
      {"-!1:|", 16, 2, "Invalid radix in offset format (1h), allowed: 02h..10h"},
      {"-!0:|", 16, 2, "Invalid radix in offset format (0h), allowed: 02h..10h"},
      {"-!11:|", 16, 2, "Invalid radix in offset format (11h), allowed: 02h..10h"},
      {"-!1FF:|", 16, 2, "Invalid radix in offset format (1FFh), allowed: 02h..10h"},
      {"-!10|", 16, 2, "Missing char in offset format: :"},
      {"-!10", 16, 2, "Missing char in offset format: :"},
      {"-!:", 16, 2, "Missing char in offset format: number radix"},
      {"x", 16, 2, "Missing char in offset format: number radix"},
      {"-!10:0x", 16, 2, "Missing char in offset format: |"},
      {"10:", 16, 2, "Missing char in offset format: |"},
      {"3%10:|", 16, 2, "Invalid bytes per unit value 3, allowed: 1,2,4,8"},
      {"10%10:|", 16, 2, "Invalid bytes per unit value 16, allowed: 1,2,4,8"},
      {"R%-!10:|", 16, 2, "Invalid bytes per unit value 16, allowed: 1,2,4,8"},
      {"c%10:|", 16, 3, "Invalid bytes per unit value 3, allowed: 1,2,4,8"},
      // Overlong numbers are refused, never wrapped into an accepted value.
      {"-!100000010:|", 16, 2, "Invalid radix in offset format (FFFFFFFFh), allowed: 02h..10h"},
      {"100000001%10:|", 16, 2, "Invalid bytes per unit value 4294967295, allowed: 1,2,4,8"},
      // The unit is checked before the radix.
      {"3%1:|", 16, 2, "Invalid bytes per unit value 3, allowed: 1,2,4,8"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseError(c.Format, c.BytesPerRow, c.BytesPerColumn), c.Message) << c.Format;
}

// A missing unit, with or without its %, takes the ruler unit and sets ffDefaultUnit; R and C set
// flags of their own. A dash as digit count sets ffAutoWidth and leaves the minimum at 1. The
// first bar after the colon ends the prefix, so a|b|c gives prefix a and suffix b|c.
TEST(OffsetFormat, ParsesEachPart) {
  struct TCase {
    const char* Format;
    int RulerUnit;
    int Unit;
    uint8_t Flags;
    int MinimumDigits;
    int Radix;
    const char* Prefix;
    const char* Suffix;
  } cases[] = {
      {"-!10:0x|", 1, 1, ffAutoWidth | ffDefaultUnit, 1, 16, "0x", ""},
      {"-!10:0x|", 4, 4, ffAutoWidth | ffDefaultUnit, 1, 16, "0x", ""},
      {"0!8:o|", 1, 1, ffDefaultUnit, 0, 8, "o", ""},
      {"a:|", 1, 1, ffDefaultUnit, 1, 10, "", ""},
      {"%a:|", 2, 2, ffDefaultUnit, 1, 10, "", ""},
      {"4%8!A:[|]", 1, 4, 0, 8, 10, "[", "]"},
      {"!10:|h", 1, 1, ffDefaultUnit, 1, 16, "", "h"},
      {"R%-!A:|", 1, 8, ffRowUnit | ffAutoWidth, 1, 10, "", ""},
      {"r%2:|", 1, 8, ffRowUnit, 1, 2, "", ""},
      {"C%10:|", 1, 2, ffColumnUnit, 1, 16, "", ""},
      {"10:a|b|c", 1, 1, ffDefaultUnit, 1, 16, "a", "b|c"},
      {"10:<:>|", 1, 1, ffDefaultUnit, 1, 16, "<:>", ""},
  };
  for (const auto& c : cases) {
    // Rows of 8 and columns of 2 are what R and C resolve to in the table's Unit values.
    const THexOffsetFormat f = THexOffsetFormat::Parse(c.Format, 8, 2, c.RulerUnit);
    EXPECT_EQ(f.Format, c.Format);
    EXPECT_EQ(f.Unit, c.Unit) << c.Format;
    EXPECT_EQ(f.Flags, c.Flags) << c.Format;
    EXPECT_EQ(f.MinimumDigits, c.MinimumDigits) << c.Format;
    EXPECT_EQ(f.Radix, c.Radix) << c.Format;
    EXPECT_EQ(f.Prefix, c.Prefix) << c.Format;
    EXPECT_EQ(f.Suffix, c.Suffix) << c.Format;
  }
}

TEST(OffsetFormat, EmptyFormatIsValidAndGivesEmptyOffsets) {
  const THexOffsetFormat f = THexOffsetFormat::Parse("", 16, 2, 1);
  EXPECT_TRUE(f.Empty());
  EXPECT_EQ(f.Flags, 0);
  EXPECT_EQ(f.Text(1234, false), "");
}

TEST(OffsetFormat, TextDividesByUnitAndPads) {
  THexOffsetFormat f = THexOffsetFormat::Parse("0!8:o|", 16, 2, 1);
  // With a minimum of 0 digits, offset 0 leaves just the prefix.
  EXPECT_EQ(f.Text(0, false), "o");
  EXPECT_EQ(f.Text(8, false), "o10");
  f = THexOffsetFormat::Parse("4%6!10:<|>", 16, 2, 1);
  // 0x1FC div 4 is 0x7F, padded to six digits. The second argument picks lower-case digits: 0xABC
  // div 4 gives 2af.
  EXPECT_EQ(f.Text(0x1FC, false), "<00007F>");
  EXPECT_EQ(f.Text(0xABC, true), "<0002af>");
  // Only an offset of 0 itself disappears with zero minimum digits; 1 div 2 still prints.
  f = THexOffsetFormat::Parse("2%0!10:|", 16, 2, 1);
  EXPECT_EQ(f.Text(1, false), "0");
}

TEST(OffsetFormat, HugeMinimumDigitCountStaysBounded) {
  // Ten F digits exceed 32 bits, so the stored count stops at INT32_MAX. Text then pads no further
  // than MaxPaddedDigits, or one offset would need a string of about 2 GB.
  const THexOffsetFormat f = THexOffsetFormat::Parse("FFFFFFFFFF!10:|", 16, 2, 1);
  EXPECT_EQ(f.MinimumDigits, INT32_MAX);
  const std::string text = f.Text(0x1234, false);
  EXPECT_EQ(text.size(), static_cast<size_t>(THexOffsetFormat::MaxPaddedDigits));
  EXPECT_EQ(text.substr(text.size() - 5), "01234");
}

TEST(LayoutOffsetFormat, RefusedFormatKeepsThePreviousOne) {
  THexLayout layout;
  layout.SetExtent(300, false);
  layout.SetOffsetFormat("0!8:o|");
  // The closing bar is missing, so parsing throws. Checking the printed text as well as the string
  // shows that the parsed parts were kept too.
  EXPECT_THROW(layout.SetOffsetFormat("-!10:0x"), EHexEditor);
  EXPECT_EQ(layout.OffsetFormat(), "0!8:o|");
  EXPECT_EQ(layout.OffsetText(8), "o10");
}

// The width comes from the start of the last row, not from the size: 4096 bytes end in row FF0,
// three digits, and one more byte opens row 1000, four digits. Insert mode also counts the
// position after the last byte, so there 4096 bytes already need four.
TEST(LayoutOffsetFormat, AutomaticWidthFollowsTheLastRow) {
  struct TCase {
    int DataSize;
    bool InsertMode;
    const char* First;
    const char* LastRow;
  } cases[] = {
      {0, false, "0x0", "0x0"},
      {4096, false, "0x000", "0xFF0"},
      {4097, false, "0x0000", "0x1000"},
      {4096, true, "0x0000", "0x1000"},
  };
  for (const auto& c : cases) {
    THexLayout layout;
    layout.SetExtent(c.DataSize, c.InsertMode);
    EXPECT_EQ(layout.OffsetText(0), c.First) << c.DataSize;
    EXPECT_EQ(layout.GutterText(), c.LastRow) << c.DataSize;
  }
  THexLayout layout;
  layout.SetExtent(4097, false);
  EXPECT_EQ(layout.OffsetText(256), "0x0100");
  layout.SetHexLowerCase(true);
  EXPECT_EQ(layout.OffsetText(0xFF0), "0x0ff0");
}

TEST(LayoutOffsetFormat, RowUnitNeedsAUnitSizedRowAndFollowsIt) {
  THexLayout layout;
  layout.SetExtent(100, false);
  // Caught by hand because the message matters: R is checked against the row size in force when
  // the format is set.
  try {
    layout.SetOffsetFormat("R%-!10:|");
    FAIL() << "accepted with 16 bytes per row";
  } catch (const EHexEditor& e) {
    EXPECT_STREQ(e.what(), "Invalid bytes per unit value 16, allowed: 1,2,4,8");
  }
  layout.SetBytesPerRow(8);
  layout.SetOffsetFormat("R%-!A:|");
  EXPECT_EQ(layout.OffsetText(80), "10");
  // Later row sizes are taken as they come, even those the parser would refuse.
  layout.SetBytesPerRow(20);
  EXPECT_EQ(layout.OffsetText(80), "4");
}

TEST(LayoutOffsetFormat, ColumnAndDefaultUnitsFollowTheirProperties) {
  THexLayout layout;
  layout.SetExtent(1000, false);
  layout.SetOffsetFormat("C%a:|");
  layout.SetBytesPerColumn(4);
  EXPECT_EQ(layout.OffsetText(40), "10");

  layout.SetOffsetFormat("a:|");
  // With no ruler unit set, the default unit follows the bytes per unit: 40 div 4 is 10. A ruler
  // unit of 8 takes over and gives 5, and -1 hands the choice back.
  layout.SetBytesPerUnit(4);
  EXPECT_EQ(layout.OffsetText(40), "10");
  layout.SetRulerBytesPerUnit(8);
  EXPECT_EQ(layout.OffsetText(40), "5");
  layout.SetRulerBytesPerUnit(-1);
  EXPECT_EQ(layout.OffsetText(40), "10");
}

TEST(LayoutOffsetFormat, HookReplacesTheFormatAndIsNotReentered) {
  THexLayout layout;
  layout.SetExtent(64, false);
  int calls = 0;
  // The hook calls OffsetText on the same layout, which would recurse without end if the inner
  // call reached the hook again; the count of 1 shows that it does not.
  layout.OnGetOffsetText = [&](int64_t Number, std::string& Text) {
    ++calls;
    // From inside the hook the format answers.
    Text = "<" + std::to_string(Number) + "|" + layout.OffsetText(Number) + ">";
  };
  EXPECT_EQ(layout.OffsetText(32), "<32|0x20>");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(layout.GutterText(), "<48|0x30>");
  // Positions are 64-bit: the hook sees the whole offset, high half included.
  EXPECT_EQ(layout.OffsetText(0x100000010LL), "<4294967312|0x100000010>");

  layout.OnGetOffsetText = [](int64_t, std::string&) { throw EHexEditor("hook failed"); };
  EXPECT_THROW(layout.OffsetText(1), EHexEditor);
  layout.OnGetOffsetText = [](int64_t, std::string& Text) { Text = "again"; };
  EXPECT_EQ(layout.OffsetText(1), "again");  // a throwing hook does not stay "running"
}

TEST(LayoutOffsetFormat, AnyOffsetTextFallsBackToHex) {
  THexLayout layout;
  layout.SetOffsetFormat("");
  EXPECT_EQ(layout.OffsetText(0x1F), "");
  EXPECT_EQ(layout.AnyOffsetText(0x1F), "1F");
  layout.SetOffsetFormat("a:|");
  EXPECT_EQ(layout.AnyOffsetText(0x1F), "31");
}

// The third argument is a minimum digit count, and zero or a negative one still yields at least
// one digit. The value is unsigned, so FFFFFFFFh needs 32 binary digits.
TEST(RadixConversion, IntToRadix) {
  EXPECT_EQ(IntToRadix(0, 16, 1), "0");
  EXPECT_EQ(IntToRadix(0, 16, 0), "0");
  EXPECT_EQ(IntToRadix(255, 2, 0), "11111111");
  EXPECT_EQ(IntToRadix(5, 10, 3), "005");
  EXPECT_EQ(IntToRadix(0xFFFFFFFFu, 16), "FFFFFFFF");
  EXPECT_EQ(IntToRadix(0xFFFFFFFFu, 2).size(), 32u);
  EXPECT_EQ(IntToRadix(64, 8, -5), "100");
}

// Empty text counts as 0, but a space or a sign is refused. Messages show the character in upper
// case and the radix in hexadecimal, so radix 10 reads Ah.
TEST(RadixConversion, RadixToInt) {
  EXPECT_EQ(RadixToInt("", 16), 0);
  EXPECT_EQ(RadixToInt("ff", 16), 255);
  EXPECT_EQ(RadixToInt("0777", 8), 511);
  EXPECT_EQ(RadixToInt("101", 2), 5);
  struct TCase {
    const char* Text;
    int Radix;
    const char* Message;
  } cases[] = {
      {"1g", 16, "Invalid character G, cannot convert using radix 10h"},
      {"12", 2, "Invalid character 2, cannot convert using radix 2h"},
      {"9a", 10, "Invalid character A, cannot convert using radix Ah"},
      {"1 2", 10, "Invalid character  , cannot convert using radix Ah"},
      {"-1", 10, "Invalid character -, cannot convert using radix Ah"},
  };
  for (const auto& c : cases) {
    try {
      RadixToInt(c.Text, c.Radix);
      ADD_FAILURE() << c.Text << " accepted";
    } catch (const EHexEditor& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
}

// Digits pair up across whatever separates them, so "1 2" is the one byte 12h. An odd digit at the
// end is dropped: 123 gives 12h. Swap makes the first digit of a pair the low nibble, so 12ab
// becomes 21h, BAh.
TEST(HexText, HexTextToBytesSkipsNonDigitsWithoutBreakingPairs) {
  struct TCase {
    const char* Text;
    bool Swap;
    std::vector<uint8_t> Bytes;
  } cases[] = {
      {"0a B-c", false, {0x0A, 0xBC}},
      {"1 2", false, {0x12}},
      {"123", false, {0x12}},
      {"12ab", true, {0x21, 0xBA}},
      {"xyz", false, {}},
      {"", false, {}},
      {"FF:00:7f", false, {0xFF, 0x00, 0x7F}},
  };
  for (const auto& c : cases) EXPECT_EQ(HexTextToBytes(c.Text, c.Swap), c.Bytes) << c.Text;
}

TEST(HexText, BytesToHexTextRoundTrips) {
  const uint8_t data[] = {0x0A, 0xBC, 0x00, 0xFF};
  EXPECT_EQ(BytesToHexText(data, 4, false), "0ABC00FF");
  EXPECT_EQ(BytesToHexText(data, 4, true), "A0CB00FF");
  for (bool swap : {false, true})
    EXPECT_EQ(HexTextToBytes(BytesToHexText(data, 4, swap), swap), std::vector<uint8_t>(data, data + 4));
  EXPECT_EQ(Swap16(0x1234), 0x3412);
}
