// Arbitrary text into the calculator: every line either gives a finite value whose
// printed forms read back, or raises ECalculate. Anything else is a crash.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/engine/CalculatorFormat.h"
#include "tools/engine/TCalculator.h"

namespace {

void Check(bool Condition) {
  if (!Condition) std::abort();
}

void CheckFormats(double Value) {
  Check(std::isfinite(Value));
  std::string general = CalculatorGeneralText(Value);
  Check(!general.empty() && general.size() <= 24);
  // The general form has 15 significant digits: it must read back within that.
  std::string readable = general;
  if (auto e = readable.find('E'); e != std::string::npos) readable[e] = 'e';
  double back = 0;
  auto [end, ec] = std::from_chars(readable.data(), readable.data() + readable.size(), back);
  if (ec == std::errc()) {
    Check(end == readable.data() + readable.size());
    Check(std::fabs(back - Value) <= std::fabs(Value) * 1e-14);
  } else {
    Check(ec == std::errc::result_out_of_range && std::fabs(Value) < 1e-300);
  }
  Check(!CalculatorFixedText(Value).empty());
  if (auto n = CalculatorTruncate(Value)) {
    std::string binary = CalculatorBinaryText(*n);
    Check(binary.size() >= 8 && binary.size() <= 64);
    std::string hex = CalculatorHexText(*n);
    uint64_t parsed = 0;
    auto [hexEnd, hexEc] = std::from_chars(hex.data(), hex.data() + hex.size(), parsed, 16);
    Check(hexEc == std::errc() && hexEnd == hex.data() + hex.size() && parsed == static_cast<uint64_t>(*n));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // One calculator for the whole input, one evaluation per line, so variables set by
  // one line are read by the next as they are in the panel.
  TCalculator calculator;
  std::string_view text(reinterpret_cast<const char*>(Data), Size);
  for (;;) {
    size_t newline = text.find('\n');
    calculator.SetExpression(std::string(text.substr(0, newline)));
    try {
      CheckFormats(calculator.Result());
    } catch (const ECalculate&) {
      // The one way an evaluation may fail.
    } catch (...) {
      std::abort();
    }
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  for (size_t i = 0; i < calculator.VariableCount(); ++i)
    Check(std::isfinite(calculator.GetVariableAt(i).Value));
  return 0;
}
