/*
 * Checks the byte translations between ANSI and the other character sets, and the functions that
 * display, type and decode characters. ANSI is the hub: TranslateToAnsi and TranslateFromAnsi
 * convert to and from it, and the display and typing cases expect results in line with the same
 * mappings. The table pairs are one-to-one, so whole byte ranges must survive a round trip, while
 * the OEM conversion loses characters and is tested for exactly which ones. The custom pair is
 * state shared by the tests: one of them replaces it and has to put the identity back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "hexview/engine/HexTranslation.h"

namespace {

// Neither table can send two bytes to one value and still pass: if ToAnsi gave 5 for both 1 and 2,
// FromAnsi[5] could be only one of them and the other index would fail.
bool IsInversePair(const THexTranslationTables& Tables) {
  for (int i = 0; i < 256; ++i) {
    if (Tables.FromAnsi[Tables.ToAnsi[i]] != i) return false;
    if (Tables.ToAnsi[Tables.FromAnsi[i]] != i) return false;
  }
  return true;
}

}  // namespace

TEST(TranslationTables, EachPairIsAPermutationAndItsInverse) {
  EXPECT_TRUE(IsInversePair(MacTables()));
  EXPECT_TRUE(IsInversePair(EbcdicTables()));
  EXPECT_TRUE(IsInversePair(CustomTables()));
  for (THexTranslationTables t : {MacTables(), EbcdicTables(), CustomTables()}) {
    std::set<uint8_t> values(t.ToAnsi.begin(), t.ToAnsi.end());
    // Counting distinct values proves the permutation without relying on FromAnsi: 256 entries
    // with 256 different values leave none out.
    EXPECT_EQ(values.size(), 256u);
  }
}

TEST(TranslationTables, SampleEntries) {
  const auto mac = MacTables().ToAnsi;
  for (int i = 0; i < 0x80; ++i) EXPECT_EQ(mac[i], i);
  EXPECT_EQ(mac[0x80], 0xC4);  // Ä
  EXPECT_EQ(mac[0x8E], 0xE9);  // é
  EXPECT_EQ(mac[0xA5], 0xB4);
  EXPECT_EQ(mac[0xD9], 0xDD);
  EXPECT_EQ(mac[0xFF], 0xAF);

  const auto ebcdic = EbcdicTables().ToAnsi;
  EXPECT_EQ(ebcdic[0x40], ' ');
  EXPECT_EQ(ebcdic[0xC1], 'A');
  EXPECT_EQ(ebcdic[0x81], 'a');
  EXPECT_EQ(ebcdic[0xF0], '0');
  EXPECT_EQ(ebcdic[0x4B], '.');
  // This control position pairs with 0xF7, the character that the typing cases further down expect
  // to be refused under tkBCD.
  EXPECT_EQ(ebcdic[0x04], 0xF7);
  EXPECT_EQ(ebcdic[0xE0], '\\');
  EXPECT_EQ(EbcdicTables().FromAnsi['Z'], 0xE9);
}

TEST(TranslationTables, CustomPairIsIdentityUntilReplacedByAPermutation) {
  for (int i = 0; i < 256; ++i) EXPECT_EQ(CustomTables().ToAnsi[i], i);
  // Each entry is 0, so 256 bytes would share one image and no inverse could exist. The refusal
  // must also leave the tables in force untouched, which the entry for 7 shows.
  THexCharTable notPermutation{};
  EXPECT_FALSE(SetCustomToAnsiTable(notPermutation));
  EXPECT_EQ(CustomTables().ToAnsi[7], 7);

  THexCharTable reversed;
  // Mirroring is a permutation that moves each byte: 0x10 is 16, 255 - 16 is 239, and that is the
  // 0xEF expected below.
  for (int i = 0; i < 256; ++i) reversed[i] = static_cast<uint8_t>(255 - i);
  ASSERT_TRUE(SetCustomToAnsiTable(reversed));
  EXPECT_TRUE(IsInversePair(CustomTables()));
  uint8_t b = 0x10;
  TranslateToAnsi(tkCustom, &b, &b, 1);
  EXPECT_EQ(b, 0xEF);

  // The custom tables outlive this test, so the identity is put back here. The typing case that
  // expects 'a' to stay 'a' under tkCustom depends on it.
  THexCharTable identity;
  for (int i = 0; i < 256; ++i) identity[i] = static_cast<uint8_t>(i);
  ASSERT_TRUE(SetCustomToAnsiTable(identity));
}

TEST(TranslationNames, LongAndShortNames) {
  EXPECT_STREQ(TranslationLongNames[tkAsIs], "Windows");
  EXPECT_STREQ(TranslationLongNames[tkDos8], "Dos 8 bits");
  EXPECT_STREQ(TranslationLongNames[tkASCII], "ASCII 7 bits");
  EXPECT_STREQ(TranslationLongNames[tkMac], "Macintosh");
  EXPECT_STREQ(TranslationLongNames[tkBCD], "EBCDIC codepage 38");
  EXPECT_STREQ(TranslationLongNames[tkCustom], "Custom translation");
  EXPECT_STREQ(TranslationLongNames[tkUtf8], "UTF-8");
  const char* shortNames[] = {"WIN", "DOS", "ASC", "MAC", "BCD", "Cust", "UTF8"};
  // A kind added without a short name here stops the build, before the loop could read past the
  // array.
  static_assert(std::size(shortNames) == HexTranslationKindCount);
  for (int k = 0; k < HexTranslationKindCount; ++k) EXPECT_STREQ(TranslationShortNames[k], shortNames[k]);
}

TEST(OemConversion, SharedCharactersMapExactly) {
  struct TPair {
    uint8_t Oem;
    uint8_t Ansi;
  } pairs[] = {
      {0x80, 0xC7},  // Ç
      {0x81, 0xFC},  // ü
      {0x82, 0xE9},  // é
      {0x9C, 0xA3},  // £
      {0x9F, 0x83},  // ƒ
      {0xE1, 0xDF},  // ß
      {0xF8, 0xB0},  // °
      {0xFA, 0xB7},  // ·
      {0xFF, 0xA0},  // no-break space
  };
  // Both directions are checked because the pairs exist in both pages, so neither conversion may
  // fall back on a look-alike.
  for (const auto& p : pairs) {
    // The cast to int makes a failure print the code as a number, where a uint8_t would be
    // streamed as a character.
    EXPECT_EQ(OemToAnsiChar(p.Oem), p.Ansi) << int(p.Oem);
    EXPECT_EQ(AnsiToOemChar(p.Ansi), p.Oem) << int(p.Ansi);
  }
  for (int i = 0; i < 0x80; ++i) {
    EXPECT_EQ(OemToAnsiChar(static_cast<uint8_t>(i)), i);
    EXPECT_EQ(AnsiToOemChar(static_cast<uint8_t>(i)), i);
  }
}

TEST(OemConversion, OnlyCharactersMissingFromTheOtherPageFailToRoundTrip) {
  // 1252 characters that code page 850 lacks: the euro sign, the typographic punctuation,
  // the caron letters, Œ œ Ÿ, ˆ ˜ ™ and the five undefined codes.
  std::set<int> ansiMissing = {0x80, 0x81, 0x82, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B,
                               0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96,
                               0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F};
  std::set<int> ansiLost;
  for (int c = 0; c < 256; ++c)
    if (OemToAnsiChar(AnsiToOemChar(static_cast<uint8_t>(c))) != c) ansiLost.insert(c);
  EXPECT_EQ(ansiLost, ansiMissing);

  // 850 characters that 1252 lacks: box drawings, shades and blocks, ı, ‗ and ■.
  std::set<int> oemLost;
  for (int c = 0; c < 256; ++c)
    if (AnsiToOemChar(OemToAnsiChar(static_cast<uint8_t>(c))) != c) oemLost.insert(c);
  // The two losses must be equal in number. A character that survives one round trip has a partner
  // that survives the other, so 225 survivors on each side leave 31 lost on each.
  EXPECT_EQ(oemLost.size(), 31u);
  // The range holds 48 codes, more than are lost, so this bounds where the losses lie while the
  // size check fixes how many there are.
  for (int c : oemLost) EXPECT_TRUE((c >= 0xB0 && c <= 0xDF) || c == 0xF2 || c == 0xFE) << c;
}

// These mappings go one way. Single and double box lines both become '|', so the way back can't
// tell them apart, and a character with no look-alike becomes '?'. The bullet 0x95 goes to 0xFA,
// which converts back to 0xB7, the middle dot.
TEST(OemConversion, BestFitLookAlikes) {
  EXPECT_EQ(OemToAnsiChar(0xB3), '|');  // │
  EXPECT_EQ(OemToAnsiChar(0xBA), '|');  // ║
  EXPECT_EQ(OemToAnsiChar(0xC4), '-');  // ─
  EXPECT_EQ(OemToAnsiChar(0xCD), '-');  // ═
  EXPECT_EQ(OemToAnsiChar(0xC5), '+');  // ┼
  EXPECT_EQ(OemToAnsiChar(0xC9), '+');  // ╔
  EXPECT_EQ(OemToAnsiChar(0xB0), '#');  // ░
  EXPECT_EQ(OemToAnsiChar(0xDB), '#');  // █
  EXPECT_EQ(OemToAnsiChar(0xD5), 'i');  // ı
  EXPECT_EQ(OemToAnsiChar(0xF2), '_');  // ‗
  EXPECT_EQ(AnsiToOemChar(0x80), '?');  // €
  EXPECT_EQ(AnsiToOemChar(0x81), '?');
  EXPECT_EQ(AnsiToOemChar(0x93), '"');   // “
  EXPECT_EQ(AnsiToOemChar(0x96), '-');   // –
  EXPECT_EQ(AnsiToOemChar(0x8A), 'S');   // Š
  EXPECT_EQ(AnsiToOemChar(0x95), 0xFA);  // • as ·
}

TEST(TranslateBuffers, RoundTripInPlaceThroughAnsi) {
  uint8_t all[256];
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  // These kinds map one-to-one, so all 256 bytes must come back. The OEM kinds are left out
  // because they merge characters.
  for (THexTranslationKind kind : {tkAsIs, tkMac, tkBCD, tkCustom}) {
    uint8_t buf[256];
    std::copy(all, all + 256, buf);
    // Source and destination are the same buffer, so the translation has to work in place.
    TranslateToAnsi(kind, buf, buf, 256);
    TranslateFromAnsi(kind, buf, buf, 256);
    EXPECT_TRUE(std::equal(all, all + 256, buf)) << int(kind);
  }
  // The OEM kinds share one conversion; characters 850 and 1252 both have survive.
  uint8_t text[] = {'H', 0x82, 0x80, 0x9C, 0xE1};
  uint8_t ansi[5];
  TranslateToAnsi(tkDos8, text, ansi, 5);
  EXPECT_EQ(std::string(ansi, ansi + 5), std::string("H\xE9\xC7\xA3\xDF"));
  uint8_t back[5];
  // Going back under tkASCII after tkDos8 shows that the 7-bit kind doesn't cut these bytes to 7
  // bits in a buffer; it restricts display and typing instead.
  TranslateFromAnsi(tkASCII, ansi, back, 5);
  EXPECT_TRUE(std::equal(text, text + 5, back));
  // EBCDIC "HELLO" to ANSI to Macintosh.
  uint8_t hello[] = {0xC8, 0xC5, 0xD3, 0xD3, 0xD6};
  TranslateToAnsi(tkBCD, hello, hello, 5);
  EXPECT_EQ(std::string(hello, hello + 5), "HELLO");
}

// The cases sit at the edges of the rule. '@' and '[' border the capitals, and 0xD7 is the
// multiplication sign amid the accented capitals, where adding 0x20 would wrongly give the
// division sign. 0x8A, 0x8C and 0x8E move by 0x10, and 0x9F goes to 0xFF, so one fixed offset
// can't serve.
TEST(AnsiCharacters, LowerCase) {
  struct TCase {
    uint8_t In;
    uint8_t Out;
  } cases[] = {{'A', 'a'},   {'Z', 'z'},   {'a', 'a'},   {'@', '@'},   {'[', '['},   {0xC0, 0xE0},
               {0xC9, 0xE9}, {0xD7, 0xD7}, {0xDE, 0xFE}, {0xDF, 0xDF}, {0x8A, 0x9A}, {0x8C, 0x9C},
               {0x8E, 0x9E}, {0x9F, 0xFF}, {0xE9, 0xE9}, {0xB5, 0xB5}};
  for (const auto& c : cases) EXPECT_EQ(AnsiLowerChar(c.In), c.Out) << int(c.In);
}

TEST(AnsiCharacters, UnicodeMapping) {
  EXPECT_EQ(AnsiToUnicode('A'), U'A');
  EXPECT_EQ(AnsiToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(AnsiToUnicode(0x9F), U'\u0178');
  EXPECT_EQ(AnsiToUnicode(0xE9), U'\u00E9');
  // A code that the page leaves undefined maps to the code point of the same number, which lets
  // the loop below bring back all 256 bytes.
  EXPECT_EQ(AnsiToUnicode(0x81), U'\u0081');
  for (int i = 0; i < 256; ++i) EXPECT_EQ(UnicodeToAnsi(AnsiToUnicode(static_cast<uint8_t>(i))), i);
  EXPECT_FALSE(UnicodeToAnsi(U'\u2500').has_value());
  std::string utf8;
  AppendUtf8(utf8, U'\u00E9');
  AppendUtf8(utf8, U'\u20AC');
  // A lone surrogate has no UTF-8 form, so U+FFFD is appended in its place: the bytes EF BF BD in
  // the middle of the expected text.
  AppendUtf8(utf8, 0xD800);
  AppendUtf8(utf8, U'\U0001F600');
  EXPECT_EQ(utf8, "\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

// The mask is judged on the translated character: 0x25 is '%' as it stands, yet shows as the mask
// under tkBCD. A mask of 0 leaves control characters as they are, but a byte above 0x7F under
// tkASCII still becomes the mask, so 0xFF shows as 0.
TEST(DisplayCharacters, TranslationThenMask) {
  struct TCase {
    uint8_t Byte;
    THexTranslationKind Kind;
    uint8_t Mask;
    uint8_t Shown;
  } cases[] = {
      {0xE9, tkAsIs, '.', 0xE9}, {0xE9, tkASCII, '.', '.'}, {0xE9, tkASCII, '*', '*'},
      {0x41, tkASCII, '.', 'A'}, {0x82, tkDos8, '.', 0xE9}, {0x05, tkAsIs, '.', '.'},
      {0x1F, tkAsIs, '.', '.'},  {0x20, tkAsIs, '.', ' '},  {0x05, tkAsIs, 0, 0x05},
      {0xC1, tkBCD, '.', 'A'},   {0x00, tkBCD, '.', '.'},   {0x25, tkBCD, '.', '.'},
      {0x8E, tkMac, '.', 0xE9},  {0x7F, tkAsIs, '.', 0x7F}, {0xFF, tkASCII, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayChar(c.Byte, c.Kind, c.Mask), c.Shown) << int(c.Byte) << " kind " << int(c.Kind);
}

// The two bytes are joined by byte order before masking: 41 00 is U+0041 little-endian and U+4100
// big-endian. A low byte of 0x05 is masked only when the whole character is a control code, so 05
// 01, which is U+0105, is shown.
TEST(DisplayCharacters, UnicodeCells) {
  EXPECT_EQ(UnicodeDisplayChar(0x41, 0x00, false, '.'), u'A');
  EXPECT_EQ(UnicodeDisplayChar(0x00, 0x41, true, '.'), u'A');
  EXPECT_EQ(UnicodeDisplayChar(0x41, 0x00, true, '.'), u'\u4100');
  EXPECT_EQ(UnicodeDisplayChar(0x05, 0x00, false, '.'), u'.');
  EXPECT_EQ(UnicodeDisplayChar(0x05, 0x01, false, '.'), u'\u0105');
  EXPECT_EQ(UnicodeDisplayChar(0x05, 0x00, false, 0x80), u'\u20AC');  // the mask is an ANSI character
  EXPECT_EQ(UnicodeDisplayChar(0x05, 0x00, false, 0), u'\0');         // unlike byte mode, 0 still masks
}

// Control characters are refused, and so is a character above 0x7F under tkASCII. A character that
// the OEM page lacks is not refused but stored as its best fit, so the euro sign becomes '?'.
TEST(TypedCharacters, ConvertOrRefuse) {
  struct TCase {
    uint8_t Ansi;
    THexTranslationKind Kind;
    int Byte;  // -1: refused
  } cases[] = {
      {'A', tkAsIs, 'A'},    {0xE9, tkAsIs, 0xE9}, {0x05, tkAsIs, -1},  {0x1F, tkMac, -1},
      {0xE9, tkDos8, 0x82},  {0x80, tkDos8, '?'},  {0xE9, tkASCII, -1}, {'A', tkASCII, 'A'},
      {0x7F, tkASCII, 0x7F}, {'A', tkBCD, 0xC1},   {0xF7, tkBCD, -1},   {0xE9, tkMac, 0x8E},
      {' ', tkBCD, 0x40},    {'a', tkCustom, 'a'},
  };
  for (const auto& c : cases) {
    const auto b = TypedCharToByte(c.Ansi, c.Kind);
    if (c.Byte < 0)
      EXPECT_FALSE(b.has_value()) << int(c.Ansi) << " kind " << int(c.Kind);
    else
      EXPECT_EQ(b, std::optional<uint8_t>(static_cast<uint8_t>(c.Byte)))
          << int(c.Ansi) << " kind " << int(c.Kind);
  }
}

TEST(Utf8, OneDecoderForSearchTextsOffsetsAndWidths) {
  const struct {
    std::string Text;
    std::vector<char32_t> Want;  // code points; 0xFFFFFFFF stands for a byte taken on its own
  } cases[] = {
      {"aZ", {U'a', U'Z'}},
      {"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", {0xE9, 0x4E2D, 0x1F600}},
      {"\xC0\x80", {0xFFFFFFFF, 0xFFFFFFFF}},                                  // overlong
      {"\xED\xA0\x80", {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},                  // a surrogate
      {"\xF4\x90\x80\x80", {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},  // beyond 10FFFF
      {"\xE4\xB8", {0xFFFFFFFF, 0xFFFFFFFF}},                                  // cut off
      {"\x80x", {0xFFFFFFFF, U'x'}},                                           // a stray continuation byte
  };
  for (const auto& c : cases) {
    std::vector<char32_t> got;
    // The step is the decoder's own Length, which must be at least 1 or the loop would not end.
    // After an invalid byte it has to be exactly 1, so that a cut-off E4 B8 yields two entries and
    // not one.
    for (size_t i = 0; i < c.Text.size();) {
      const TUtf8Char ch = DecodeUtf8Char(c.Text, i);
      got.push_back(ch.Valid ? ch.CodePoint : 0xFFFFFFFF);
      if (!ch.Valid) {
        EXPECT_EQ(ch.Byte, static_cast<uint8_t>(c.Text[i]));
      }
      i += ch.Length;
    }
    EXPECT_EQ(got, c.Want) << c.Text;
    // The counter must agree with the decoder on broken text too, counting each byte taken on its
    // own as one character.
    EXPECT_EQ(Utf8CharCount(c.Text), c.Want.size()) << c.Text;
  }
}
