#pragma once
// One line typed at the calculator: "list" and "clear" (any case) are commands, any
// other text is an expression. The result is the history lines it produces, in the
// order the calculator panel shows them.
#include <string>
#include <vector>

#include "tools/engine/TCalculator.h"

enum TCalcLineKind : int {
  lkError = 2,        // the error message
  lkVariable = 3,     // "name=value" or "No variable defined"
  lkInput = 4,        // the text as typed
  lkDecimal = 5,      // the value in general real format
  lkHexadecimal = 6,  // the truncated value in hexadecimal
  lkBinary = 7,       // the truncated value in binary
};

struct TCalcLine {
  TCalcLineKind Kind;
  std::string Text;
};

// "list": one lkVariable line per variable in creation order ("abc=1.00"), or the line
// "No variable defined". "clear": removes every variable and yields no line.
// Otherwise: lkInput, then lkBinary and lkHexadecimal when the value has a 64-bit
// integer form, then lkDecimal; or lkInput and one lkError line carrying the message of
// whatever the evaluation raised. Never throws for a failed evaluation.
std::vector<TCalcLine> ExecuteCalculatorLine(TCalculator& Calculator, const std::string& Text,
                                             char DecimalSeparator = '.');

// "name=value" with the value in fixed notation with two decimals.
std::string CalculatorVariableText(const TCalcVariable& Variable, char DecimalSeparator = '.');
