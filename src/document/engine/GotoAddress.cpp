/*
 * Reads a typed address and checks it against the data size. The text is trimmed, its notation
 * chosen, and the digits gathered as an unsigned number under a limit, so overflow is refused
 * before the value becomes signed.
 */
#include "document/engine/GotoAddress.h"

#include <algorithm>
#include <cstdint>

namespace {

std::string_view Trimmed(std::string_view Text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!Text.empty() && blank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && blank(Text.back())) Text.remove_suffix(1);
  return Text;
}

int DigitValue(char c, int Radix) {
  // 99 exceeds both radixes in use, so a character that is no digit falls out at the final test,
  // as does "a" in decimal.
  int v = 99;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < Radix ? v : -1;
}

// At least one digit of Radix and nothing else, up to Limit.
std::optional<uint64_t> Digits(std::string_view Text, int Radix, uint64_t Limit) {
  if (Text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : Text) {
    const int digit = DigitValue(c, Radix);
    // Checked before the sum, which could otherwise wrap.
    if (digit < 0 || value > (Limit - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(Radix))
      return std::nullopt;
    value = value * static_cast<uint64_t>(Radix) + static_cast<uint64_t>(digit);
  }
  return value;
}

}  // namespace

std::optional<int64_t> ParseGotoAddress(std::string_view Text) {
  Text = Trimmed(Text);
  const bool hasX = std::any_of(Text.begin(), Text.end(), [](char c) { return c == 'x' || c == 'X'; });
  constexpr auto largest = static_cast<uint64_t>(INT64_MAX);
  if (hasX) {
    // A bare "0x" has no digits left and is invalid. Signs are not handled on this path: "-0x1F"
    // leaves "x1F", which fails.
    const auto value = Text.size() > 2 ? Digits(Text.substr(2), 16, largest) : std::nullopt;
    return value ? std::optional<int64_t>(static_cast<int64_t>(*value)) : std::nullopt;
  }
  bool negative = false;
  if (!Text.empty() && (Text.front() == '-' || Text.front() == '+')) {
    negative = Text.front() == '-';
    Text.remove_prefix(1);
  }
  // The sign comes before the dollar: "-$10" is -16, while "$-10" is invalid.
  const bool hex = !Text.empty() && Text.front() == '$';
  if (hex) Text.remove_prefix(1);
  // A negative number may be one larger in magnitude, reaching the lowest 64-bit value.
  const auto value = Digits(Text, hex ? 16 : 10, negative ? largest + 1 : largest);
  if (!value) return std::nullopt;
  // The most negative value has no positive twin: negated as unsigned, it is itself.
  return negative ? static_cast<int64_t>(0 - *value) : static_cast<int64_t>(*value);
}

std::optional<int64_t> GotoTarget(std::string_view Text, int64_t DataSize) {
  const auto value = ParseGotoAddress(Text);
  // Negative numbers parse but are no position, and with a DataSize of 0 every number is refused.
  if (!value || *value < 0 || *value >= DataSize) return std::nullopt;
  return value;
}
