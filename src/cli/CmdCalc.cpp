// quillon-cli calc EXPR...: each argument is one line typed at the calculator, with
// one calculator for all of them, so variables carry over from one argument to the
// next and "list" and "clear" work as they do in the panel.
#include <cstdio>

#include "cli/Commands.h"
#include "tools/engine/CalculatorCommand.h"
#include "tools/engine/TCalculator.h"

int CmdCalc(const TCliArgList& args) {
  if (args.size() == 1 && args[0] == "--help") {
    std::printf("usage: quillon-cli calc EXPR...\n");
    return 0;
  }
  if (args.empty()) {
    std::fprintf(stderr, "quillon-cli calc: no expression given\nusage: quillon-cli calc EXPR...\n");
    return 2;
  }
  TCalculator calculator;
  bool failed = false;
  for (const auto& arg : args) {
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
  return failed ? 1 : 0;
}
