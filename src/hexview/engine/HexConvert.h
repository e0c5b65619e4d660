#pragma once
// Small conversions between bytes, hexadecimal text and radix numbers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Bytes from hexadecimal text: every hex digit (either case) is a nibble, the first of each
// pair the high one (the low one with SwapNibbles); other characters are skipped without
// breaking a pair; a single trailing digit is dropped.
std::vector<uint8_t> HexTextToBytes(std::string_view Text, bool SwapNibbles);
// Two upper-case digits per byte, high nibble first (low first with SwapNibbles).
std::string BytesToHexText(const uint8_t* Data, size_t Count, bool SwapNibbles);
// Digits of Value in Radix (2..16, upper case), at least one digit, left-padded with "0" to
// MinDigits. A radix outside 2..16 is treated as 16.
std::string IntToRadix(uint64_t Value, int Radix, int MinDigits = 1);
// Value of a digit string in Radix (2..16); the text is upper-cased first; an empty text is 0.
// Raises EHexEditor "Invalid character %s, cannot convert using radix %xh" for a character
// that is not a digit below Radix. The value wraps at 64 bits.
int64_t RadixToInt(std::string_view Text, int Radix);
// The two bytes of a 16-bit character exchanged.
constexpr uint16_t Swap16(uint16_t Value) {
  return static_cast<uint16_t>((Value << 8) | (Value >> 8));
}
