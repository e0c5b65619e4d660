#pragma once
// Character translations of the character field and the code-page helpers behind them.
// "ANSI" is Windows-1252 and "OEM" is code page 850 on every platform, as fixed tables,
// so a document looks the same wherever it is opened.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// tkUtf8 is the one translation that is not a byte table: a character takes one to four
// bytes, so the character field shows it over the cells of all of them (HexUtf8Cells.h).
// Byte-by-byte helpers below treat its bytes as they are; conversions between
// translations do not take it.
enum THexTranslationKind : uint8_t { tkAsIs, tkDos8, tkASCII, tkMac, tkBCD, tkCustom, tkUtf8 };

constexpr int HexTranslationKindCount = 7;
// The translations whose bytes stand for one character each.
constexpr bool IsByteTranslation(THexTranslationKind Kind) {
  return Kind != tkUtf8;
}

// Display names, indexed by THexTranslationKind.
extern const std::array<const char*, HexTranslationKindCount> TranslationLongNames;
extern const std::array<const char*, HexTranslationKindCount> TranslationShortNames;

using THexCharTable = std::array<uint8_t, 256>;

// One table kind's pair: ToAnsi[b] is the ANSI character byte b stands for, FromAnsi is its
// inverse (both are permutations of 0..255).
struct THexTranslationTables {
  const THexCharTable& ToAnsi;
  const THexCharTable& FromAnsi;
};

THexTranslationTables MacTables();
THexTranslationTables EbcdicTables();
// The process-wide custom pair; the identity unless a program installs another permutation.
THexTranslationTables CustomTables();
// Installs a custom pair. ToAnsi must be a permutation; FromAnsi becomes its inverse.
// Returns false (and changes nothing) when ToAnsi is not a permutation.
bool SetCustomToAnsiTable(const THexCharTable& ToAnsi);

// Best-fit conversions between ANSI (1252) and OEM (850), one character at a time.
// A character present in both code pages maps exactly. A character the target page lacks
// maps to a look-alike: box drawings to + - |, shades and blocks to #, typographic quotes
// and dashes to their plain ASCII forms, ‹ › † ‡ ˆ ˜ ‰ … ™ to < > + + ^ ~ % . T, the bullet
// to the middle dot, Š Ž Ÿ Œ (and their small forms) to the plain letter, ı to i. One
// without any look-alike (the euro sign and the five undefined 1252 codes) becomes "?".
// So these characters do not survive a round trip; every other one does. Codes 00h..7Fh
// map to themselves.
uint8_t AnsiToOemChar(uint8_t Ansi);
uint8_t OemToAnsiChar(uint8_t Oem);
void AnsiToOemBuffer(const uint8_t* Source, uint8_t* Dest, size_t Count);
void OemToAnsiBuffer(const uint8_t* Source, uint8_t* Dest, size_t Count);

// Bytes of Kind to ANSI characters: tkAsIs unchanged, tkDos8 and tkASCII through the
// OEM-to-ANSI conversion, the table kinds through their to-ANSI table. Source and Dest may
// be the same buffer.
void TranslateToAnsi(THexTranslationKind Kind, const uint8_t* Source, uint8_t* Dest, size_t Count);
// ANSI characters to bytes of Kind (the inverse direction; tkDos8 and tkASCII through the
// ANSI-to-OEM conversion). Source and Dest may be the same buffer.
void TranslateFromAnsi(THexTranslationKind Kind, const uint8_t* Source, uint8_t* Dest, size_t Count);

// Windows-1252 lower case of one character (A-Z, the accented capitals, Š Œ Ž Ÿ).
uint8_t AnsiLowerChar(uint8_t Ansi);
// Unicode code point of a Windows-1252 character; the five codes 1252 leaves undefined
// (81h, 8Dh, 8Fh, 90h, 9Dh) give the C1 control of the same number.
char32_t AnsiToUnicode(uint8_t Ansi);
// The 1252 character for a code point, or nothing when 1252 has none.
std::optional<uint8_t> UnicodeToAnsi(char32_t CodePoint);

// UTF-8 encoding of one code point; surrogates and values beyond 10FFFFh give U+FFFD.
void AppendUtf8(std::string& Out, char32_t CodePoint);

// One character of UTF-8 text: its code point and length in bytes, or (Valid false) the
// single byte that does not start a well-formed sequence there. Overlong forms, surrogates,
// values beyond 10FFFFh and cut-off sequences are not well-formed.
struct TUtf8Char {
  char32_t CodePoint;
  bool Valid;
  uint8_t Byte;
  size_t Length;
};
// The character at byte Index (< Text.size()) of Text.
TUtf8Char DecodeUtf8Char(std::string_view Text, size_t Index);
// Characters of Text as DecodeUtf8Char reads them, a byte that is not well-formed counting one.
size_t Utf8CharCount(std::string_view Text);

// Character codes that the character field never shows as themselves: 0..31.
constexpr bool IsMaskedChar(uint32_t Code) {
  return Code < 32;
}

// The ANSI character shown for byte B in the character field (byte mode): translated by
// Kind (tkASCII shows MaskChar for 80h and above), then MaskChar for a masked result unless
// MaskChar is the character 0.
uint8_t DisplayChar(uint8_t B, THexTranslationKind Kind, uint8_t MaskChar);
// The 16-bit character shown for a Unicode cell of bytes First and Second (in data order).
// A masked code shows MaskChar (an ANSI character, 0 included) as its Unicode character.
char16_t UnicodeDisplayChar(uint8_t First, uint8_t Second, bool BigEndian, uint8_t MaskChar);
// The byte that typing ANSI character Ansi stores under Kind, or nothing when the key is
// refused: masked characters, tkDos8 below 32, tkASCII outside 32..127, and any character
// whose translation is masked (0 included).
std::optional<uint8_t> TypedCharToByte(uint8_t Ansi, THexTranslationKind Kind);
