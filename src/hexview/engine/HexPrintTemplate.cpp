/*
 * Builds the text of printed headers and footers. SetTranslationNames fills the two name fields
 * from the layout, ExpandTemplate replaces the pairs in one left-to-right pass over the template,
 * and SplitHeaderLine cuts a line at its first two bars. The functions keep no state between
 * calls.
 */
#include "hexview/engine/HexPrintTemplate.h"

#include "hexview/engine/HexTranslation.h"

void SetTranslationNames(THexTemplateValues& Values, const THexLayout& Layout) {
  // Unicode mode takes precedence: the layout's translation kind is not consulted then.
  if (Layout.UnicodeChars()) {
    const bool big = Layout.UnicodeBigEndian();
    Values.ShortName = big ? "UCBE" : "UCLE";
    Values.LongName = big ? "Unicode big endian" : "Unicode little endian";
    return;
  }
  Values.ShortName = TranslationShortNames[Layout.Translation()];
  Values.LongName = TranslationLongNames[Layout.Translation()];
}

namespace {

std::string WithoutFolder(const std::string& Path) {
  // Only a forward slash separates folders; a path ending in one gives an empty name.
  const size_t slash = Path.find_last_of('/');
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// The text of a pair, or false for a pair that stays as it is.
bool PairText(char Key, const THexTemplateValues& Values, std::string& Out) {
  // Case matters: F and f, like P and p, are different pairs.
  switch (Key) {
    case '<':
      Out = Values.ShortName;
      return true;
    case '>':
      Out = Values.LongName;
      return true;
    case 'F':
      Out = Values.FileName;
      return true;
    case 'f':
      Out = WithoutFolder(Values.FileName);
      return true;
    case 'p':
      Out = std::to_string(Values.Page);
      return true;
    case 'P':
      Out = std::to_string(Values.PageCount);
      return true;
    case 'd':
      Out = Values.Date;
      return true;
    case 't':
      Out = Values.Time;
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string ExpandTemplate(const std::string& Template, const THexTemplateValues& Values) {
  std::string out;
  out.reserve(Template.size());
  for (size_t i = 0; i < Template.size(); ++i) {
    const char c = Template[i];
    // A percent sign in last place has no partner, so it is copied like ordinary text.
    if (c != '%' || i + 1 == Template.size()) {
      out += c;
      continue;
    }
    std::string text;
    if (PairText(Template[i + 1], Values, text))
      out += text;
    else
      out.append(Template, i, 2);
    // Skips the pair's second character even when the pair is unknown, so "%%p" stays "%%p" and
    // its p is not expanded. Inserted values are never scanned for pairs, so a percent sign in a
    // file name survives.
    ++i;
  }
  return out;
}

THexHeaderParts SplitHeaderLine(const std::string& Text) {
  THexHeaderParts parts;
  const size_t first = Text.find('|');
  if (first == std::string::npos) {
    parts.Left = Text;
    return parts;
  }
  parts.Left = Text.substr(0, first);
  const size_t second = Text.find('|', first + 1);
  if (second == std::string::npos) {
    parts.Centre = Text.substr(first + 1);
    return parts;
  }
  // For "a||b" the bars are at 1 and 2, so the centre has length 0 and the right part is "b".
  parts.Centre = Text.substr(first + 1, second - first - 1);
  parts.Right = Text.substr(second + 1);
  return parts;
}
