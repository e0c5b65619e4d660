#pragma once
// How the calculator shows a result: the truncated integer in binary and hexadecimal,
// the value in general real format, and a variable with two decimals. Shared by the
// calculator panel and quillon-cli; the decimal separator is the caller's choice.
#include <cstdint>
#include <optional>
#include <string>

// The value truncated toward zero, or nothing when it has no signed 64-bit form
// (NaN, infinities, |value| >= 2^63 except -2^63 itself).
std::optional<int64_t> CalculatorTruncate(double Value);

// At least 8 binary digits, more as long as the next bit's value (as a signed 64-bit
// number) is non-zero and not greater than Value: 5 -> "00000101", values from 2^62
// upward all 64. A negative value shows its two's complement down from its sign bit, at
// least 8 digits: -2 -> "11111110", -256 -> "100000000", -2^63 -> 1 and 63 zeros.
std::string CalculatorBinaryText(int64_t Value);

// Upper-case hexadecimal without leading zeros; a negative value as its 16-digit
// two's complement.
std::string CalculatorHexText(int64_t Value);

// Shortest form with up to 15 significant digits; exponent notation ("1E21", "1.5E-7":
// "E", a minus sign only for a negative exponent, no leading zeros) when the decimal
// exponent is 15 or more or the magnitude is below 0.00001. Zero of either sign is "0".
std::string CalculatorGeneralText(double Value, char DecimalSeparator = '.');

// Fixed notation with two decimals ("1.00", "-2.50").
std::string CalculatorFixedText(double Value, char DecimalSeparator = '.');
