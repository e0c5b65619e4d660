// find and digest on inputs read in blocks: matches across block boundaries, and files
// beyond 2 and 4 GiB (sparse, so they take no disk space).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/CliRunner.h"

namespace {

using clitest::RunCli;
using clitest::TRunResult;

// Runs the CLI's find and digest commands on files with bytes planted at chosen offsets, and
// compares the printed text and exit codes. MakeFile must come first, because PutAt opens the file
// without creating it and overwrites bytes in place. Positions turns a list of offsets into the
// text expected from find. One test surrounds the boundaries between read blocks with matches; the
// other uses offsets that no longer fit in 32 bits.
void PutAt(const std::string& Path, int64_t Offset, const std::string& Bytes) {
  const int fd = open(Path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(pwrite(fd, Bytes.data(), Bytes.size(), Offset), static_cast<ssize_t>(Bytes.size()));
  close(fd);
}

void MakeFile(const std::string& Path, int64_t Size, char Fill) {
  const int fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  // Extending the emptied file with ftruncate leaves a hole that reads as zeros, so a zero fill
  // needs no buffer of Size bytes. Other fills build the whole content in memory and suit small
  // files only.
  if (Fill == '\0') {
    ASSERT_EQ(ftruncate(fd, Size), 0);
  } else {
    const std::string block(static_cast<size_t>(Size), Fill);
    ASSERT_EQ(write(fd, block.data(), block.size()), static_cast<ssize_t>(block.size()));
  }
  close(fd);
}

std::string Positions(const std::vector<int64_t>& Hits) {
  std::string text;
  char line[32];
  for (int64_t h : Hits) {
    std::snprintf(line, sizeof line, "0x%08llX\n", static_cast<unsigned long long>(h));
    text += line;
  }
  return text;
}

TEST(LargeInput, MatchesAcrossBlockBoundariesAreFoundOnce) {
  clitest::TTempDir dir("quillon-large-input");
  const std::string path = dir.PathOf("blocks.bin");
  constexpr int64_t Block = 256 * 1024;  // the commands' read size
  MakeFile(path, 4 * Block + 100, 'z');
  // Needles straddling each boundary by a different amount, and at both ends of the file.
  const std::vector<int64_t> needles = {0, Block - 3, 2 * Block - 1, 3 * Block - 5, 4 * Block + 94};
  for (int64_t at : needles) PutAt(path, at, "needle");
  // This one starts two bytes after the lower-case needle at 2 * Block - 1 ends, so only the
  // searches with --ignore-case may list it.
  PutAt(path, 2 * Block + 7, "NEEDLE");
  // A Latin-1 capital split over a boundary: its C3 ends one block, its 89 starts the next.
  PutAt(path, Block * 4 - 1, "\xC3\x89");

  struct TCase {
    std::vector<std::string> Args;
    std::string Out;
  } cases[] = {
      {{"needle", "--all"}, Positions(needles)},
      {{"needle", "--all", "--ignore-case"},
       Positions({0, Block - 3, 2 * Block - 1, 2 * Block + 7, 3 * Block - 5, 4 * Block + 94})},
      {{"needle", "--all", "--from", "1", "--to", std::to_string(3 * Block)},
       Positions({Block - 3, 2 * Block - 1, 3 * Block - 5})},
      {{"needle", "--from", std::to_string(Block - 2)}, Positions({2 * Block - 1})},
      {{"\xC3\xA9", "--utf8", "--ignore-case", "--all"}, Positions({4 * Block - 1})},
      {{"\xC3\xA9", "--utf8", "--ignore-case", "--from", std::to_string(4 * Block - 1)},
       Positions({4 * Block - 1})},
      {{"zz\xC3", "--utf8", "--ignore-case", "--to", std::to_string(4 * Block - 1)},
       Positions({4 * Block - 3})},
  };
  // Without --all only the first match is printed. A match that ends exactly on --to still counts:
  // the needle at 3 * Block - 5 has its last byte at 3 * Block.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"find", path};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TRunResult r = RunCli(args);
    EXPECT_EQ(r.ExitCode, 0) << c.Args[0] << " " << c.Args[1] << r.Err;
    EXPECT_EQ(r.Out, c.Out) << c.Args[0] << " " << c.Args[1];
  }
}

TEST(LargeInput, FindAndDigestWorkBeyondFourGibibytes) {
  clitest::TTempDir dir("quillon-large-input");
  const std::string path = dir.PathOf("huge.bin");
  MakeFile(path, 5LL << 30, '\0');
  PutAt(path, 0x12345678A, "needle");
  // The file ends at 0x140000000, so these sixteen bytes are its last, and "DEF" starts 13 bytes
  // in, at 0x13FFFFFFD.
  PutAt(path, 0x13FFFFFF0, "0123456789ABCDEF");

  TRunResult r = RunCli({"find", path, "needle", "--from", "0x123450000"});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Out, "0x12345678A\n");  // as many digits as the position needs
  r = RunCli({"find", path, "DEF", "--from", "0x13FFF0000", "--all"});
  EXPECT_EQ(r.Out, "0x13FFFFFFD\n");
  // Starting one byte past the needle's first byte leaves nothing to find, which gives exit code 1
  // and no output.
  r = RunCli({"find", path, "needle", "--from", "0x12345678B"});
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Out, "");

  r = RunCli({"digest", path, "--start", "0x13FFFFFF0"});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Out, "CRC 32: 983C37B5\nMD5: E43DF9B5A46B755EA8F1B4DD08265544\n");
  // One past the file size, the first start that is refused for certain.
  r = RunCli({"digest", path, "--start", "0x140000001"});
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_NE(r.Err.find("beyond the end of the file"), std::string::npos) << r.Err;
}

}  // namespace
