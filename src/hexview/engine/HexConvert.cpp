/*
 * Converts between bytes, hexadecimal text and numbers written in a radix. Both parsers look
 * characters up through one helper that returns -1 for a non-digit, which the byte parser skips
 * and the number parser refuses. Both writers share one upper-case digit table, and no state is
 * kept between calls.
 */
#include "hexview/engine/HexConvert.h"

#include <cstdio>

#include "hexview/engine/EHexEditor.h"

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

constexpr const char* UpperDigits = "0123456789ABCDEF";

}  // namespace

std::vector<uint8_t> HexTextToBytes(std::string_view Text, bool SwapNibbles) {
  std::vector<uint8_t> result;
  result.reserve(Text.size() / 2);
  // -1 marks an empty half, since 0 is a valid nibble.
  int pending = -1;
  for (char c : Text) {
    const int v = HexDigitValue(c);
    if (v < 0) continue;
    if (pending < 0) {
      pending = v;
      continue;
    }
    // "1 2" gives 0x12, or 0x21 with SwapNibbles.
    result.push_back(SwapNibbles ? static_cast<uint8_t>((v << 4) | pending)
                                 : static_cast<uint8_t>((pending << 4) | v));
    pending = -1;
  }
  return result;
}

std::string BytesToHexText(const uint8_t* Data, size_t Count, bool SwapNibbles) {
  std::string result;
  result.reserve(Count * 2);
  for (size_t i = 0; i < Count; ++i) {
    const char high = UpperDigits[Data[i] >> 4];
    const char low = UpperDigits[Data[i] & 0x0F];
    result += SwapNibbles ? low : high;
    result += SwapNibbles ? high : low;
  }
  return result;
}

std::string IntToRadix(uint64_t Value, int Radix, int MinDigits) {
  if (Radix < 2 || Radix > 16) Radix = 16;
  // Radix 2 needs the most room, up to 64 digits.
  char buffer[65];
  int n = 0;
  // Digits come out lowest first, so they are copied back in reverse; testing at the end gives
  // zero its one digit.
  do {
    buffer[n++] = UpperDigits[Value % static_cast<uint64_t>(Radix)];
    Value /= static_cast<uint64_t>(Radix);
  } while (Value != 0);
  std::string result;
  if (MinDigits > n) result.assign(static_cast<size_t>(MinDigits - n), '0');
  while (n > 0) result += buffer[--n];
  return result;
}

int64_t RadixToInt(std::string_view Text, int Radix) {
  uint64_t value = 0;
  for (char c : Text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const int digit = HexDigitValue(c);
    if (digit < 0 || digit >= Radix) {
      char radixText[16];
      // The radix itself is shown in hexadecimal, so 10 reads "Ah".
      std::snprintf(radixText, sizeof radixText, "%X", static_cast<unsigned>(Radix));
      throw EHexEditor("Invalid character " + std::string(1, c) + ", cannot convert using radix " +
                       radixText + "h");
    }
    // Unsigned arithmetic makes overflow wrap: sixteen F digits in radix 16 return -1.
    value = value * static_cast<uint64_t>(Radix) + static_cast<uint64_t>(digit);
  }
  return static_cast<int64_t>(value);
}
