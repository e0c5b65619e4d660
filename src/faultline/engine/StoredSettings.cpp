/*
 * Turns stored text into the window options. ReadStoredSettings asks the given lookup for each
 * key, ParseStoredNumber turns the text into a 64-bit number, and ReadInt or ReadUnsigned narrows
 * that to the field's 32 bits. A missing, malformed or out-of-range value costs only its own
 * field, which then takes its default.
 */
#include "faultline/engine/StoredSettings.h"

#include <limits>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::optional<std::int64_t> StoredNumber(const TStoredValue& value, std::string_view key) {
  const std::optional<std::string> text = value(key);
  return text ? ParseStoredNumber(*text) : std::nullopt;
}

std::int32_t ReadInt(const TStoredValue& value, std::string_view key, std::int32_t fallback) {
  const auto number = StoredNumber(value, key);
  if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
      *number > std::numeric_limits<std::int32_t>::max())
    return fallback;
  return static_cast<std::int32_t>(*number);
}

std::uint32_t ReadUnsigned(const TStoredValue& value, std::string_view key, std::uint32_t fallback) {
  const auto number = StoredNumber(value, key);
  if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
      *number > std::numeric_limits<std::uint32_t>::max())
    return fallback;
  // The cast wraps modulo 2^32, so "-2147467259" and "2147500037" both give 0x80004005.
  return static_cast<std::uint32_t>(*number);
}

}  // namespace

std::optional<std::int64_t> ParseStoredNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Only blanks, or a sign with nothing after it, is no number.
  if (text.empty()) return std::nullopt;
  // Summed on the negative side, whose range is one larger.
  std::int64_t sum = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    // Tested before the multiplication, so the sum cannot overflow. With the sum at
    // -922337203685477580, a next digit 8 still fits and gives exactly the minimum, while 9 is
    // refused.
    if (sum < (std::numeric_limits<std::int64_t>::min() + digit) / 10) return std::nullopt;
    sum = sum * 10 - digit;
  }
  if (negative) return sum;
  // The minimum has no positive counterpart: "-9223372036854775808" is accepted, the same digits
  // without the minus are not.
  if (sum == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
  return -sum;
}

FaultlineSettings ReadStoredSettings(const TStoredValue& value) {
  const FaultlineSettings defaults;
  FaultlineSettings settings;
  settings.Top = ReadInt(value, "DeskTop/Window/Top", defaults.Top);
  settings.Left = ReadInt(value, "DeskTop/Window/Left", defaults.Left);
  settings.Height = ReadInt(value, "DeskTop/Window/Height", defaults.Height);
  settings.Width = ReadInt(value, "DeskTop/Window/Width", defaults.Width);
  settings.Show = ReadInt(value, "DeskTop/Window/Show", defaults.Show);
  settings.Error = ReadUnsigned(value, "Options/Error", defaults.Error);
  settings.Save = ReadInt(value, "Options/Save", defaults.Save) != 0 ? 1 : 0;
  settings.TopMost = ReadInt(value, "Options/TopMost", defaults.TopMost) != 0 ? 1 : 0;
  return settings;
}
