// quillon-cli find: positions where a text or hex pattern occurs, found the way the
// editor's find does (translation, case folding, UTF-16 in either byte order).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "hexview/engine/HexConvert.h"
#include "hexview/engine/HexTranslation.h"
#include "hexview/engine/THexDocument.h"
#include "hexview/engine/THexFinder.h"

namespace {

constexpr const char* FindUsage =
    "usage: quillon-cli find FILE PATTERN [--hex] [--ignore-case]\n"
    "         [--translation ansi|oem|ascii|mac|ebcdic|custom] [--unicode] [--big-endian]\n"
    "         [--from N] [--to N] [--all]\n";

}  // namespace

int CmdFind(const TCliArgList& args) {
  try {
    TCliArgs opts(args, {"--translation", "--from", "--to"},
                  {"--hex", "--ignore-case", "--unicode", "--big-endian", "--all"});
    if (opts.Positional().size() != 2)
      throw ECliUsage(opts.Positional().size() < 2 ? "missing FILE or PATTERN"
                                                   : "more than one PATTERN given");
    const std::string& path = opts.Positional()[0];
    const std::string& text = opts.Positional()[1];
    const bool hex = opts.Flag("--hex"), ignoreCase = opts.Flag("--ignore-case");
    const bool unicode = opts.Flag("--unicode"), bigEndian = opts.Flag("--big-endian");
    THexTranslationKind kind = tkAsIs;
    if (auto name = opts.Value("--translation")) kind = TranslationByName(*name);
    // A document in Unicode mode always shows its bytes untranslated.
    if (unicode && kind != tkAsIs) throw ECliUsage("Translations cannot be used in unicode mode");
    const int64_t from = opts.Number("--from").value_or(0);
    const int64_t to = opts.Number("--to").value_or(INT64_MAX);
    if (from < 0) throw ECliUsage("--from: must not be negative");
    if (to < 0) throw ECliUsage("--to: must not be negative");

    THexFinder finder;
    std::vector<uint8_t> pattern;
    if (hex) {
      // Raw bytes skip translation and widening, as the editor's hex search does.
      const std::vector<uint8_t> bytes = HexTextToBytes(text, false);
      pattern = finder.PrepareFindData(std::string(bytes.begin(), bytes.end()), ignoreCase, false, kind,
                                       unicode, bigEndian);
    } else {
      pattern = finder.PrepareFindData(text, ignoreCase, true, kind, unicode, bigEndian);
    }
    if (pattern.empty()) throw ECliUsage(hex ? "PATTERN holds no hexadecimal byte" : "PATTERN is empty");

    // The document refuses files beyond its 32-bit positions before reading a byte.
    THexDocument document;
    document.LoadFromFile(path);
    const int dataSize = document.DataSize();
    const uint8_t* data = dataSize > 0 ? document.PointerAt(0, dataSize) : nullptr;
    const auto count = static_cast<int64_t>(pattern.size());

    bool found = false;
    for (int64_t at = from;;) {
      const int64_t hit = finder.Find(pattern.data(), count, data, dataSize, at, to, ignoreCase);
      if (hit < 0) break;
      found = true;
      std::printf("0x%08llX\n", static_cast<unsigned long long>(hit));
      if (!opts.Flag("--all")) break;
      at = hit + 1;  // overlapping matches count too
    }
    if (std::fflush(stdout) != 0) {
      std::fprintf(stderr, "quillon-cli find: cannot write output\n");
      return 1;
    }
    return found ? 0 : 1;
  } catch (const ECliUsage& e) {
    std::fprintf(stderr, "quillon-cli find: %s\n%s", e.what(), FindUsage);
    return 2;
  } catch (const std::exception& e) {
    // File errors carry a CR LF line break for message boxes; a terminal wants a plain one.
    std::string message;
    for (const char* c = e.what(); *c; ++c)
      if (!(c[0] == '\r' && c[1] == '\n')) message += *c;
    std::fprintf(stderr, "quillon-cli find: %s\n", message.c_str());
    return 1;
  }
}
