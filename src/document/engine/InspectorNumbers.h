#pragma once
// Number texts of the inspector rows.
#include <array>
#include <cstdint>
#include <string>

// Upper-case hexadecimal digits, no prefix, no leading zeros ("0" for 0).
std::string HexText(uint64_t Value);
// The binary digits of Value, lowest bit first into the text's right end: as many digits
// as there are bit weights up to Value's magnitude, and at least 8; a negative value one
// more where that is what it takes to show its sign bit. So 5 gives "00000101", 256 gives
// "100000000", -1 gives "11111111", -129 gives "101111111"; the most negative value gives
// all 64 digits.
std::string BinaryText(int64_t Value);
// Fixed notation with two decimals and the given decimal separator; "NAN", "INF" and
// "-INF" for values without digits.
std::string FloatText(double Value, char DecimalSeparator);
// The block as a GUID in registry form, "{00112233-4455-6677-8899-AABBCCDDEEFF}", the first
// three fields read little-endian.
std::string GuidText(const std::array<uint8_t, 16>& Block);
