#pragma once
// The command line of the quillon-cli sub-commands: options, numbers and hex patterns.
// Everything here reads arguments only; a malformed one raises ECliUsage.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hexview/engine/HexTranslation.h"

// A usage error: the command line itself is wrong, whatever the files hold. The runner
// prints the message and the command's usage and exits with 2.
class ECliUsage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TCliArgList = std::vector<std::string>;

// Reads "--name value", "--name=value", "-o value" and "--flag" options; an argument of a
// "-" and a letter is an option too (unknown unless listed). Everything else is positional,
// and so is everything after a "--" argument.
class TCliArgs {
 public:
  // ValueOptions: option names (with "--", or "-o") that take a value; FlagOptions: those
  // that do not. An option in neither list is a usage error.
  TCliArgs(const TCliArgList& Args, const std::vector<std::string>& ValueOptions,
           const std::vector<std::string>& FlagOptions);

  const std::vector<std::string>& Positional() const { return FPositional; }
  bool Flag(const std::string& Name) const;
  // The value of the last occurrence of the option.
  std::optional<std::string> Value(const std::string& Name) const;
  // The value read by ParseNumber, which must lie in Min..Max.
  std::optional<int64_t> Number(const std::string& Name, int64_t Min = INT64_MIN,
                                int64_t Max = INT64_MAX) const;

 private:
  std::vector<std::string> FPositional;
  std::vector<std::pair<std::string, std::string>> FValues;
  std::vector<std::string> FFlags;
};

// The one number syntax of every numeric argument: decimal digits, or "0x" and
// hexadecimal digits, optionally after a "-"; no blanks, no "+". What names the argument
// in the message of the ECliUsage raised for anything else or for a value outside Min..Max.
int64_t ParseNumber(const std::string& Text, const std::string& What, int64_t Min = INT64_MIN,
                    int64_t Max = INT64_MAX);

// The bytes of a hexadecimal pattern such as "4D 5A", "4d5a90" or "0x4D,0x5A": hexadecimal
// digits taken two by two in order; any other character separates groups and is skipped,
// and a group may begin with "0x". ECliUsage when there is no digit or an odd number of
// them, since the last byte would be a guess.
std::vector<uint8_t> ParseHexBytes(const std::string& Text);

// True when Args asks for help: "--help" or "-h" before any "--".
bool WantsHelp(const TCliArgList& Args);

// The --translation names shared by the sub-commands: ansi, oem, ascii, mac, ebcdic, custom.
THexTranslationKind TranslationByName(const std::string& Name);
