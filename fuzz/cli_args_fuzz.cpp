// quillon-cli's argument reading from arbitrary input: option lists, numbers and hex
// patterns. Anything may be refused, but only with ECliUsage; what is accepted must read
// back as the same value.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "cli/CliArgs.h"

namespace {

using fuzz::Check;

// The number the text stands for by an independent reading, or false when it is none.
bool ReferenceNumber(const std::string& Text, int64_t& Value) {
  std::string digits = Text;
  bool negative = false;
  if (!digits.empty() && digits[0] == '-') {
    negative = true;
    digits.erase(0, 1);
  }
  int base = 10;
  if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.erase(0, 2);
  }
  if (digits.empty() || digits[0] == '-' || digits[0] == '+') return false;
  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  if (end != digits.data() + digits.size() || error != std::errc()) return false;
  if (magnitude > (negative ? uint64_t{1} << 63 : uint64_t(INT64_MAX))) return false;
  Value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

void CheckNumber(const std::string& Text, int64_t Min, int64_t Max) {
  int64_t expected = 0;
  const bool valid = ReferenceNumber(Text, expected) && expected >= Min && expected <= Max;
  try {
    const int64_t value = ParseNumber(Text, "--n", Min, Max);
    Check(valid && value == expected);
    Check(ParseNumber(std::to_string(value), "--n", Min, Max) == value);
    char hex[32];
    if (value >= 0) {
      std::snprintf(hex, sizeof hex, "0x%llX", static_cast<unsigned long long>(value));
      Check(ParseNumber(hex, "--n", Min, Max) == value);
    }
  } catch (const ECliUsage&) {
    Check(!valid);
  }
}

int DigitValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

void CheckHexBytes(const std::string& Text) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ParseHexBytes(Text);
  } catch (const ECliUsage&) {
    return;
  }
  // Every byte is two digits of the text, in order; written back with "0x" groups and
  // plain pairs, the text gives the same bytes.
  Check(!bytes.empty());
  size_t digits = 0;
  for (char c : Text) digits += DigitValue(c) >= 0 ? 1 : 0;
  Check(2 * bytes.size() <= digits);
  std::string prefixed, plain;
  char pair[8];
  for (uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, "0x%02x ", b);
    prefixed += pair;
    plain += pair + 2;
  }
  Check(ParseHexBytes(prefixed) == bytes);
  Check(ParseHexBytes(plain) == bytes);
}

void CheckOptions(const std::vector<std::string>& Args) {
  try {
    const TCliArgs args(Args, {"--start", "--count", "-o"}, {"--all", "--hex"});
    size_t options = 0;
    for (const auto& a : Args)
      if (a == "--")
        break;
      else if (a == "-o" || (a.size() > 2 && a.compare(0, 2, "--") == 0))
        ++options;
    Check(args.Positional().size() + options <= Args.size());
    if (auto v = args.Value("--start")) {
      try {
        args.Number("--start", 0);
      } catch (const ECliUsage&) {
      }
    }
  } catch (const ECliUsage&) {
  }
  (void)WantsHelp(Args);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  const int64_t bounds[] = {INT64_MIN, -1, 0, 1, 255, 0xFFFFFFFF, INT64_MAX};
  const int64_t min = bounds[in.Range(0, 6)];
  const int64_t max = bounds[in.Range(0, 6)];
  const std::string number = in.Line();
  CheckNumber(number, min, max);
  CheckNumber(number, INT64_MIN, INT64_MAX);
  CheckHexBytes(in.Line());
  std::vector<std::string> args;
  while (!in.Empty() && args.size() < 16) args.push_back(in.Line());
  CheckOptions(args);
  return 0;
}
