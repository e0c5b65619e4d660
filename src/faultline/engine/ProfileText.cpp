#include "faultline/engine/ProfileText.h"

#include <algorithm>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameAsciiCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

// The file as lines without their line feeds; a carriage return stays part of its
// line. A last line without a line end gets the file's line end, so appending after it
// never joins two lines.
struct TLines {
  std::vector<std::string> Lines;
  std::string Cr;  // "\r" when the file ends its lines with CR LF

  explicit TLines(std::string_view text) {
    // A last line ending in a carriage return gets its line feed below: that is a CR LF.
    if (text.find("\r\n") != std::string_view::npos || text.ends_with('\r')) Cr = "\r";
    while (!text.empty()) {
      const std::size_t feed = text.find('\n');
      Lines.emplace_back(text.substr(0, feed));
      if (feed == std::string_view::npos) {
        if (!Cr.empty() && Lines.back().back() != '\r') Lines.back() += Cr;
        break;
      }
      text.remove_prefix(feed + 1);
    }
  }

  std::string Joined() const {
    std::string out;
    for (const std::string& line : Lines) out.append(line).push_back('\n');
    return out;
  }
};

// A line starting with "[" ends the section before it, even when it names none.
bool IsSectionLine(std::string_view trimmed) {
  return !trimmed.empty() && trimmed.front() == '[';
}

// The name in a section header line ("[name]", blanks around the name allowed); empty
// for a header without its "]".
std::string_view SectionName(std::string_view trimmed) {
  const std::size_t close = trimmed.find(']');
  if (close == std::string_view::npos || close == 0) return {};
  return Trim(trimmed.substr(1, close - 1));
}

bool IsKeyLine(std::string_view trimmed, std::string_view key) {
  const std::size_t equals = trimmed.find('=');
  return trimmed.front() != ';' && equals != std::string_view::npos && equals > 0 &&
         SameAsciiCase(Trim(trimmed.substr(0, equals)), key);
}

}  // namespace

std::string WithProfileEntry(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
  TLines file(text);
  std::vector<std::string>& lines = file.Lines;
  const std::string entry = std::string(key) + '=' + std::string(value) + file.Cr;

  bool inSection = false;
  std::size_t insertAt = 0;  // after the section's last line that is not blank
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view trimmed = Trim(lines[i]);
    if (IsSectionLine(trimmed)) {
      if (inSection) break;
      const std::string_view name = SectionName(trimmed);
      inSection = !name.empty() && SameAsciiCase(name, section);
      if (inSection) insertAt = i + 1;
      continue;
    }
    if (!inSection || trimmed.empty()) continue;
    insertAt = i + 1;
    if (IsKeyLine(trimmed, key)) {
      lines[i] = entry;
      return file.Joined();
    }
  }
  if (inSection) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
  } else {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back(file.Cr);
    lines.push_back('[' + std::string(section) + ']' + file.Cr);
    lines.push_back(entry);
  }
  return file.Joined();
}

std::string WithSections(std::string_view text, const std::vector<std::string>& sections) {
  TLines file(text);
  std::vector<std::string> present;
  for (const std::string& line : file.Lines) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']')
      present.emplace_back(trimmed.substr(1, trimmed.size() - 2));
  }
  bool added = false;
  for (const std::string& name : sections) {
    if (std::find(present.begin(), present.end(), name) != present.end()) continue;
    file.Lines.push_back('[' + name + ']' + file.Cr);
    present.push_back(name);
    added = true;
  }
  return added ? file.Joined() : std::string(text);
}
