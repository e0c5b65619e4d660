/*
 * Converts stored setting texts to booleans and bounded integers, and booleans back to text. Both
 * parsers trim first, then need the whole remaining text to match, and return nothing otherwise.
 */
#include "document/engine/SettingsValues.h"

#include <cctype>
#include <charconv>

namespace {

std::string_view Trimmed(std::string_view Text) {
  while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.front()))) Text.remove_prefix(1);
  while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.back()))) Text.remove_suffix(1);
  return Text;
}

std::string Upper(std::string_view Text) {
  std::string out(Text);
  // The cast to unsigned char matters because toupper is undefined for negative char values other
  // than EOF.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<bool> ParseSettingsBool(std::string_view Text) {
  const std::string word = Upper(Trimmed(Text));
  if (word == "TRUE" || word == "YES" || word == "Y") return true;
  if (word == "FALSE" || word == "NO" || word == "N") return false;
  return std::nullopt;
}

const char* SettingsBoolText(bool Value) {
  return Value ? "TRUE" : "FALSE";
}

std::optional<int> ParseSettingsInt(std::string_view Text, int Min, int Max) {
  Text = Trimmed(Text);
  // from_chars accepts a minus sign but not a plus.
  if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
  long long value = 0;
  const char* end = Text.data() + Text.size();
  auto [ptr, ec] = std::from_chars(Text.data(), end, value);
  // Comparing ptr with end refuses trailing text such as "12px"; ec reports missing digits or a
  // number too large for long long.
  if (Text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  // The range is checked before narrowing, so the cast to int cannot change the value.
  if (value < Min || value > Max) return std::nullopt;
  return static_cast<int>(value);
}
