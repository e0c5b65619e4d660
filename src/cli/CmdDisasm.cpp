// quillon-cli disasm: the editor's disassembly listing of a file, from its start or from
// a position. The file is read in blocks, so files of any size take little memory.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/TInputFile.h"
#include "cli/TOutputBuffer.h"
#include "document/engine/TDisasmListing.h"
#include "document/engine/TX86Disassembler.h"

const char* const DisasmHelp =
    "usage: quillon-cli disasm FILE [--start N] [--keep-going] [--64]\n"
    "\n"
    "Prints the editor's disassembly listing of FILE: the line \"Disassembled code [Offset:\n"
    "0xSTART]\", a line of 60 \"-\", then one line per instruction, \"0x\" + its position in\n"
    "FILE in eight upper-case hexadecimal digits + a tab + the instruction in Intel syntax\n"
    "(branch targets are positions in FILE), and a closing empty line. The listing stops\n"
    "at the first bytes that start no valid instruction.\n"
    "\n"
    "  --start N      the position to start at (default 0), as \"from the caret\" does\n"
    "  --keep-going   bad bytes give an empty line and decoding goes on one byte later\n"
    "  --64           decode x86-64 code instead of 32-bit code\n";

namespace {

constexpr size_t BlockSize = size_t(1) << 20;

}  // namespace

int CmdDisasm(const TCliArgList& Args) {
  const TCliArgs opts(Args, {"--start"}, {"--keep-going", "--64"});
  if (opts.Positional().size() != 1)
    throw ECliUsage(opts.Positional().empty() ? "missing FILE" : "more than one FILE given");
  const int64_t start = opts.Number("--start", 0).value_or(0);

  const TInputFile file(opts.Positional()[0]);
  if (start > file.Size()) throw ECliUsage("--start lies beyond the end of FILE");
  const TX86Disassembler disassembler(opts.Flag("--64"));
  TOutputBuffer out;
  TDisasmListing listing(disassembler, start, !opts.Flag("--keep-going"), [&out](std::string_view Line) {
    char* p = out.Reserve(Line.size() + 1);
    // An empty line may have no data pointer at all, which memcpy must not be given.
    if (!Line.empty()) std::memcpy(p, Line.data(), Line.size());
    p[Line.size()] = '\n';
    out.Commit(Line.size() + 1);
  });
  listing.Begin();
  // Each block starts with the bytes the one before left undecoded (fewer than the
  // longest instruction).
  std::vector<uint8_t> buffer(TDisasmListing::MaxInstruction + BlockSize);
  size_t carried = 0;
  for (int64_t at = start; !listing.Stopped();) {
    const auto piece = static_cast<size_t>(std::min<int64_t>(file.Size() - at, BlockSize));
    file.ReadExactly(buffer.data() + carried, piece, at);
    at += static_cast<int64_t>(piece);
    const size_t filled = carried + piece;
    const bool last = at == file.Size();
    const size_t used = listing.Feed(buffer.data(), filled, last);
    if (last) break;
    carried = filled - used;
    std::memmove(buffer.data(), buffer.data() + used, carried);
  }
  listing.End();
  out.Flush();
  return 0;
}
