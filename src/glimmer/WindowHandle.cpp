/*
 * Turns the first command-line argument into a window number and, separately, into the kind of
 * request it makes. The two entry points share no state and each guards against a missing argument
 * itself, so they may be called in either order.
 */
#include "glimmer/WindowHandle.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::uint32_t ParseWindowHandle(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  // "0x" is a prefix only when a digit follows; "0xg" reads as the lone 0.
  if (pos + 2 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X') &&
      HexDigit(text[pos + 2]) >= 0) {
    pos += 2;
  }
  std::uint64_t value = 0;
  bool overflow = false;
  for (; pos < text.size(); ++pos) {
    const int digit = HexDigit(text[pos]);
    if (digit < 0) break;
    // After the first value above 32 bits the sum is frozen while the remaining digits are still
    // skipped, so a long string cannot wrap the 64-bit value back into range.
    if (!overflow) {
      value = value * 16 + static_cast<std::uint64_t>(digit);
      overflow = value > 0xFFFFFFFFu;
    }
  }
  // Saturation is decided before the sign: "-100000000" gives 0xFFFFFFFF, whereas "-10" gives 0 -
  // 0x10 = 0xFFFFFFF0.
  if (overflow) return 0xFFFFFFFFu;
  const auto result = static_cast<std::uint32_t>(value);
  return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

std::uint32_t WindowFromArguments(int argc, const char* const* argv) {
  if (argc < 2 || argv == nullptr || argv[1] == nullptr) return 0;
  return ParseWindowHandle(argv[1]);
}

TGlimmerRequest RequestFromArguments(int argc, const char* const* argv) {
  if (argc < 2 || argv == nullptr || argv[1] == nullptr) return grProbe;
  const std::string_view first = argv[1];
  if (first == "--help" || first == "-h") return grHelp;
  if (first == "--version") return grVersion;
  return grProbe;
}
