// quillon-cli strings: the editor's string search over a file, printed exactly as the
// notepad gets it: the ASCII pass, an empty line, then the little-endian UTF-16 pass.
// Each pass reads the file in blocks, so files of any size take little memory.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/ScanHeadings.h"
#include "cli/TInputFile.h"
#include "cli/TOutputBuffer.h"
#include "document/engine/TStringScanner.h"

// Runs one or two passes over the same open file, each with a fresh scanner that is fed the blocks
// in order and calls back for every run it lists. The callback formats the line straight into the
// shared output buffer. Options are checked before the file is opened, and exit code 0 is returned
// even when no run was found.
const char* const StringsHelp =
    "usage: quillon-cli strings FILE [--min N] [--max N] [--all-chars] [--ascii | --unicode]\n"
    "\n"
    "Prints the runs of string characters in FILE as the editor's string search writes them\n"
    "into the notepad: the line \"ASCII string search\", one line \"  0xOFFSET: TEXT\" per run\n"
    "of bytes, an empty line, the line \"Unicode string search\" and one line per run of\n"
    "little-endian UTF-16 units at even offsets (TEXT holds their low bytes). OFFSET is the\n"
    "run's start in at least four upper-case hexadecimal digits. A run still open at the end\n"
    "of FILE counts. The headings are in Chinese (\"ASCII字符串搜索\", \"Unicode字符串搜索\")\n"
    "where the editor's window would be: see QUILLON_LANGUAGE.\n"
    "\n"
    "  --min N       shortest run listed (default 5)\n"
    "  --max N       longest run listed (default 1024); longer runs are not listed at all\n"
    "  --all-chars   every printable byte (0x20 to 0x7E) is a string character; without it\n"
    "                only space, digits, \":\" and letters are\n"
    "  --ascii       the ASCII pass alone (its heading and lines)\n"
    "  --unicode     the UTF-16 pass alone\n";

namespace {

constexpr size_t BlockSize = size_t(1) << 20;  // even, so UTF-16 units never straddle blocks

// Feed is given no position, so the scanner has to count the bytes itself; the blocks must
// therefore arrive from offset 0, in order and without gaps.
void ScanPass(const TInputFile& File, const TStringScanOptions& Options, bool Wide, TOutputBuffer& Out) {
  TStringScanner scanner(Options, Wide, [&Out](int64_t Offset, std::string_view Text) {
    // 24 bytes are enough for the prefix: two blanks, 0x, at most 16 digits, a colon and a blank
    // make 22. Only the length really written is committed: a five-letter run at 0x1A2B reserves
    // 30 bytes and commits 16.
    char* p = Out.Reserve(24 + Text.size() + 1);
    const size_t prefix = WriteScanLinePrefix(p, Offset);
    std::copy(Text.begin(), Text.end(), p + prefix);
    p[prefix + Text.size()] = '\n';
    Out.Commit(prefix + Text.size() + 1);
  });
  std::vector<uint8_t> buffer(BlockSize);
  for (int64_t at = 0; at < File.Size();) {
    const auto piece = static_cast<size_t>(std::min<int64_t>(File.Size() - at, BlockSize));
    File.ReadExactly(buffer.data(), piece, at);
    scanner.Feed(buffer.data(), piece);
    at += static_cast<int64_t>(piece);
  }
  // Needed after the last block to report a run that reaches the end of the file.
  scanner.Finish();
}

}  // namespace

int CmdStrings(const TCliArgList& Args) {
  const TCliArgs opts(Args, {"--min", "--max"}, {"--all-chars", "--ascii", "--unicode"});
  if (opts.Positional().size() != 1)
    throw ECliUsage(opts.Positional().empty() ? "missing FILE" : "more than one FILE given");
  TStringScanOptions options;
  // The default comes from the options structure itself, and the upper limit keeps the cast from
  // losing digits.
  options.MinLength = static_cast<int>(opts.Number("--min", 1, INT32_MAX).value_or(options.MinLength));
  options.MaxLength = static_cast<int>(opts.Number("--max", 1, INT32_MAX).value_or(options.MaxLength));
  options.AllowNonAlphanumeric = opts.Flag("--all-chars");

  // Each flag switches off the other pass: with neither, both run; with both, neither would, which
  // is the case refused next.
  const bool ascii = !opts.Flag("--unicode"), unicode = !opts.Flag("--ascii");
  if (!ascii && !unicode) throw ECliUsage("--ascii and --unicode exclude each other");

  const TInputFile file(opts.Positional()[0]);
  TOutputBuffer out;
  if (ascii) {
    out.Append(ScanHeadings().AsciiStrings + "\n");
    ScanPass(file, options, false, out);
  }
  // The empty line separates two passes, so a single pass prints none.
  if (ascii && unicode) out.Append("\n");
  if (unicode) {
    out.Append(ScanHeadings().UnicodeStrings + "\n");
    ScanPass(file, options, true, out);
  }
  out.Flush();
  return 0;
}
