#include "cli/CliArgs.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

TCliArgs::TCliArgs(const std::vector<std::string>& Args, const std::vector<std::string>& ValueOptions,
                   const std::vector<std::string>& FlagOptions) {
  auto contains = [](const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  };
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& a = Args[i];
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      std::string name = a;
      std::optional<std::string> inlineValue;
      if (auto eq = a.find('='); eq != std::string::npos) {
        name = a.substr(0, eq);
        inlineValue = a.substr(eq + 1);
      }
      if (contains(ValueOptions, name)) {
        if (inlineValue) {
          FValues.emplace_back(name, *inlineValue);
        } else {
          if (i + 1 >= Args.size()) throw ECliUsage("option " + name + " needs a value");
          FValues.emplace_back(name, Args[++i]);
        }
      } else if (contains(FlagOptions, name) && !inlineValue) {
        FFlags.push_back(name);
      } else {
        throw ECliUsage("unknown option " + a);
      }
    } else if (a == "-o") {
      if (!contains(ValueOptions, "-o")) throw ECliUsage("unknown option -o");
      if (i + 1 >= Args.size()) throw ECliUsage("option -o needs a value");
      FValues.emplace_back("-o", Args[++i]);
    } else {
      FPositional.push_back(a);
    }
  }
}

bool TCliArgs::Flag(const std::string& Name) const {
  return std::find(FFlags.begin(), FFlags.end(), Name) != FFlags.end();
}

std::optional<std::string> TCliArgs::Value(const std::string& Name) const {
  // The last occurrence wins, as with most command-line tools.
  for (auto it = FValues.rbegin(); it != FValues.rend(); ++it)
    if (it->first == Name) return it->second;
  return std::nullopt;
}

std::optional<int64_t> TCliArgs::Number(const std::string& Name) const {
  auto v = Value(Name);
  if (!v) return std::nullopt;
  return ParseNumber(*v, Name);
}

int64_t TCliArgs::ParseNumber(const std::string& Text, const std::string& What) {
  const char* s = Text.c_str();
  bool negative = false;
  if (*s == '-') {
    negative = true;
    ++s;
  }
  int base = 10;
  if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s += 2;
  }
  if (*s == '\0') throw ECliUsage(What + ": not a number: " + Text);
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(s, &end, base);
  if (*end != '\0' || errno == ERANGE || *s == '-' || *s == '+' || v > 0x7FFFFFFFFFFFFFFFULL)
    throw ECliUsage(What + ": not a number: " + Text);
  return negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
}

THexTranslationKind TranslationByName(const std::string& Name) {
  if (Name == "ansi") return tkAsIs;
  if (Name == "oem") return tkDos8;
  if (Name == "ascii") return tkASCII;
  if (Name == "mac") return tkMac;
  if (Name == "ebcdic") return tkBCD;
  if (Name == "custom") return tkCustom;
  throw ECliUsage("--translation: expected ansi, oem, ascii, mac, ebcdic or custom, not " + Name);
}
