#include "document/engine/InspectorNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string HexText(uint64_t Value) {
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(Value));
  return text;
}

std::string BinaryText(int64_t Value) {
  const uint64_t bits = static_cast<uint64_t>(Value);
  const uint64_t magnitude = Value < 0 ? 0 - bits : bits;
  std::string digits;
  uint64_t weight = 1;
  for (int bit = 0; bit < 64; ++bit, weight <<= 1) {
    // A negative value goes on to its sign bit, so it never reads as a positive one.
    const bool signShown = Value >= 0 || digits.front() == '1';
    if (bit >= 8 && weight > magnitude && signShown) break;
    digits.insert(digits.begin(), (bits >> bit & 1) ? '1' : '0');
  }
  return digits;
}

std::string FloatText(double Value, char DecimalSeparator) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  // The largest double has 309 digits before the point. to_chars ignores the C locale,
  // so the separator is always the one asked for.
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text, Value, std::chars_format::fixed, 2).ptr;
  std::string result(text, end);
  const size_t point = result.rfind('.');
  if (point != std::string::npos) result[point] = DecimalSeparator;
  return result;
}

std::string GuidText(const std::array<uint8_t, 16>& b) {
  char text[40];
  // The byte indices run backwards within each of the first three fields and forwards through the
  // last eight bytes.
  std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                b[3], b[2], b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                b[15]);
  return text;
}
