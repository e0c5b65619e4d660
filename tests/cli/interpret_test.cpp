/*
 * Checks the inflate and picture commands by running the program on files built in a temporary
 * directory, then comparing exit codes, output, error text and written files. Compressed streams
 * and picture bytes are made as plain strings, so they can be joined with other data and put at
 * known offsets for --start and --count. An exit code of 1 stands for data that can't be used, and
 * 2 for a wrong command line.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "cli/CliRunner.h"
#include "tools/PictureBuilders.h"

namespace {

using clitest::RunCli;
using clitest::TTempDir;

// Returns a complete zlib stream. The buffer starts at the worst-case size, and compress puts the
// real length into size, to which the string is then cut.
std::string Deflated(const std::string& Plain) {
  uLongf size = compressBound(static_cast<uLong>(Plain.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(Plain.data()),
           static_cast<uLong>(Plain.size()));
  out.resize(size);
  return out;
}

std::string Text(const quillontest::TBytes& Bytes) {
  return {Bytes.begin(), Bytes.end()};
}

TEST(CliInflate, InflatesARangeToStandardOutputOrAFile) {
  TTempDir dir;
  std::string plain;
  for (int i = 0; i < 5000; ++i) plain += "line " + std::to_string(i) + "\n";
  const std::string stream = Deflated(plain);
  // The stream starts at 4. The first run has no --count, so its range takes in the trailing
  // bytes, which must not disturb the result.
  dir.Write("data.bin", "HEAD" + stream + "trailing bytes");
  auto r = RunCli({"inflate", dir.PathOf("data.bin"), "--start", "4"});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Out, plain);
  r = RunCli({"inflate", dir.PathOf("data.bin"), "--start", "0x4", "--count", std::to_string(stream.size()),
              "-o", dir.PathOf("out.txt")});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_TRUE(r.Out.empty());
  EXPECT_EQ(clitest::ReadWholeFile(dir.PathOf("out.txt")), plain);
}

// A stream cut short by 5 bytes loses its 4-byte checksum and some of its data, and one read from
// 1 lacks the start of its header. The old output file has to survive both, so it may not be
// emptied before the data has proved good.
TEST(CliInflate, NotZlibDataIsAnErrorAndWritesNothing) {
  TTempDir dir;
  const std::string stream = Deflated(std::string(100000, 'x') + "tail");
  dir.Write("data.bin", stream);
  dir.Write("out.txt", "old content");
  struct TCase {
    const char* Name;
    std::vector<std::string> Range;
  };
  const TCase cases[] = {
      {"truncated", {"--count", std::to_string(stream.size() - 5)}},
      {"not at the start", {"--start", "1"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"inflate", dir.PathOf("data.bin"), "-o", dir.PathOf("out.txt")};
    args.insert(args.end(), c.Range.begin(), c.Range.end());
    const auto r = RunCli(args);
    EXPECT_EQ(r.ExitCode, 1) << c.Name;
    EXPECT_NE(r.Err.find("quillon-cli inflate: no zlib data in the range"), std::string::npos) << r.Err;
    EXPECT_EQ(clitest::ReadWholeFile(dir.PathOf("out.txt")), "old content") << c.Name;
  }
  EXPECT_EQ(RunCli({"inflate", dir.PathOf("data.bin"), "--limit", "0"}).ExitCode, 2);
}

// 4 MiB of zeros against a limit of 1000: the first 1000 bytes still come out, but the run counts
// as failed.
TEST(CliInflate, OutputStopsAtTheLimit) {
  TTempDir dir;
  dir.Write("bomb.z", Deflated(std::string(4 << 20, '\0')));
  const auto r = RunCli({"inflate", dir.PathOf("bomb.z"), "--limit", "1000"});
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Out, std::string(1000, '\0'));
  EXPECT_NE(r.Err.find("limit of 1000 bytes"), std::string::npos) << r.Err;
}

// The picture has to begin where the range does: from 0 the range opens with ten digits, and the
// result is "No data" although two pictures follow. The metafile's size is scaled to 96 dots per
// inch: 200 * 96 / 100 = 192 and 100 * 96 / 100 = 96.
TEST(CliPicture, NamesThePictureInTheRange) {
  TTempDir dir;
  const std::string pcx = Text(quillontest::Pcx256(12, 5));
  const std::string wmf = Text(quillontest::PlaceableMetafile(0, 0, 200, 100, 100));
  dir.Write("mixed.bin", "0123456789" + pcx + wmf);
  dir.Write("noise.bin", "just some text, no picture at all");
  struct TCase {
    std::vector<std::string> Args;
    int Exit;
    std::string Out;
  };
  const TCase cases[] = {
      {{"--start", "10", "--count", std::to_string(pcx.size())}, 0, "PCX 12 x 5\n"},
      {{"--start", std::to_string(10 + pcx.size())}, 0, "Windows Metafile 192 x 96\n"},
      {{}, 1, "No data\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"picture", dir.PathOf("mixed.bin")};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const auto r = RunCli(args);
    EXPECT_EQ(r.ExitCode, c.Exit) << c.Out << r.Err;
    EXPECT_EQ(r.Out, c.Out);
  }
  EXPECT_EQ(RunCli({"picture", dir.PathOf("noise.bin")}).Out, "No data\n");
  EXPECT_EQ(RunCli({"picture"}).ExitCode, 2);
}

}  // namespace
