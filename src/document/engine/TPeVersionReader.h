#pragma once
// Reads the version resource of a Windows program or library (PE image) from its bytes.
// Nothing in the file is trusted: every offset, count and length is checked against the
// bytes given before it is followed, walks are bounded, and anything that does not fit
// ends the read with what was found so far (or nothing).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct TPeStringTable {
  std::string Key;  // language and code page as 8 hexadecimal digits, as stored
  std::vector<std::pair<std::string, std::string>> Strings;  // name, value (UTF-8)
};

struct TPeVersionInfo {
  bool HasFixedInfo = false;
  uint32_t FileVersionMS = 0;
  uint32_t FileVersionLS = 0;
  uint32_t FileFlags = 0;
  // Language in the low word, code page in the high word, as "\VarFileInfo\Translation"
  // lists them.
  std::vector<uint32_t> Translations;
  std::vector<TPeStringTable> StringTables;

  // The string table key the strings are read from: the first translation as
  // "%4.4x%4.4x" (language, code page), or "040904E4" when there is none.
  std::string TranslationKey() const;
  // The value of Name in the table of TranslationKey (keys compared without case), or
  // nothing when that table or that string is missing.
  std::optional<std::string> QueryString(const std::string& Name) const;
  // "%d.%d.%d.%d" of the fixed file version, with " BETA %d" (the build) or " BETA" for
  // build 0 when the pre-release flag is set; empty without fixed information.
  std::string FileVersionText() const;
};

class TPeVersionReader {
 public:
  // The version resource of the image, or nothing when the bytes are not a PE image or
  // have no readable version resource.
  static std::optional<TPeVersionInfo> Read(std::span<const uint8_t> Image);
};
