#include <cstdio>

#include "cli/Commands.h"

int CmdCalc(const TCliArgList&) {
  std::fprintf(stderr, "quillon-cli: this command is not available yet\n");
  return 2;
}
