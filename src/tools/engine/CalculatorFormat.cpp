#include "tools/engine/CalculatorFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

std::optional<int64_t> CalculatorTruncate(double Value) {
  if (!(Value >= -9223372036854775808.0 && Value < 9223372036854775808.0)) return std::nullopt;
  return static_cast<int64_t>(Value);
}

std::string CalculatorBinaryText(int64_t Value) {
  if (Value < 0) {
    // Up to the sign bit: every bit above the digits shown is a one.
    int count = 8;
    while (count < 64 && (Value >> (count - 1)) != -1) ++count;
    std::string digits;
    for (int bit = count - 1; bit >= 0; --bit) digits.push_back((Value >> bit & 1) ? '1' : '0');
    return digits;
  }
  std::string digits;
  uint64_t bit = 1;
  // The bit runs through 1, 2, 4, ... and reads as negative at bit 63, which is never
  // greater than Value: that is what makes values from 2^62 upward show all 64 bits.
  while (digits.size() < 8 || (bit != 0 && static_cast<int64_t>(bit) <= Value)) {
    digits.push_back((static_cast<uint64_t>(Value) & bit) ? '1' : '0');
    bit <<= 1;
  }
  return std::string(digits.rbegin(), digits.rend());
}

std::string CalculatorHexText(int64_t Value) {
  char buffer[17];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint64_t>(Value), 16);
  (void)ec;
  std::string text(buffer, end);
  for (char& c : text)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string CalculatorGeneralText(double Value, char DecimalSeparator) {
  if (Value == 0) return "0";
  // d.dddddddddddddde[+-]x: 15 significant digits, correctly rounded and independent
  // of the C locale.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::scientific, 14);
  if (ec != std::errc()) return "";
  std::string_view text(buffer, static_cast<size_t>(end - buffer));
  bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  size_t e = text.find('e');
  int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits.push_back(c);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // The lower bound is on the value itself: one just below 0.00001 that rounds up to
  // it in 15 digits still takes the exponent form.
  if (exponent >= 15 || std::fabs(Value) < 0.00001) {
    out += digits[0];
    if (digits.size() > 1) {
      out += DecimalSeparator;
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
  } else if (exponent >= 0) {
    size_t intLength = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= intLength) {
      out += digits + std::string(intLength - digits.size(), '0');
    } else {
      out += digits.substr(0, intLength);
      out += DecimalSeparator;
      out += digits.substr(intLength);
    }
  } else {
    out += '0';
    out += DecimalSeparator;
    out += std::string(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
  }
  return out;
}

std::string CalculatorFixedText(double Value, char DecimalSeparator) {
  // The largest double has 309 integer digits.
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::fixed, 2);
  if (ec != std::errc()) return "";
  std::string text(buffer, end);
  if (auto dot = text.find('.'); dot != std::string::npos) text[dot] = DecimalSeparator;
  return text;
}
