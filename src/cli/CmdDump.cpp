// quillon-cli dump: the file's bytes as the editor prints them, one row per line, read
// block by block so that files of any size take little memory.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/ByteRange.h"
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/TDumpRowWriter.h"
#include "cli/TInputFile.h"
#include "cli/TOutputBuffer.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexLayout.h"

// Checks the arguments, builds a row layout from them and writes the chosen range row by row
// through a row writer into an output buffer. Arguments are checked before the file is opened, but
// the layout is set up after it, because the layout needs the file's size. With --as the work is
// handed over right after the checks and no layout is built. Blocks hold whole rows, so a short
// row can occur only at the end of the range.
const char* const DumpHelp =
    "usage: quillon-cli dump FILE [--start N] [--count N] [--bytes-per-row N]\n"
    "         [--bytes-per-column N] [--bytes-per-block N] [--unit N] [--offset-format F]\n"
    "         [--translation ansi|oem|ascii|mac|ebcdic|custom|utf8] [--utf8] [--unicode]\n"
    "         [--big-endian] [--swap-nibbles] [--lower] [--ruler]\n"
    "       quillon-cli dump FILE --as FORM [--start N] [--count N] [--wrap N]\n"
    "\n"
    "Prints FILE (or --count bytes from --start) in the editor's row layout: offset,\n"
    "hexadecimal digits and characters. Control characters show as \".\".\n"
    "\n"
    "options:\n"
    "  --start N             first byte (default 0); rows start there\n"
    "  --count N             number of bytes (default: to the end)\n"
    "  --bytes-per-row N     1 to 256 (default 16; even with --unicode)\n"
    "  --bytes-per-column N  1 to 256: a blank after every N digits pairs (default 2)\n"
    "  --bytes-per-block N   a further blank after every N bytes when N is 2 or more;\n"
    "                        1, 0 and -1 (the default) mean no block gaps\n"
    "  --unit N              1, 2, 4 or 8 bytes per ruler and character-group unit\n"
    "  --offset-format F     how offsets are written (default -!10:0x|), see below\n"
    "  --translation NAME    characters as ansi (Windows-1252, the default), oem (code page\n"
    "                        850), ascii (7-bit), mac (Macintosh Roman), ebcdic (code page\n"
    "                        38), custom (the editor's custom table) or utf8\n"
    "  --utf8                characters as UTF-8, the same as --translation utf8: a\n"
    "                        character stands at its first byte, \"\u00B7\" marks each of its\n"
    "                        other bytes (also at the start of a row inside it), and\n"
    "                        \"\uFFFD\" each byte that is not part of a well-formed character\n"
    "  --unicode             characters as UTF-16, two bytes each (needs an even file size)\n"
    "  --big-endian          with --unicode: the first byte of each pair is the high one\n"
    "  --swap-nibbles        write each byte's low digit first\n"
    "  --lower               lower-case hexadecimal digits\n"
    "  --ruler               a ruler line above the rows\n"
    "  --as FORM             the bytes as text to paste elsewhere instead of rows: c (a C\n"
    "                        array), python (a bytes literal), rust or go (a byte slice),\n"
    "                        hex (digit pairs), spaced-hex (pairs with blanks between) or\n"
    "                        base64; takes no layout options\n"
    "  --wrap N              with --as base64: lines of N characters (default 0: one line)\n"
    "Numbers are decimal, or hexadecimal after 0x. FILE is a regular file or a block device\n"
    "of any size.\n"
    "\n"
    "Offset format: [UNIT][WIDTH]RADIX:PREFIX|SUFFIX, read from left to right. The numbers in\n"
    "it are hexadecimal, so the radix 10 means base 16 and a means base 10.\n"
    "  UNIT    R% (bytes per row), C% (bytes per column), 1%, 2%, 4% or 8% (bytes per\n"
    "          counted step), or nothing or % (the ruler unit)\n"
    "  WIDTH   -! (as many digits as the largest offset needs), N! (at least N digits),\n"
    "          or nothing (no padding)\n"
    "  RADIX   2 to 10 (bases 2 to 16), followed by \":\"\n"
    "  PREFIX  text before the number; SUFFIX, after the \"|\", text after it\n"
    "Examples: -!10:0x| (0x and hexadecimal, the default), a:| (decimal), 0!8:o| (octal),\n"
    "R%a:row | (row numbers); an empty format leaves the offsets out.\n";

namespace {

// Layout values beyond the int range are passed on as the nearest int, which the layout
// then refuses with its own message.
int ToLayoutInt(int64_t Value) {
  // A plain cast would wrap: 5000000000 would become 705032704, and the message would name a
  // number the user never typed. Clamped, it becomes 2147483647.
  return static_cast<int>(std::clamp<int64_t>(Value, INT_MIN, INT_MAX));
}

// The layout counts sizes up to INT_MAX; a larger file is represented by the largest
// size of the same parity, so the Unicode rule on odd sizes still applies.
int LayoutSize(int64_t Size) {
  if (Size <= INT_MAX) return static_cast<int>(Size);
  // INT_MAX is odd, so an even size such as 3000000000 becomes 2147483646 and an odd one such as
  // 3000000001 becomes 2147483647.
  return Size % 2 == 0 ? INT_MAX - 1 : INT_MAX;
}

// The offset format's radix is hexadecimal text; its refusal says in decimal what was
// asked for, since "10" meaning base 16 surprises people.
void SetOffsetFormat(THexLayout& Layout, const std::string& Format) {
  // Only the radix refusal is reworded. It is recognised by how its message begins and by an
  // opening parenthesis, so a change to that wording in the layout would make the explanation
  // disappear; any other error is rethrown unchanged.
  try {
    Layout.SetOffsetFormat(Format);
  } catch (const EHexEditor& e) {
    const std::string message = e.what();
    const size_t open = message.find('(');
    if (message.rfind("Invalid radix", 0) != 0 || open == std::string::npos) throw;
    // strtoul reads the hexadecimal digits after the parenthesis and stops at the first other
    // character, so a radix given as 20 is reported as base 32.
    const unsigned long base = std::strtoul(message.c_str() + open + 1, nullptr, 16);
    throw EHexEditor(message + "; that is base " + std::to_string(base) +
                     ", and bases 2 to 16 are written 2 to 10 (hexadecimal)");
  }
}

// An option with a value is passed on only when given, so the layout's own defaults hold
// otherwise. The four switches at the end are set either way, an absent flag meaning false. Errors
// thrown by the setters reach the user after the file has been opened.
void SetUpLayout(THexLayout& Layout, const TCliArgs& Opts, int64_t FileSize) {
  const int size = LayoutSize(FileSize);
  Layout.SetExtent(size, false);
  if (auto v = Opts.Number("--bytes-per-row")) Layout.SetBytesPerRow(ToLayoutInt(*v));
  if (auto v = Opts.Number("--bytes-per-column")) Layout.SetBytesPerColumn(ToLayoutInt(*v));
  if (auto v = Opts.Number("--bytes-per-block")) Layout.SetBytesPerBlock(ToLayoutInt(*v));
  if (Opts.Flag("--unicode")) Layout.SetUnicodeChars(true, size);
  if (auto v = Opts.Number("--unit")) Layout.SetBytesPerUnit(ToLayoutInt(*v));
  if (auto name = Opts.Value("--translation")) Layout.SetTranslation(TranslationByName(*name));
  // This would override a translation set just above, but CheckArguments has already refused the
  // two together.
  if (Opts.Flag("--utf8")) Layout.SetTranslation(tkUtf8);
  if (auto f = Opts.Value("--offset-format")) SetOffsetFormat(Layout, *f);
  Layout.SetUnicodeBigEndian(Opts.Flag("--big-endian"));
  Layout.SetSwapNibbles(Opts.Flag("--swap-nibbles"));
  Layout.SetHexLowerCase(Opts.Flag("--lower"));
  Layout.SetShowRuler(Opts.Flag("--ruler"));
}

// Checks every number and name before anything is opened, so that a malformed one is a
// usage error whatever FILE is.
void CheckArguments(const TCliArgs& Opts) {
  if (Opts.Positional().size() != 1)
    throw ECliUsage(Opts.Positional().empty() ? "missing FILE" : "more than one FILE given");
  // The results are dropped; these calls are made for the errors they throw. StartCountRange gets
  // the same options later, once the file size is known.
  Opts.Number("--start", 0);
  Opts.Number("--count", 0);
  // No lower limit is given here, since -1 is a valid block size. Limits on the layout values are
  // left to the layout.
  for (const char* name : {"--bytes-per-row", "--bytes-per-column", "--bytes-per-block", "--unit"})
    Opts.Number(name);
  if (auto name = Opts.Value("--translation")) TranslationByName(*name);
  if (Opts.Flag("--utf8") && Opts.Value("--translation"))
    throw ECliUsage("--utf8 is a translation: give one of the two");
  // What follows concerns --as alone. --start, --count and --wrap are missing from both lists
  // because they go with it.
  if (!Opts.Value("--as")) return;
  for (const char* name : {"--bytes-per-row", "--bytes-per-column", "--bytes-per-block", "--unit",
                           "--offset-format", "--translation"})
    if (Opts.Value(name)) throw ECliUsage(std::string("--as takes no layout option such as ") + name);
  for (const char* name : {"--unicode", "--big-endian", "--swap-nibbles", "--lower", "--ruler", "--utf8"})
    if (Opts.Flag(name)) throw ECliUsage(std::string("--as takes no layout option such as ") + name);
}

}  // namespace

int CmdDump(const TCliArgList& Args) {
  const TCliArgs opts(Args,
                      {"--start", "--count", "--bytes-per-row", "--bytes-per-column", "--bytes-per-block",
                       "--unit", "--offset-format", "--translation", "--as", "--wrap"},
                      {"--unicode", "--big-endian", "--swap-nibbles", "--lower", "--ruler", "--utf8"});
  CheckArguments(opts);
  if (opts.Value("--as")) return CmdDumpAs(opts);
  // Reached only without --as, so any --wrap here is misplaced.
  if (opts.Value("--wrap")) throw ECliUsage("--wrap is for --as base64 only");
  const TInputFile file(opts.Positional()[0]);
  THexLayout layout;
  SetUpLayout(layout, opts, file.Size());
  const TByteRange range = StartCountRange(opts, file.Size(), file.Path());

  // The writer gets the real file size, not the reduced one the layout was given.
  TDumpRowWriter writer(layout, file.Size());
  TOutputBuffer out;
  if (layout.ShowRuler()) writer.WriteRuler(out);
  // Taken from the layout rather than the option, so the default is covered too. With 24 bytes per
  // row a block is 10922 rows, or 262128 bytes, and the next block starts exactly on a row.
  const int bytesPerRow = layout.BytesPerRow();
  // Whole rows per block, about 256 KiB, so the block stays in the processor's cache.
  const int64_t blockBytes = std::max<int64_t>(1, (int64_t(256) << 10) / bytesPerRow) * bytesPerRow;
  // A short range gets a buffer of its own size instead of a full block, and an empty one still
  // gets a byte.
  std::vector<uint8_t> block(static_cast<size_t>(std::min(blockBytes, std::max<int64_t>(range.Count, 1))));
  // A UTF-8 character may start before a block or end after it: the bytes around each block
  // are read too, so that the rows at its edges show what the whole file holds.
  const int64_t margin = layout.Utf8Chars() ? TDumpRowWriter::Utf8Context : 0;
  // Room for the margin on both sides of the largest piece; without UTF-8 the margin is 0 and
  // nothing is added.
  block.resize(block.size() + 2 * static_cast<size_t>(margin));
  for (int64_t at = range.Start; at < range.End();) {
    const auto piece = static_cast<size_t>(std::min<int64_t>(range.End() - at, blockBytes));
    // at is a position in the file, not in the range, so with --start the bytes before the range
    // still serve as context. At position 0 there are none.
    const auto lead = static_cast<size_t>(std::min(margin, at));
    // Measured against the file's end rather than the range's, so a character cut off by --count
    // can still be recognised.
    const auto tail = static_cast<size_t>(std::min(margin, file.Size() - at - static_cast<int64_t>(piece)));
    file.ReadExactly(block.data(), lead + piece + tail, at - static_cast<int64_t>(lead));
    for (size_t r = 0; r < piece; r += static_cast<size_t>(bytesPerRow)) {
      const size_t count = std::min<size_t>(bytesPerRow, piece - r);
      // The row's bytes start after the lead. The last two numbers say how many readable bytes lie
      // before and after the row, each capped at the margin: the first row of a block has only the
      // lead before it, the last only the tail after it.
      writer.WriteRow(out, at + static_cast<int64_t>(r), block.data() + lead + r, static_cast<int>(count),
                      {static_cast<int>(std::min<size_t>(lead + r, margin)),
                       static_cast<int>(std::min<size_t>(piece - r - count + tail, margin))});
    }
    // Advances by the piece alone, so the tail is read again as part of the next block.
    at += static_cast<int64_t>(piece);
  }
  out.Flush();
  return 0;
}
