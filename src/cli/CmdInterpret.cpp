// quillon-cli inflate / picture: the interpreter viewer's two questions about a byte
// range, "is it zlib data?" and "is it a picture?", from the shell.
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ByteRange.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "cli/OutputFile.h"
#include "cli/TInputFile.h"
#include "tools/engine/PictureHeaders.h"
#include "tools/engine/ZlibInflate.h"

// Both commands load the chosen range into memory through ReadRange and hand it whole to an engine
// function, InflateZlib or ProbePicture. That function's result decides the output and the exit
// code. For inflate the order matters: the result is checked for failure before WriteOutput is
// called, so bad data leaves an existing OUT as it was.
const char* const InflateHelp =
    "usage: quillon-cli inflate FILE [--start N] [--count N] [-o OUT] [--limit N]\n"
    "\n"
    "Inflates the zlib stream (header, deflate data, Adler-32 trailer) that begins at --start\n"
    "and writes the inflated bytes to OUT, or to standard output. Bytes after the end of the\n"
    "stream are ignored. A range that is not zlib data, or a damaged or truncated stream, is\n"
    "an error (exit 1) and writes nothing. Output stops after --limit bytes (default\n"
    "268435456, 256 MiB): the bytes up to the limit are written and the exit code is 1.\n"
    "OUT is replaced only once the stream inflated.\n"
    "\n"
    "options:\n"
    "  --start N  first byte (default 0)\n"
    "  --count N  number of bytes (default: to the end; a count past the end stops there)\n"
    "  -o OUT     write to OUT instead of standard output\n"
    "  --limit N  largest output in bytes\n"
    "Numbers are decimal, or hexadecimal after 0x.\n";

const char* const PictureHelp =
    "usage: quillon-cli picture FILE [--start N] [--count N]\n"
    "\n"
    "Tells whether the range is a picture, trying JPEG, Windows bitmap, icon, Windows\n"
    "metafile (placeable or enhanced), Targa, TIFF, GIF, PNG and PCX in this order, and\n"
    "prints what the interpreter viewer's status line shows: \"PNG 640 x 480\", or \"No data\"\n"
    "(exit 1) when none fits. Sizes come from the pictures' headers; the pixel data is not\n"
    "checked except for PCX, which is decoded whole.\n"
    "\n"
    "options:\n"
    "  --start N  first byte (default 0)\n"
    "  --count N  number of bytes (default: to the end; a count past the end stops there)\n";

namespace {

// The editor holds at most this many bytes in a document, so no selection is larger.
constexpr int64_t MaxRange = INT32_MAX;

// Shared front end of the two commands: it checks the arguments, opens FILE and returns the bytes
// of the range. The file is closed again on return, so the callers work on the copy alone.
std::vector<uint8_t> ReadRange(const TCliArgs& Options) {
  if (Options.Positional().size() != 1)
    throw ECliUsage(Options.Positional().empty() ? "missing FILE" : "more than one FILE given");
  // The results are dropped on purpose: the calls check the two numbers before the file is opened,
  // and StartCountRange works out the range from the options later.
  Options.Number("--start", 0);
  Options.Number("--count", 0);
  const TInputFile file(Options.Positional()[0]);
  const TByteRange range = StartCountRange(Options, file.Size(), file.Path());
  // Tested before the vector is allocated, so that a huge file without --count ends in a message
  // and not in a buffer of its size.
  if (range.Count > MaxRange)
    throw std::runtime_error("the range is larger than 2 GiB; choose one with --count");
  std::vector<uint8_t> bytes(static_cast<size_t>(range.Count));
  file.ReadExactly(bytes.data(), bytes.size(), range.Start);
  return bytes;
}

}  // namespace

int CmdInflate(const TCliArgList& Args) {
  const TCliArgs options(Args, {"--start", "--count", "-o", "--limit"}, {});
  const auto limit = options.Number("--limit", 1).value_or(static_cast<int64_t>(InflateDefaultLimit));
  // Taken before ReadRange, so an empty -o name is refused before any input is read.
  const auto file = OutputFile(options);
  const std::vector<uint8_t> bytes = ReadRange(options);
  const TInflateResult result = InflateZlib(bytes.data(), bytes.size(), static_cast<size_t>(limit));
  // A stream cut off by the limit is not a failure here: it arrives with Ok set and Truncated
  // true, and goes on to be written.
  if (!result.Ok) throw std::runtime_error("no zlib data in the range: " + result.Error);
  WriteOutput(
      file,
      [&](std::ostream& Out) {
        Out.write(reinterpret_cast<const char*>(result.Data.data()),
                  static_cast<std::streamsize>(result.Data.size()));
      },
      0666);
  // The bytes are already out at this point. With --limit 100 and a stream of 250 bytes, OUT holds
  // the first 100, the message goes out and the exit code is 1.
  if (!result.Truncated) return 0;
  ReportFailure("inflate", "output stopped at the limit of " + std::to_string(limit) +
                               " bytes; the stream holds more (see --limit)");
  return 1;
}

int CmdPicture(const TCliArgList& Args) {
  const TCliArgs options(Args, {"--start", "--count"}, {});
  const std::vector<uint8_t> bytes = ReadRange(options);
  const auto probe = ProbePicture(bytes.data(), bytes.size());
  // An empty probe is a normal answer, printed like the others and told apart by the exit code.
  // The string behind c_str() is a temporary that lives until printf returns, so the call must not
  // be split by storing the pointer first.
  std::printf("%s\n", probe ? PictureStatusText(probe->Type, probe->Size.Width, probe->Size.Height).c_str()
                            : "No data");
  FlushStandardOutput();
  return probe ? 0 : 1;
}
