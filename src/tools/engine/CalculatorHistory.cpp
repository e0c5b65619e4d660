#include "tools/engine/CalculatorHistory.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kEchoBackground = 0xFFEFDF;
constexpr uint32_t kVariableBackground = 0xC0DCC0;
constexpr uint32_t kEchoMark = 0x008000;
constexpr uint32_t kLabelGrey = 0x808080;
constexpr uint32_t kErrorRed = 0xFF0000;

// An empty label means the kind is not a result; CalculatorLineStyle relies on this to decide who
// gets the "=" mark.
std::string_view LabelOf(int Kind) {
  switch (Kind) {
    case lkDecimal:
      return "[dec]";
    case lkHexadecimal:
      return "[hex]";
    case lkBinary:
      return "[bin]";
    default:
      return {};
  }
}

}  // namespace

std::string CalculatorHistoryText(const TCalcLine& Line) {
  std::string text = std::to_string(static_cast<int>(Line.Kind));
  text += CalculatorHistorySeparator;
  text += Line.Text;
  return text;
}

TCalcHistoryEntry ParseCalculatorHistoryText(std::string_view Text) {
  TCalcHistoryEntry entry;
  const size_t separator = Text.find(CalculatorHistorySeparator);
  if (separator == std::string_view::npos) {
    entry.Payload = std::string(Text);
    return entry;
  }
  const std::string_view kind = Text.substr(0, separator);
  int value = 0;
  const auto [end, error] = std::from_chars(kind.data(), kind.data() + kind.size(), value);
  // The number must fill the whole prefix: "5" gives kind 5, while "5x" or an empty prefix leaves
  // kind 0. The prefix is dropped from the payload in either case.
  if (error == std::errc() && end == kind.data() + kind.size()) entry.Kind = value;
  entry.Payload = std::string(Text.substr(separator + 1));
  return entry;
}

TCalcLineStyle CalculatorLineStyle(int Kind, bool Selected) {
  TCalcLineStyle style;
  if (!Selected && Kind == lkInput) style.Background = kEchoBackground;
  if (!Selected && Kind == lkVariable) style.Background = kVariableBackground;
  // Tests whether a background was set, not its colour value. Selected lines never have one at
  // this point.
  if (style.Background) style.TextColour = kBlack;
  if (Kind == lkInput) {
    style.Mark = ">";
    style.MarkColour = Selected ? kWhite : kEchoMark;
  }
  style.Label = LabelOf(Kind);
  if (!style.Label.empty()) {
    style.Mark = "=";
    // When not selected, the mark colour stays unset and the panel's own text colour applies.
    if (Selected) style.MarkColour = kWhite;
    style.LabelColour = Selected ? kWhite : kLabelGrey;
  }
  if (Kind == lkError && !Selected) style.TextColour = kErrorRed;
  // Comes after the other text colours so that white wins for a selected line of whatever kind,
  // errors included.
  if (Selected) style.TextColour = kWhite;
  style.Bold = Kind == lkDecimal;
  return style;
}

namespace {

// The longest prefix of Text of at most Columns bytes that ends on a character boundary.
size_t CutAt(std::string_view Text, size_t Columns) {
  size_t cut = std::min(Text.size(), Columns);
  while (cut > 0 && cut < Text.size() && (static_cast<unsigned char>(Text[cut]) & 0xC0) == 0x80) --cut;
  return cut == 0 ? std::min(Text.size(), Columns) : cut;
}

}  // namespace

std::vector<std::string> WrapCalculatorText(std::string_view Text, size_t Columns) {
  std::vector<std::string> lines;
  Columns = std::max<size_t>(Columns, 1);
  while (!Text.empty()) {
    if (Text.size() <= Columns) {
      lines.emplace_back(Text);
      break;
    }
    // The last blank that leaves the line within Columns; without one the word is cut.
    const size_t blank = Text.rfind(' ', Columns);
    size_t end = blank == std::string_view::npos ? 0 : blank;
    while (end > 0 && Text[end - 1] == ' ') --end;
    if (end > 0) {
      lines.emplace_back(Text.substr(0, end));
      Text.remove_prefix(blank + 1);
    } else {
      end = CutAt(Text, Columns);
      lines.emplace_back(Text.substr(0, end));
      Text.remove_prefix(end);
    }
    while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  }
  return lines;
}
