#include <cstdio>

#include "cli/Commands.h"

static int NotYet() {
  std::fprintf(stderr, "quillon-cli: this command is not available yet\n");
  return 2;
}

int CmdDisks(const TCliArgList&) { return NotYet(); }
int CmdDisk(const TCliArgList&) { return NotYet(); }
int CmdMemory(const TCliArgList&) { return NotYet(); }
