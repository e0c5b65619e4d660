// Hexadecimal text, radix numbers and the table translations from arbitrary input. Each
// conversion must give back what its inverse was given; RadixToInt may refuse a text, with
// EHexEditor only and only for a character that is not a digit of the radix.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/HexConvert.h"
#include "hexview/engine/HexTranslation.h"

namespace {

using fuzz::Check;

int DigitValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

void CheckHexText(std::string_view Text, bool Swap) {
  size_t digits = 0;
  for (char c : Text) digits += DigitValue(c) >= 0 ? 1 : 0;
  const std::vector<uint8_t> bytes = HexTextToBytes(Text, Swap);
  Check(bytes.size() == digits / 2);
  const std::string hex = BytesToHexText(bytes.data(), bytes.size(), Swap);
  Check(hex.size() == 2 * bytes.size());
  for (char c : hex) Check((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
  Check(HexTextToBytes(hex, Swap) == bytes);
  // The other nibble order reads the same text as the bytes with their nibbles exchanged.
  const std::vector<uint8_t> swapped = HexTextToBytes(hex, !Swap);
  Check(swapped.size() == bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i)
    Check(swapped[i] == static_cast<uint8_t>((bytes[i] << 4) | (bytes[i] >> 4)));
}

void CheckRadixText(std::string_view Text, int Radix) {
  bool valid = true;
  for (char c : Text) {
    const int v = DigitValue(c);
    if (v < 0 || v >= Radix) valid = false;
  }
  int64_t value = 0;
  try {
    value = RadixToInt(Text, Radix);
  } catch (const EHexEditor&) {
    Check(!valid);
    return;
  }
  Check(valid);
  // Without wrapping, the digits come back (in upper case, leading zeros kept).
  std::string_view significant = Text.substr(std::min(Text.find_first_not_of('0'), Text.size()));
  if (significant.size() < IntToRadix(UINT32_MAX, Radix).size() ||
      (significant.size() == IntToRadix(UINT32_MAX, Radix).size() &&
       static_cast<uint64_t>(value) <= UINT32_MAX)) {
    Check(value >= 0 && value <= UINT32_MAX);
    std::string upper(Text);
    for (char& c : upper)
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    const std::string back = IntToRadix(static_cast<uint32_t>(value), Radix, static_cast<int>(Text.size()));
    Check(back == (Text.empty() ? std::string("0") : upper));
  }
}

void CheckIntToRadix(uint32_t Value, int Radix, int MinDigits) {
  const std::string text = IntToRadix(Value, Radix, MinDigits);
  Check(!text.empty() && text.size() >= static_cast<size_t>(std::max(MinDigits, 1)));
  Check(text.size() <= std::max<size_t>(32, static_cast<size_t>(std::max(MinDigits, 0))));
  const int effective = Radix < 2 || Radix > 16 ? 16 : Radix;
  Check(RadixToInt(text, effective) == static_cast<int64_t>(Value));
}

void CheckTables(THexTranslationKind Kind, const std::vector<uint8_t>& Bytes) {
  const size_t n = Bytes.size();
  std::vector<uint8_t> ansi(n), back(n);
  TranslateToAnsi(Kind, Bytes.data(), ansi.data(), n);
  TranslateFromAnsi(Kind, ansi.data(), back.data(), n);
  Check(back == Bytes);
  TranslateFromAnsi(Kind, Bytes.data(), back.data(), n);
  TranslateToAnsi(Kind, back.data(), back.data(), n);  // in place
  Check(back == Bytes);
  // In place must match the separate-buffer result.
  std::vector<uint8_t> inPlace = Bytes;
  TranslateToAnsi(Kind, inPlace.data(), inPlace.data(), n);
  Check(inPlace == ansi);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  const int radix = in.Range(0, 18);
  const uint32_t value = in.U32();
  const int minDigits = in.Range(-2, 70);
  const bool replaceCustom = in.Flag();
  const std::vector<uint8_t> customBytes = in.Bytes(256);
  const std::vector<uint8_t> rest = in.Rest();
  const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());

  CheckHexText(text, false);
  CheckHexText(text, true);

  for (int r = 2; r <= 16; ++r) CheckRadixText(text.substr(0, 80), r);
  CheckIntToRadix(value, radix, minDigits);
  for (int r = 2; r <= 16; ++r) CheckIntToRadix(value, r, 0);
  try {
    RadixToInt(text.substr(0, 80), radix);
  } catch (const EHexEditor&) {
  }

  // ASCII is left alone by every code-page conversion.
  for (int c = 0; c < 0x80; ++c)
    Check(AnsiToOemChar(static_cast<uint8_t>(c)) == c && OemToAnsiChar(static_cast<uint8_t>(c)) == c);

  if (replaceCustom) {
    // A table from the input (the identity where the input is short): installed only
    // when it is a permutation.
    THexCharTable table{};
    std::array<bool, 256> seen{};
    bool permutation = true;
    for (size_t i = 0; i < 256; ++i) {
      table[i] = i < customBytes.size() ? customBytes[i] : static_cast<uint8_t>(i);
      if (seen[table[i]]) permutation = false;
      seen[table[i]] = true;
    }
    const THexCharTable oldToAnsi = CustomTables().ToAnsi;
    Check(SetCustomToAnsiTable(table) == permutation);
    Check(CustomTables().ToAnsi == (permutation ? table : oldToAnsi));
  }
  const std::vector<uint8_t> bytes(rest.begin(), rest.end());
  CheckTables(tkMac, bytes);
  CheckTables(tkBCD, bytes);
  CheckTables(tkCustom, bytes);
  CheckTables(tkAsIs, bytes);
  return 0;
}
