// quillon-cli find: positions where a text or hex pattern occurs, found the way the
// editor's find does (translation, case folding, UTF-16 in either byte order), or as
// UTF-8. The file is searched block by block, so files of any size take little memory.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/TInputFile.h"
#include "cli/TOutputBuffer.h"
#include "hexview/engine/HexTranslation.h"
#include "hexview/engine/THexFinder.h"
#include "hexview/engine/THexSourceFinder.h"

const char* const FindHelp =
    "usage: quillon-cli find FILE PATTERN [--hex | --utf8] [--ignore-case]\n"
    "         [--translation ansi|oem|ascii|mac|ebcdic|custom] [--unicode] [--big-endian]\n"
    "         [--from N] [--to N] [--all]\n"
    "\n"
    "Prints the position of the first match of PATTERN in FILE (with --all, of every match,\n"
    "overlapping ones included) as 0x and at least 8 hexadecimal digits, one per line.\n"
    "Exit code 0 when something was found, 1 when nothing was (with no message), 2 for a\n"
    "usage error, 1 with a message for any other failure.\n"
    "\n"
    "How PATTERN becomes bytes:\n"
    "  (default)      text in the translation of --translation, as the editor searches:\n"
    "                   ansi    Windows-1252 (the default)\n"
    "                   oem     DOS code page 850\n"
    "                   ascii   7-bit ASCII\n"
    "                   mac     Macintosh Roman\n"
    "                   ebcdic  EBCDIC code page 38\n"
    "                   custom  the editor's custom table\n"
    "                 characters the translation lacks become \"?\"\n"
    "  --unicode      text as UTF-16, little-endian unless --big-endian is given\n"
    "  --utf8         text as UTF-8: the pattern's own bytes, as Linux files hold text\n"
    "  --hex          hexadecimal bytes: two digits per byte, such as \"4D 5A\", \"4d5a\" or\n"
    "                 \"0x4D,0x5A\"; anything but a digit separates, an odd count is refused\n"
    "  --ignore-case  letters match in either case: Windows-1252 letters for text and hex\n"
    "                 patterns, ASCII and Latin-1 letters (A-Z, À-Þ) with --utf8\n"
    "\n"
    "Range:\n"
    "  --from N       first position a match may start at (default 0)\n"
    "  --to N         last position a match may end at (default: the end of FILE)\n"
    "Numbers are decimal, or hexadecimal after 0x. FILE is a regular file or a block device\n"
    "of any size. A PATTERN starting with \"-\" may follow \"--\".\n";

namespace {

struct TFindRequest {
  // The bytes, the table the data is folded through, and whether it is folded as UTF-8.
  THexFindPattern Pattern;
};

TFindRequest PatternOf(const TCliArgs& Opts) {
  const std::string& text = Opts.Positional()[1];
  const bool hex = Opts.Flag("--hex"), utf8 = Opts.Flag("--utf8");
  const bool unicode = Opts.Flag("--unicode"), bigEndian = Opts.Flag("--big-endian");
  const bool ignoreCase = Opts.Flag("--ignore-case");
  THexTranslationKind kind = tkAsIs;
  if (auto name = Opts.Value("--translation")) kind = TranslationByName(*name);
  if (hex && utf8) throw ECliUsage("--hex and --utf8 exclude each other");
  if (utf8 && (unicode || Opts.Value("--translation")))
    throw ECliUsage("--utf8 cannot be used with --unicode or --translation");
  // A document in Unicode mode always shows its bytes untranslated.
  if (unicode && kind != tkAsIs) throw ECliUsage("Translations cannot be used in unicode mode");
  if (text.empty()) throw ECliUsage("PATTERN is empty");

  TFindRequest request;
  if (utf8) {
    // The editor's UTF-8 translation searches the same way.
    request.Pattern = THexFinder::PrepareFindData(text, ignoreCase, true, tkUtf8, false, false);
    return request;
  }
  if (hex) {
    // Raw bytes skip translation and widening, as the editor's hex search does.
    const std::vector<uint8_t> bytes = ParseHexBytes(text);
    request.Pattern = THexFinder::PrepareFindData(std::string(bytes.begin(), bytes.end()), ignoreCase, false,
                                                  kind, unicode, bigEndian);
  } else {
    request.Pattern = THexFinder::PrepareFindData(text, ignoreCase, true, kind, unicode, bigEndian);
  }
  return request;
}

// "0x" and the position in upper-case hexadecimal, at least 8 digits.
void PrintPosition(TOutputBuffer& Out, int64_t Position) {
  char digits[16];
  int n = 0;
  for (auto value = static_cast<uint64_t>(Position); n < 8 || value != 0; value >>= 4)
    digits[n++] = "0123456789ABCDEF"[value & 0x0F];
  char* p = Out.Reserve(static_cast<size_t>(n) + 3);
  *p++ = '0';
  *p++ = 'x';
  for (int i = n - 1; i >= 0; --i) *p++ = digits[i];
  *p = '\n';
  Out.Commit(static_cast<size_t>(n) + 3);
}

}  // namespace

int CmdFind(const TCliArgList& Args) {
  const TCliArgs opts(Args, {"--translation", "--from", "--to"},
                      {"--hex", "--utf8", "--ignore-case", "--unicode", "--big-endian", "--all"});
  if (opts.Positional().size() != 2)
    throw ECliUsage(opts.Positional().size() < 2 ? "missing FILE or PATTERN" : "more than one PATTERN given");
  const int64_t from = opts.Number("--from", 0).value_or(0);
  const int64_t to = opts.Number("--to", 0).value_or(INT64_MAX);
  const TFindRequest request = PatternOf(opts);

  const TInputFile file(opts.Positional()[0]);
  const int64_t last = std::min(to, file.Size() - 1);
  TOutputBuffer out;
  bool found = false;
  // The editor's chunked finder, which folds each block first for a UTF-8 search ignoring case.
  const THexSourceFinder finder(file);
  const bool all = opts.Flag("--all");
  finder.FindEach(request.Pattern, from, last, [&](int64_t Hit) {
    found = true;
    PrintPosition(out, Hit);
    return all;
  });
  out.Flush();
  return found ? 0 : 1;
}
