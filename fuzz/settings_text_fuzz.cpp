// Texts Quillon reads back from its settings store or from the user's typing: stored
// booleans and numbers, the print settings' margins, flags and page header and footer
// templates, the go-to box's address and the printf-style texts of the translations.
// Each reader takes any text without harm; what it accepts, it accepts consistently.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "document/engine/FormatText.h"
#include "document/engine/GotoAddress.h"
#include "document/engine/SettingsValues.h"
#include "hexview/engine/HexPrintTemplate.h"
#include "hexview/engine/THexPrintOptions.h"

namespace {

using fuzz::Check;

void CheckSettings(std::string_view Text, int Min, int Max) {
  if (const auto b = ParseSettingsBool(Text)) Check(ParseSettingsBool(SettingsBoolText(*b)) == b);
  if (const auto n = ParseSettingsInt(Text, Min, Max)) {
    Check(*n >= Min && *n <= Max);
    Check(ParseSettingsInt(std::to_string(*n), Min, Max) == n);
  }
}

// The print settings as the window restores them: each value read through the settings
// readers, the current one kept for a damaged value.
void CheckPrintOptions(fuzz::TFuzzInput& In, const std::string& Header, const std::string& Footer) {
  THexPrintOptions options;
  for (int index = 1; index <= 4; ++index) {
    const std::string stored = In.Line();
    const int before = options.Margin(index);
    options.SetMargin(index, ParseSettingsInt(stored, 0, 1000).value_or(before));
    Check(options.Margin(index) >= 0 && options.Margin(index) <= 1000);
  }
  const auto flags = ParseSettingsInt(In.Line(), 0, 63);
  if (flags) options.SetFlags(THexPrintFlags::FromBits(static_cast<uint8_t>(*flags)));
  Check(options.Flags().Bits() <= 63);
  options.SetPageHeader(Header);
  options.SetPageFooter(Footer);
  Check(options.PageHeader() == Header && options.PageFooter() == Footer);
}

void CheckTemplate(const std::string& Template, fuzz::TFuzzInput& In) {
  THexTemplateValues values;
  values.ShortName = In.Line();
  values.LongName = In.Line();
  values.FileName = In.Line();
  values.Page = In.I32();
  values.PageCount = In.I32();
  values.Date = In.Line();
  values.Time = In.Line();
  const std::string line = ExpandTemplate(Template, values);
  // Without a percent sign there is nothing to expand.
  if (Template.find('%') == std::string::npos) Check(line == Template);
  const THexHeaderParts parts = SplitHeaderLine(line);
  const size_t bars = static_cast<size_t>(std::count(line.begin(), line.end(), '|'));
  Check(parts.Left.size() + parts.Centre.size() + parts.Right.size() + std::min<size_t>(bars, 2) ==
        line.size());
}

void CheckGoto(std::string_view Text, int DataSize) {
  const auto address = ParseGotoAddress(Text);
  const auto target = GotoTarget(Text, DataSize);
  if (target) {
    Check(address && *address == *target);
    Check(*target >= 0 && *target < DataSize);
  } else {
    Check(!address || *address < 0 || *address >= DataSize);
  }
}

void CheckFormat(std::string_view Format, fuzz::TFuzzInput& In) {
  const int64_t number = static_cast<int64_t>(In.U32()) << In.Range(0, 31);
  const std::string text = In.Line();
  // Arguments of either kind, in either order, and none at all.
  FormatText(Format, {});
  FormatText(Format, {number, text});
  FormatText(Format, {text, number, -number});
  // A text without directives comes back as it is.
  if (Format.find('%') == std::string_view::npos) Check(FormatText(Format, {number}) == Format);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  const int min = in.Range(-1000, 1000);
  const int max = in.Range(min, 100000);
  const int dataSize = in.Range(0, 1 << 30);
  const std::string first = in.Line();
  const std::string second = in.Line();
  if (first.size() > 4096 || second.size() > 4096) return 0;
  CheckSettings(first, min, max);
  CheckGoto(first, dataSize);
  CheckFormat(first, in);
  CheckTemplate(first, in);
  CheckPrintOptions(in, first, second);
  return 0;
}
