// quillon-cli digest: the inspector's CRC 32 and MD5 rows for a file or a byte range of
// it, read in blocks so that files of any size take little memory.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/ByteRange.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "cli/TInputFile.h"
#include "tools/engine/Crc32.h"
#include "tools/engine/Md5.h"

const char* const DigestHelp =
    "usage: quillon-cli digest FILE [--start N] [--count N] [--crc32] [--md5]\n"
    "\n"
    "Prints the CRC-32 and MD5 digests of FILE, or of --count bytes from --start, as the\n"
    "editor's inspector shows them (upper-case hexadecimal):\n"
    "  CRC 32: CBF43926\n"
    "  MD5: 25F9E794323B453885F5181F1B624D0B\n"
    "\n"
    "options:\n"
    "  --start N  first byte (default 0)\n"
    "  --count N  number of bytes (default: to the end; a count past the end stops there)\n"
    "  --crc32    compute and print only the CRC-32\n"
    "  --md5      compute and print only the MD5\n"
    "Numbers are decimal, or hexadecimal after 0x. FILE is a regular file or a block device\n"
    "of any size.\n";

namespace {

// Reads in blocks that stay in the processor's cache between the read and the digests.
constexpr size_t BlockSize = size_t(256) << 10;

}  // namespace

int CmdDigest(const TCliArgList& Args) {
  const TCliArgs options(Args, {"--start", "--count"}, {"--crc32", "--md5"});
  if (options.Positional().size() != 1)
    throw ECliUsage(options.Positional().empty() ? "missing FILE" : "more than one FILE given");
  // Parsed before the file is opened, so a malformed number is a usage error whatever FILE is.
  options.Number("--start", 0);
  options.Number("--count", 0);
  const bool onlyCrc = options.Flag("--crc32") && !options.Flag("--md5");
  const bool onlyMd5 = options.Flag("--md5") && !options.Flag("--crc32");

  const TInputFile file(options.Positional()[0]);
  const TByteRange range = StartCountRange(options, file.Size(), file.Path());
  uint32_t crc;
  Crc32Init(crc);
  TMd5Context md5;
  Md5Init(md5);
  std::vector<uint8_t> buffer(BlockSize);
  for (int64_t at = range.Start; at < range.End();) {
    const auto piece = static_cast<size_t>(std::min<int64_t>(range.End() - at, BlockSize));
    file.ReadExactly(buffer.data(), piece, at);
    if (!onlyMd5) Crc32Update(crc, buffer.data(), piece);
    if (!onlyCrc) Md5Update(md5, buffer.data(), piece);
    at += static_cast<int64_t>(piece);
  }
  if (!onlyMd5) std::printf("CRC 32: %08X\n", ~crc);
  if (!onlyCrc) {
    std::string md5Text = Md5Final(md5);
    for (char& c : md5Text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::printf("MD5: %s\n", md5Text.c_str());
  }
  FlushStandardOutput();
  return 0;
}
