// quillon-cli digest FILE [--start N] [--count N]: the inspector's CRC 32 and MD5 rows for
// a file or a byte range of it.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "tools/engine/Crc32.h"
#include "tools/engine/Md5.h"

int CmdDigest(const TCliArgList& args) {
  try {
    TCliArgs options(args, {"--start", "--count"}, {});
    if (options.Positional().size() != 1)
      throw ECliUsage("usage: quillon-cli digest FILE [--start N] [--count N]");
    const std::string& path = options.Positional()[0];
    const int64_t start = options.Number("--start").value_or(0);
    const std::optional<int64_t> count = options.Number("--count");
    if (start < 0) throw ECliUsage("--start must not be negative");
    if (count && *count < 0) throw ECliUsage("--count must not be negative");

    std::ifstream file(path, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "quillon-cli: cannot open %s\n", path.c_str());
      return 1;
    }
    file.seekg(0, std::ios::end);
    const int64_t size = static_cast<int64_t>(file.tellg());
    if (size < 0) {
      std::fprintf(stderr, "quillon-cli: cannot read %s\n", path.c_str());
      return 1;
    }
    if (start > size)
      throw ECliUsage("--start " + std::to_string(start) + " lies beyond the end of the file (" +
                      std::to_string(size) + " bytes)");
    // A count reaching past the end stops at the end, as a selection would.
    int64_t remaining = count ? std::min(*count, size - start) : size - start;
    file.seekg(start);

    uint32_t crc;
    Crc32Init(crc);
    TMd5Context md5;
    Md5Init(md5);
    std::vector<char> buffer(size_t(1) << 20);
    while (remaining > 0) {
      const auto piece = static_cast<std::streamsize>(std::min<int64_t>(remaining, buffer.size()));
      if (!file.read(buffer.data(), piece)) {
        std::fprintf(stderr, "quillon-cli: cannot read %s\n", path.c_str());
        return 1;
      }
      Crc32Update(crc, buffer.data(), static_cast<size_t>(piece));
      Md5Update(md5, buffer.data(), static_cast<size_t>(piece));
      remaining -= piece;
    }
    std::string md5Text = Md5Final(md5);
    for (char& c : md5Text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::printf("CRC 32: %08X\nMD5: %s\n", ~crc, md5Text.c_str());
    return 0;
  } catch (const ECliUsage& e) {
    std::fprintf(stderr, "quillon-cli digest: %s\n", e.what());
    return 2;
  }
}
