// quillon-cli calc EXPR...: each argument is one line typed at the calculator, with
// one calculator for all of them, so variables carry over from one argument to the
// next and "list" and "clear" work as they do in the panel.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "tools/engine/CalculatorCommand.h"
#include "tools/engine/TCalculator.h"

const char* const CalcHelp =
    "usage: quillon-cli calc EXPR...\n"
    "\n"
    "Evaluates each EXPR as one line typed at the editor's calculator, with one calculator\n"
    "for all of them, so variables carry over from one argument to the next. Each result is\n"
    "printed in binary, hexadecimal and decimal; \"list\" prints the variables and \"clear\"\n"
    "removes them. Errors go to standard error and make the exit code 1; the remaining\n"
    "expressions are still evaluated. An expression starting with \"-\" may follow \"--\".\n";

int CmdCalc(const TCliArgList& Args) {
  std::vector<std::string> expressions = Args;
  if (!expressions.empty() && expressions[0] == "--") expressions.erase(expressions.begin());
  if (expressions.empty()) throw ECliUsage("no expression given");
  TCalculator calculator;
  bool failed = false;
  for (const auto& arg : expressions) {
    for (const TCalcLine& line : ExecuteCalculatorLine(calculator, arg, '.')) {
      switch (line.Kind) {
        case lkInput:
          break;
        case lkBinary:
          std::printf("[bin] %s\n", line.Text.c_str());
          break;
        case lkHexadecimal:
          std::printf("[hex] %s\n", line.Text.c_str());
          break;
        case lkDecimal:
          std::printf("[dec] %s\n", line.Text.c_str());
          break;
        case lkVariable:
          std::printf("%s\n", line.Text.c_str());
          break;
        case lkError:
          // Keep the order of results and errors when both streams go to one place.
          std::fflush(stdout);
          std::fprintf(stderr, "%s\n", line.Text.c_str());
          failed = true;
          break;
      }
    }
  }
  FlushStandardOutput();
  return failed ? 1 : 0;
}
