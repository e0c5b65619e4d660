// Faultline's reading and rewriting of files other programs share or may have edited:
// the line-wise rewrite of the profile file and of the sound-event file, and the window
// options read back from stored texts. A rewrite changes one line or adds the missing
// ones and keeps every other line; doing it twice changes nothing more; a stored number
// reads as the C++ library reads a decimal; flags read as 0 or 1.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "faultline/engine/ProfileText.h"
#include "faultline/engine/StoredSettings.h"

namespace {

using fuzz::Check;

// The file's lines without line feeds and without one carriage return before them.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t feed = text.find('\n');
    std::string line(text.substr(0, feed));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (feed == std::string_view::npos) break;
    text.remove_prefix(feed + 1);
  }
  return lines;
}

bool SameFrom(const std::vector<std::string>& a, size_t fromA, const std::vector<std::string>& b,
              size_t fromB) {
  return a.size() - fromA == b.size() - fromB && std::equal(a.begin() + fromA, a.end(), b.begin() + fromB);
}

// `after` is `before` with one line replaced by `entry`, `entry` inserted, or the section
// added at the end (after a blank line when the file does not end in one).
void CheckEntryEdit(const std::string& before, const std::string& after, const std::string& section,
                    const std::string& entry) {
  const auto o = Lines(before);
  const auto r = Lines(after);
  size_t i = 0;
  while (i < o.size() && i < r.size() && o[i] == r[i]) ++i;
  if (r.size() == o.size()) {
    // The key's line replaced (by itself, when it already read so).
    Check(i == r.size() || (r[i] == entry && SameFrom(o, i + 1, r, i + 1)));
  } else if (r.size() == o.size() + 1) {
    Check(r[i] == entry && SameFrom(o, i, r, i + 1));
  } else {
    Check(i == o.size());
    const std::vector<std::string> tail(r.begin() + static_cast<std::ptrdiff_t>(i), r.end());
    const std::vector<std::string> added{"[" + section + "]", entry};
    const std::vector<std::string> addedAfterBlank{"", "[" + section + "]", entry};
    Check(tail == added || tail == addedAfterBlank);
  }
  // New lines follow the file's line ends.
  if (before.find("\r\n") != std::string::npos) Check(after.find(entry + "\r\n") != std::string::npos);
  Check(!after.empty() && after.back() == '\n');
}

void CheckProfileEntry(fuzz::TFuzzInput& in, const std::string& text) {
  static const char* const kSections[] = {"Marrowby", "marrowby", "A b", "x"};
  static const char* const kKeys[] = {"Faultline", "FAULTLINE", "k", "a b"};
  static const char* const kValues[] = {"v2.2", "", "x=y;z", "[q]"};
  const std::string section = kSections[in.Range(0, 3)];
  const std::string key = kKeys[in.Range(0, 3)];
  const std::string value = kValues[in.Range(0, 3)];
  const std::string other = kValues[in.Range(0, 3)];

  const std::string once = WithProfileEntry(text, section, key, value);
  CheckEntryEdit(text, once, section, key + "=" + value);
  Check(WithProfileEntry(once, section, key, value) == once);
  // Setting another value and then this one again lands where setting this one did.
  Check(WithProfileEntry(WithProfileEntry(once, section, key, other), section, key, value) == once);
}

void CheckSections(const std::string& text) {
  const std::vector<std::string> events{"Open", "Close", "Minimize"};
  const std::string updated = WithSections(text, events);
  Check(WithSections(updated, events) == updated);
  if (updated == text) return;
  // Only added lines, at the end.
  const auto o = Lines(text);
  const auto r = Lines(updated);
  Check(r.size() > o.size() && std::equal(o.begin(), o.end(), r.begin()));
  for (size_t i = o.size(); i < r.size(); ++i)
    Check(r[i].size() > 2 && r[i].front() == '[' && r[i].back() == ']');
}

std::optional<int64_t> DecimalOf(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.size() >= 2 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void CheckStoredSettings(const std::string& text) {
  // The text as "key=value" lines; the first of a key wins.
  std::map<std::string, std::string, std::less<>> stored;
  for (const std::string& line : Lines(text)) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos) stored.emplace(line.substr(0, equals), line.substr(equals + 1));
  }
  for (const auto& [key, value] : stored) Check(ParseStoredNumber(value) == DecimalOf(value));

  const FaultlineSettings read = ReadStoredSettings([&](std::string_view key) -> std::optional<std::string> {
    const auto found = stored.find(key);
    return found != stored.end() ? std::optional(found->second) : std::nullopt;
  });
  Check(read.Save == 0 || read.Save == 1);
  Check(read.TopMost == 0 || read.TopMost == 1);
  const FaultlineSettings defaults;
  const auto expect = [&](const char* key, int64_t field, int64_t fallback, int64_t low, int64_t high) {
    const auto found = stored.find(std::string_view(key));
    const auto number = found != stored.end() ? ParseStoredNumber(found->second) : std::nullopt;
    Check(field == (number && *number >= low && *number <= high ? *number : fallback));
  };
  expect("DeskTop/Window/Top", read.Top, defaults.Top, INT32_MIN, INT32_MAX);
  expect("DeskTop/Window/Left", read.Left, defaults.Left, INT32_MIN, INT32_MAX);
  expect("DeskTop/Window/Height", read.Height, defaults.Height, INT32_MIN, INT32_MAX);
  expect("DeskTop/Window/Width", read.Width, defaults.Width, INT32_MIN, INT32_MAX);
  expect("DeskTop/Window/Show", read.Show, defaults.Show, INT32_MIN, INT32_MAX);
  // Error keeps its 32 bits whether stored signed or unsigned.
  const auto error = stored.find(std::string_view("Options/Error"));
  const auto number = error != stored.end() ? ParseStoredNumber(error->second) : std::nullopt;
  if (number && *number >= INT32_MIN && *number <= UINT32_MAX)
    Check(read.Error == static_cast<uint32_t>(*number));
  else
    Check(read.Error == defaults.Error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput choices(Data, Size > 4 ? 4 : Size);
  const std::string text(reinterpret_cast<const char*>(Data), Size);
  CheckProfileEntry(choices, text);
  CheckSections(text);
  CheckStoredSettings(text);
  return 0;
}
