// quillon-cli dump: the file's bytes as the editor prints them, one row per line.

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/HexTranslation.h"
#include "hexview/engine/THexDocument.h"
#include "hexview/engine/THexLayout.h"
#include "hexview/engine/THexRowText.h"

namespace {

constexpr const char* DumpUsage =
    "usage: quillon-cli dump FILE [--start N] [--count N] [--bytes-per-row N]\n"
    "         [--bytes-per-column N] [--bytes-per-block N] [--unit N] [--offset-format F]\n"
    "         [--translation ansi|oem|ascii|mac|ebcdic|custom] [--unicode] [--big-endian]\n"
    "         [--swap-nibbles] [--lower] [--ruler]\n";

class EDumpFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Layout values beyond the int range are passed on as the nearest int, which the layout
// then refuses with its own message.
int ToLayoutInt(int64_t Value) {
  if (Value > INT_MAX) return INT_MAX;
  if (Value < INT_MIN) return INT_MIN;
  return static_cast<int>(Value);
}

void WriteLine(const THexRowText& Row, uint8_t MaskChar) {
  std::string line = Row.ToUtf8(AnsiToUnicode(MaskChar));
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
}

}  // namespace

int CmdDump(const TCliArgList& args) {
  try {
    TCliArgs opts(args,
                  {"--start", "--count", "--bytes-per-row", "--bytes-per-column", "--bytes-per-block",
                   "--unit", "--offset-format", "--translation"},
                  {"--unicode", "--big-endian", "--swap-nibbles", "--lower", "--ruler"});
    if (opts.Positional().size() != 1)
      throw ECliUsage(opts.Positional().empty() ? "missing FILE" : "more than one FILE given");
    const int64_t start = opts.Number("--start").value_or(0);
    if (start < 0) throw ECliUsage("--start: must not be negative");
    const auto count = opts.Number("--count");
    if (count && *count < 0) throw ECliUsage("--count: must not be negative");
    std::optional<THexTranslationKind> translation;
    if (auto name = opts.Value("--translation")) translation = TranslationByName(*name);

    // The document refuses files beyond its 32-bit positions before reading a byte.
    THexDocument document;
    document.LoadFromFile(opts.Positional()[0]);
    const int dataSize = document.DataSize();
    const std::span<const uint8_t> bytes(dataSize > 0 ? document.PointerAt(0, dataSize) : nullptr,
                                         static_cast<size_t>(dataSize));

    THexLayout layout;
    layout.SetExtent(dataSize, false);
    if (auto v = opts.Number("--bytes-per-row")) layout.SetBytesPerRow(ToLayoutInt(*v));
    if (auto v = opts.Number("--bytes-per-column")) layout.SetBytesPerColumn(ToLayoutInt(*v));
    if (auto v = opts.Number("--bytes-per-block")) layout.SetBytesPerBlock(ToLayoutInt(*v));
    if (opts.Flag("--unicode")) layout.SetUnicodeChars(true, dataSize);
    if (auto v = opts.Number("--unit")) layout.SetBytesPerUnit(ToLayoutInt(*v));
    if (translation) layout.SetTranslation(*translation);
    if (auto f = opts.Value("--offset-format")) layout.SetOffsetFormat(*f);
    layout.SetUnicodeBigEndian(opts.Flag("--big-endian"));
    layout.SetSwapNibbles(opts.Flag("--swap-nibbles"));
    layout.SetHexLowerCase(opts.Flag("--lower"));
    layout.SetShowRuler(opts.Flag("--ruler"));

    if (start > dataSize)
      throw EDumpFailure("--start " + std::to_string(start) + " lies beyond the end of the file (" +
                         std::to_string(dataSize) + " bytes)");
    int64_t last = dataSize - 1;
    if (count && *count < last - start + 1) last = start + *count - 1;

    const int offsetWidth = RowOffsetWidth(layout);
    if (layout.ShowRuler()) WriteLine(BuildRulerText(layout, offsetWidth), layout.MaskChar());
    for (int64_t p = start; p <= last; p += layout.BytesPerRow())
      WriteLine(BuildRowText(layout, bytes, static_cast<int>(p), static_cast<int>(last), offsetWidth),
                layout.MaskChar());
    if (std::fflush(stdout) != 0)
      throw EDumpFailure(std::string("cannot write output: ") + std::strerror(errno));
    return 0;
  } catch (const ECliUsage& e) {
    std::fprintf(stderr, "quillon-cli dump: %s\n%s", e.what(), DumpUsage);
    return 2;
  } catch (const std::exception& e) {
    std::string message = e.what();
    // File errors carry a line break for message boxes; a terminal wants a plain one.
    for (size_t at; (at = message.find("\r\n")) != std::string::npos;) message.replace(at, 2, "\n");
    std::fprintf(stderr, "quillon-cli dump: %s\n", message.c_str());
    return 1;
  }
}
