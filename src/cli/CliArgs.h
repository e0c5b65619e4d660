#pragma once
// Small option reader shared by the quillon-cli sub-commands.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hexview/engine/HexTranslation.h"

// Raised for a usage error; the command prints the message and exits with 2.
class ECliUsage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads "--name value" and "--flag" options; everything else is positional.
class TCliArgs {
 public:
  // ValueOptions: option names (with "--") that take a value; FlagOptions: those that do not.
  TCliArgs(const std::vector<std::string>& Args, const std::vector<std::string>& ValueOptions,
           const std::vector<std::string>& FlagOptions);

  const std::vector<std::string>& Positional() const { return FPositional; }
  bool Flag(const std::string& Name) const;
  std::optional<std::string> Value(const std::string& Name) const;
  // A value read as decimal or 0x-hexadecimal; ECliUsage when it is not a number.
  std::optional<int64_t> Number(const std::string& Name) const;

  static int64_t ParseNumber(const std::string& Text, const std::string& What);

 private:
  std::vector<std::string> FPositional;
  std::vector<std::pair<std::string, std::string>> FValues;
  std::vector<std::string> FFlags;
};

// The --translation names shared by the sub-commands: ansi, oem, ascii, mac, ebcdic, custom.
THexTranslationKind TranslationByName(const std::string& Name);
