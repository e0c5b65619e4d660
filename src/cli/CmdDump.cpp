// quillon-cli dump: the file's bytes as the editor prints them, one row per line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include "hexview/engine/THexLayout.h"
#include "hexview/engine/THexRowText.h"

namespace {

constexpr const char* DumpUsage =
    "usage: quillon-cli dump FILE [--start N] [--count N] [--bytes-per-row N]\n"
    "         [--bytes-per-column N] [--bytes-per-block N] [--unit N] [--offset-format F]\n"
    "         [--translation ansi|oem|ascii|mac|ebcdic] [--unicode] [--big-endian]\n"
    "         [--swap-nibbles] [--lower] [--ruler]\n";

// Positions are 32-bit: anything larger is refused before a byte is read.
constexpr int64_t MaxFileSize = INT32_MAX;

class EDumpFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::vector<uint8_t> ReadWholeFile(const std::string& Path) {
  const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EDumpFailure("cannot open " + Path + ": " + std::strerror(errno));
  auto fail = [&](const std::string& Why) {
    ::close(fd);
    throw EDumpFailure(Why);
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail("cannot read " + Path + ": " + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) fail("cannot read " + Path + ": " + std::strerror(EISDIR));
  off_t size = st.st_size;
  if (!S_ISREG(st.st_mode)) {
    // A block device reports its size only through seeking.
    size = ::lseek(fd, 0, SEEK_END);
    if (size < 0 || ::lseek(fd, 0, SEEK_SET) < 0) fail("cannot read " + Path + ": " + std::strerror(errno));
  }
  if (size > MaxFileSize)
    fail(Path + " is too large: " + std::to_string(size) + " bytes; at most " + std::to_string(MaxFileSize) +
         " bytes can be opened");
  std::vector<uint8_t> data(static_cast<size_t>(size));
  size_t got = 0;
  while (got < data.size()) {
    const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("cannot read " + Path + ": " + std::strerror(errno));
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  // A file that shrank while being read is shown as far as it was read.
  data.resize(got);
  return data;
}

THexTranslationKind TranslationByName(const std::string& Name) {
  if (Name == "ansi") return tkAsIs;
  if (Name == "oem") return tkDos8;
  if (Name == "ascii") return tkASCII;
  if (Name == "mac") return tkMac;
  if (Name == "ebcdic") return tkBCD;
  throw ECliUsage("--translation: expected ansi, oem, ascii, mac or ebcdic, not " + Name);
}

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

    const std::vector<uint8_t> data = ReadWholeFile(opts.Positional()[0]);
    const int dataSize = static_cast<int>(data.size());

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
    if (count) last = std::min<int64_t>(last, start + *count - 1);

    const int offsetWidth = RowOffsetWidth(layout);
    if (layout.ShowRuler()) WriteLine(BuildRulerText(layout, offsetWidth), layout.MaskChar());
    const std::span<const uint8_t> bytes(data);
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
    std::fprintf(stderr, "quillon-cli dump: %s\n", e.what());
    return 1;
  }
}
