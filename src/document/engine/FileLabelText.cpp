/*
 * Builds a label of up to three lines from optional version details and a type name, with helpers
 * that trim and shorten text.
 */
#include "document/engine/FileLabelText.h"

#include <vector>

std::string TrimBlanks(std::string_view Text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!Text.empty() && blank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && blank(Text.back())) Text.remove_suffix(1);
  return std::string(Text);
}

std::string Utf8Prefix(std::string_view Text, size_t Count) {
  size_t chars = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(Text[i]) & 0xC0) == 0x80;
    // Stops at the lead byte of the first character too many: for "aéb" with Count 2 that is index
    // 3, so both bytes of é are kept.
    if (!continuation && chars++ == Count) return std::string(Text.substr(0, i));
  }
  return std::string(Text);
}

std::string FileLabelText(const std::optional<TPeVersionInfo>& Version, std::string_view TypeName) {
  std::vector<std::string> lines(3);
  if (Version) lines[0] = TrimBlanks(Version->QueryString("FileDescription").value_or(std::string()));
  // Also used when the description exists but is blank. The cut precedes the trim, so leading
  // blanks count towards the 80.
  if (lines[0].empty()) lines[0] = TrimBlanks(Utf8Prefix(TypeName, 80));
  if (Version) {
    lines[1] = Version->FileVersionText();
    lines[2] = TrimBlanks(Version->QueryString("LegalCopyright").value_or(std::string()));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}
