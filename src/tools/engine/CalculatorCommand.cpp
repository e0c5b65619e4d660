/*
 * Runs one typed line against a calculator and collects the history lines it yields. The two
 * commands are tried first, and other text goes through SetExpression and then Result. Variables
 * live in the calculator passed in, so they carry over from one call to the next.
 */
#include "tools/engine/CalculatorCommand.h"

#include <algorithm>
#include <exception>

#include "tools/engine/CalculatorFormat.h"

namespace {

// Only Text is folded, and only A to Z, so Word must be given in lower case. The lengths must
// agree: "LIST" matches, "list " with a trailing space is evaluated as an expression.
bool EqualsIgnoringCase(const std::string& Text, std::string_view Word) {
  return Text.size() == Word.size() && std::equal(Text.begin(), Text.end(), Word.begin(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
         });
}

}  // namespace

std::string CalculatorVariableText(const TCalcVariable& Variable, char DecimalSeparator) {
  return Variable.Name + "=" + CalculatorFixedText(Variable.Value, DecimalSeparator);
}

std::vector<TCalcLine> ExecuteCalculatorLine(TCalculator& Calculator, const std::string& Text,
                                             char DecimalSeparator) {
  std::vector<TCalcLine> lines;
  if (EqualsIgnoringCase(Text, "list")) {
    for (size_t i = 0; i < Calculator.VariableCount(); ++i)
      lines.push_back({lkVariable, CalculatorVariableText(Calculator.GetVariableAt(i), DecimalSeparator)});
    if (lines.empty()) lines.push_back({lkVariable, "No variable defined"});
    return lines;
  }
  if (EqualsIgnoringCase(Text, "clear")) {
    Calculator.ClearVariables();
    return lines;
  }
  // Added before the evaluation so that the echo is the first line, the one both handlers keep
  // when they cut back to one.
  lines.push_back({lkInput, Text});
  try {
    Calculator.SetExpression(Text);
    double value = Calculator.Result();
    // A value of 10 gives 00001010 and A; 1E300 has no 64-bit form, so only its decimal line
    // follows.
    if (auto n = CalculatorTruncate(value)) {
      lines.push_back({lkBinary, CalculatorBinaryText(*n)});
      lines.push_back({lkHexadecimal, CalculatorHexText(*n)});
    }
    lines.push_back({lkDecimal, CalculatorGeneralText(value, DecimalSeparator)});
  } catch (const std::exception& e) {
    // Whatever went wrong, the line stays the input plus one error line.
    lines.resize(1);
    lines.push_back({lkError, e.what()});
  } catch (...) {
    // Reached when the thrown object is not a std::exception and so offers no message.
    lines.resize(1);
    lines.push_back({lkError, "Unknown error"});
  }
  return lines;
}
