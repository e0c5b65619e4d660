/*
 * Sorts a command line into positional arguments, option values and flags, and converts single
 * argument texts into numbers, bytes and translation kinds. The constructor does all the sorting
 * in one pass, and the query methods afterwards only search the lists it filled. Number hands the
 * text that Value finds to ParseNumber, so a malformed number comes to light only when a command
 * asks for it. Whatever is wrong with the text leaves here as an ECliUsage whose message names the
 * option or argument.
 */
#include "cli/CliArgs.h"

#include <algorithm>
#include <cctype>

namespace {

bool Contains(const std::vector<std::string>& List, const std::string& S) {
  return std::find(List.begin(), List.end(), S) != List.end();
}

// The value of a hexadecimal digit, or -1 for any other character. ParseNumber uses it for decimal
// too and refuses digits that reach the base.
int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// Words the message by the bounds in force, so 0..INT64_MAX reads as "must not be negative". It
// must not return: ParseNumber goes on to convert the value after calling it.
[[noreturn]] void OutOfRange(const std::string& What, int64_t Min, int64_t Max) {
  if (Min == 0 && Max == INT64_MAX) throw ECliUsage(What + ": must not be negative");
  if (Max == INT64_MAX) throw ECliUsage(What + ": must be at least " + std::to_string(Min));
  throw ECliUsage(What + ": must be between " + std::to_string(Min) + " and " + std::to_string(Max));
}

}  // namespace

TCliArgs::TCliArgs(const TCliArgList& Args, const std::vector<std::string>& ValueOptions,
                   const std::vector<std::string>& FlagOptions) {
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& a = Args[i];
    if (a == "--") {
      // Copied unexamined, so later arguments may begin with "-", and a second "--" among them is
      // an ordinary positional.
      FPositional.insert(FPositional.end(), Args.begin() + static_cast<std::ptrdiff_t>(i) + 1, Args.end());
      break;
    }
    const bool longOption = a.size() > 2 && a.compare(0, 2, "--") == 0;
    // "-x" looks like an option and is read as one; "-5" or "-" stay positional.
    const bool shortOption = a.size() > 1 && a[0] == '-' && std::isalpha(static_cast<unsigned char>(a[1]));
    if (!longOption && !shortOption) {
      FPositional.push_back(a);
      continue;
    }
    // Only long options are split at "=". "-o=x" is looked up whole and so is unknown. Without a
    // "=", eq is npos and substr takes the entire argument.
    const size_t eq = longOption ? a.find('=') : std::string::npos;
    const std::string name = a.substr(0, eq);
    if (Contains(ValueOptions, name)) {
      if (eq != std::string::npos) {
        FValues.emplace_back(name, a.substr(eq + 1));
      } else {
        if (i + 1 >= Args.size()) throw ECliUsage("option " + name + " needs a value");
        // The next argument is the value whatever it looks like, so "--start -5" reaches the
        // number check as "-5". The increment keeps it from being read again as an argument.
        FValues.emplace_back(name, Args[++i]);
      }
    } else if (Contains(FlagOptions, name) && eq == std::string::npos) {
      FFlags.push_back(name);
    } else if (Contains(FlagOptions, name)) {
      throw ECliUsage("option " + name + " takes no value");
    } else {
      throw ECliUsage("unknown option " + a);
    }
  }
}

bool TCliArgs::Flag(const std::string& Name) const {
  return Contains(FFlags, Name);
}

std::optional<std::string> TCliArgs::Value(const std::string& Name) const {
  // The last occurrence wins, as with most command-line tools.
  for (auto it = FValues.rbegin(); it != FValues.rend(); ++it)
    if (it->first == Name) return it->second;
  return std::nullopt;
}

// An absent option gives nullopt, while one that is present but malformed or out of range throws,
// so callers can apply a default without hiding an error.
std::optional<int64_t> TCliArgs::Number(const std::string& Name, int64_t Min, int64_t Max) const {
  auto v = Value(Name);
  if (!v) return std::nullopt;
  return ParseNumber(*v, Name, Min, Max);
}

int64_t ParseNumber(const std::string& Text, const std::string& What, int64_t Min, int64_t Max) {
  size_t i = 0;
  const bool negative = !Text.empty() && Text[0] == '-';
  if (negative) ++i;
  int base = 10;
  // After the prefix at least one digit must follow: "0x" leaves i at the end of the text and
  // fails below, as do "-" and an empty text.
  if (Text.size() >= i + 2 && Text[i] == '0' && (Text[i + 1] == 'x' || Text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  auto notANumber = [&]() -> ECliUsage {
    return ECliUsage(What + ": not a number: '" + Text + "' (decimal, or hexadecimal after 0x)");
  };
  if (i == Text.size()) throw notANumber();
  // Accumulated as a magnitude up to 2^63, so INT64_MIN itself can be written.
  constexpr uint64_t limit = uint64_t{1} << 63;
  uint64_t magnitude = 0;
  // Remembered instead of thrown at once, so the remaining characters are still checked and a long
  // number with a stray letter is reported as not a number.
  bool overflow = false;
  for (; i < Text.size(); ++i) {
    const int d = HexDigit(Text[i]);
    if (d < 0 || d >= base) throw notANumber();
    // Tests magnitude * base + d > limit without computing it. In decimal, 922337203685477580
    // followed by 8 gives exactly 2^63 and passes; followed by 9 the bound drops to
    // 922337203685477579 and it overflows.
    if (magnitude > (limit - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base))
      overflow = true;
    else
      magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
  }
  // A magnitude of exactly 2^63 fits only with a minus sign.
  if (overflow || (!negative && magnitude == limit)) {
    if (negative) OutOfRange(What, Min, Max);
    if (Max == INT64_MAX) throw ECliUsage(What + ": '" + Text + "' is too large");
    OutOfRange(What, Min, Max);
  }
  // Negated while unsigned, where wrapping is defined: 2^63 stays 2^63 and converts to INT64_MIN,
  // which a signed negation could not produce.
  const int64_t value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  if (value < Min || value > Max) OutOfRange(What, Min, Max);
  return value;
}

std::vector<uint8_t> ParseHexBytes(const std::string& Text) {
  std::vector<uint8_t> bytes;
  int pending = -1;  // the high digit of a byte whose low digit is still to come
  size_t digits = 0;
  bool groupStart = true;
  for (size_t i = 0; i < Text.size(); ++i) {
    const int d = HexDigit(Text[i]);
    // A separator does not end a half-finished byte: pending is kept, so "4 D5 A" gives 4D 5A.
    if (d < 0) {
      groupStart = true;
      continue;
    }
    // The prefix counts only at the start of a group, and its 0 is not counted as a digit. In
    // "10x4D" the 0 comes after a digit, so it is data and the result is 10 4D.
    if (groupStart && d == 0 && i + 1 < Text.size() && (Text[i + 1] == 'x' || Text[i + 1] == 'X')) {
      ++i;  // a "0x" prefix; the group's digits follow
      continue;
    }
    groupStart = false;
    ++digits;
    if (pending < 0) {
      pending = d;
    } else {
      bytes.push_back(static_cast<uint8_t>(pending << 4 | d));
      pending = -1;
    }
  }
  if (digits == 0) throw ECliUsage("PATTERN holds no hexadecimal digit");
  if (pending >= 0)
    throw ECliUsage("PATTERN has an odd number of hexadecimal digits (" + std::to_string(digits) +
                    "); write each byte as two digits, such as 0A");
  return bytes;
}

bool WantsHelp(const TCliArgList& Args) {
  for (const auto& a : Args) {
    // Stops where the TCliArgs constructor stops reading options, so a "--help" after it is plain
    // data.
    if (a == "--") return false;
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

// The match is exact and case-sensitive. A name added here belongs in the message at the end too.
THexTranslationKind TranslationByName(const std::string& Name) {
  if (Name == "ansi") return tkAsIs;
  if (Name == "oem") return tkDos8;
  if (Name == "ascii") return tkASCII;
  if (Name == "mac") return tkMac;
  if (Name == "ebcdic") return tkBCD;
  if (Name == "custom") return tkCustom;
  if (Name == "utf8") return tkUtf8;
  throw ECliUsage("--translation: expected ansi, oem, ascii, mac, ebcdic, custom or utf8, not '" + Name +
                  "'");
}
