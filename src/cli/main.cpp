// quillon-cli: the editor's headless engine from the shell.
//
// One runner for every command: help on stdout with exit 0, usage errors on stderr with
// exit 2, other failures on stderr with exit 1, each as one line "quillon-cli COMMAND:
// message".
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "cli/CliOutput.h"
#include "cli/Commands.h"

namespace {

// One row per command: the word typed, the function that runs it, its full help and its line in
// the command list. What Run returns becomes the exit code.
struct TCommand {
  const char* Name;
  int (*Run)(const TCliArgList&);
  const char* Help;
  const char* Synopsis;
};

const TCommand Commands[] = {
    {"dump", CmdDump, DumpHelp, "dump FILE [options]          hex dump in the editor's row layout"},
    {"find", CmdFind, FindHelp, "find FILE PATTERN [options]  positions where PATTERN occurs"},
    {"digest", CmdDigest, DigestHelp, "digest FILE [options]        CRC-32 and MD5"},
    {"inspect", CmdInspect, InspectHelp, "inspect FILE --at N [opts]   the inspector's rows at a position"},
    {"calc", CmdCalc, CalcHelp, "calc EXPR...                 evaluate calculator expressions"},
    {"disks", CmdDisks, DevicesHelp, "disks                        list drives and partitions"},
    {"disk", CmdDisk, DevicesHelp, "disk N[.P] [options]         read sectors of a drive or partition"},
    {"memory", CmdMemory, DevicesHelp,
     "memory WHAT [options]        read physical memory or the SMBIOS table"},
    {"strings", CmdStrings, StringsHelp, "strings FILE [options]       ASCII and UTF-16 strings"},
    {"dates", CmdDates, DatesHelp, "dates FILE [options]         date-times near a date"},
    {"compare", CmdCompare, CompareHelp, "compare A B [--align]        bytes that differ, or ranges aligned"},
    {"disasm", CmdDisasm, DisasmHelp, "disasm FILE [options]        x86 disassembly listing"},
    {"inflate", CmdInflate, InflateHelp, "inflate FILE [options]       inflate a zlib stream"},
    {"picture", CmdPicture, PictureHelp, "picture FILE [options]       name the picture format and size"},
    {"decode", CmdDecode, DecodeHelp, "decode --from hex|base64 ... bytes of hexadecimal or base64 text"},
};

// Takes the stream because the same list answers a request for help on stdout and a usage error on
// stderr.
void Usage(FILE* Out) {
  std::fprintf(Out,
               "usage: quillon-cli COMMAND [ARGS]\n"
               "       quillon-cli COMMAND --help\n"
               "       quillon-cli --version\n\ncommands:\n");
  for (const auto& c : Commands) std::fprintf(Out, "  %s\n", c.Synopsis);
}

// The usage lines at the head of a help text (up to its first blank line).
std::string UsageLines(const std::string& Help) {
  const size_t blank = Help.find("\n\n");
  // Keeps the first newline and drops the second: for "usage: x\n\nMore" blank is 8 and the result
  // is "usage: x\n". A text without a blank line is returned whole.
  return blank == std::string::npos ? Help : Help.substr(0, blank + 1);
}

// Maps the command's result or exception to an exit code. Handlers are tried in order, so the
// usage and out-of-memory cases must stay ahead of the general one, which would otherwise take
// bad_alloc and report its what() text.
int RunCommand(const TCommand& Command, const TCliArgList& Args) {
  try {
    if (WantsHelp(Args)) {
      std::fputs(Command.Help, stdout);
      // Stands inside the try, so an exception derived from std::exception here still ends as a
      // reported failure.
      FlushStandardOutput();
      return 0;
    }
    return Command.Run(Args);
  } catch (const ECliUsage& e) {
    ReportFailure(Command.Name, e.what());
    std::fprintf(stderr, "%s", UsageLines(Command.Help).c_str());
    return 2;
  } catch (const std::bad_alloc&) {
    ReportFailure(Command.Name, "not enough memory");
    return 1;
  } catch (const std::exception& e) {
    ReportFailure(Command.Name, e.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage(stderr);
    return 2;
  }
  const std::string name = argv[1];
  // Tested before the table, so a command with one of these names could not be reached.
  if (name == "--help" || name == "-h" || name == "help") {
    Usage(stdout);
    return 0;
  }
  if (name == "--version") {
    std::printf("quillon-cli %s\n", QUILLON_VERSION);
    return 0;
  }
  // Skips the program and command names; with nothing after the command the list is empty.
  const TCliArgList args(argv + 2, argv + argc);
  for (const auto& c : Commands)
    if (name == c.Name) return RunCommand(c, args);
  std::fprintf(stderr, "quillon-cli: unknown command '%s'\n", name.c_str());
  Usage(stderr);
  return 2;
}
