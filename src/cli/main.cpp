// quillon-cli: the editor's headless engine from the shell.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/Commands.h"

namespace {

struct TCommand {
  const char* Name;
  int (*Run)(const TCliArgList&);
  const char* Synopsis;
};

const TCommand Commands[] = {
    {"dump", CmdDump, "dump FILE [options]          hex dump in the editor's row layout"},
    {"find", CmdFind, "find FILE PATTERN [options]  positions where PATTERN occurs"},
    {"digest", CmdDigest, "digest FILE [--start N] [--count N]  CRC-32 and MD5"},
    {"calc", CmdCalc, "calc EXPR...                 evaluate calculator expressions"},
    {"disks", CmdDisks, "disks                        list drives and partitions (disks --help: device options)"},
    {"disk", CmdDisk, "disk N[.P] --start S --count C [-o FILE]  read sectors"},
    {"memory", CmdMemory, "memory bios|videobios|smbios|START:SIZE [-o FILE]  read physical memory"},
};

void Usage(FILE* out) {
  std::fprintf(out, "usage: quillon-cli COMMAND [ARGS]\n\ncommands:\n");
  for (const auto& c : Commands) std::fprintf(out, "  %s\n", c.Synopsis);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage(stderr);
    return 2;
  }
  std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    Usage(stdout);
    return 0;
  }
  TCliArgList args(argv + 2, argv + argc);
  for (const auto& c : Commands)
    if (name == c.Name) return c.Run(args);
  std::fprintf(stderr, "quillon-cli: unknown command '%s'\n", name.c_str());
  Usage(stderr);
  return 2;
}
