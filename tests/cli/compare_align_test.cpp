// End-to-end tests of "quillon-cli compare --align": the printed ranges rebuild B from A,
// the line format and the exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRunner.h"

namespace {

using clitest::RunCli;
using clitest::TRunResult;

// The tests write pairs of files, run compare --align on them and judge the printed ranges in two
// ways. For large random data, where the exact cuts may vary, Apply replays the ranges on the
// first file and the result must equal the second. For short texts the output is compared
// literally. Exit code 0 means equal, 1 different and 2 an error.
class CompareAlignTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& Name) const { return FDir.PathOf(Name); }
  void Write(const std::string& Name, const std::string& Content) const { FDir.Write(Name, Content); }

  clitest::TTempDir FDir{"quillon-compare-align-test"};
};

std::string RandomText(std::mt19937& Random, size_t Count) {
  std::string out(Count, '\0');
  // Random is taken by reference, so each call continues the sequence and gives new bytes, while
  // the fixed seed repeats the same data on every run.
  for (char& c : out) c = static_cast<char>(Random());
  return out;
}

// A with the printed ranges applied: changed and inserted bytes taken from B, deleted ones
// left out, everything between the lines kept. Fails the test on a malformed line or on
// ranges out of order.
std::string Apply(const std::string& A, const std::string& B, const std::string& Lines) {
  std::istringstream in(Lines);
  std::string line, out;
  // atA is how much of A is used up, and out.size() is the position reached in B. For the short
  // texts a and b below, the insertion at 10 copies 10 bytes and adds "XY", giving atA 10 and 12
  // bytes in out; the deletion at 19 copies 9 more and moves atA to 20, which leaves 21 bytes, all
  // of b.
  size_t atA = 0;
  while (std::getline(in, line)) {
    unsigned long long posA, lengthA, posB, lengthB;
    // Room for the 15 characters that %15s may store and the closing zero.
    char kind[16] = {};
    if (std::sscanf(line.c_str(), "0x%llx+%llu 0x%llx+%llu %15s", &posA, &lengthA, &posB, &lengthB, kind) !=
        5) {
      ADD_FAILURE() << "malformed line: " << line;
      return {};
    }
    const std::string k = kind;
    // Lines of kind "equal" fail here, so Apply takes only output made without --equal.
    EXPECT_TRUE(k == "changed" || (k == "inserted" && lengthA == 0) || (k == "deleted" && lengthB == 0))
        << line;
    EXPECT_GE(posA, atA) << line;
    // The bytes skipped between two ranges are common to both files, so the gap must be equally
    // long in each.
    EXPECT_EQ(posB - out.size(), posA - atA) << "B's position does not follow A's: " << line;
    out += A.substr(atA, posA - atA);
    out += B.substr(posB, lengthB);
    atA = posA + lengthA;
  }
  // substr throws when its start lies past the end, so the position is capped at A's size.
  return out + A.substr(std::min(atA, A.size()));
}

TEST_F(CompareAlignTest, RangesRebuildTheSecondFile) {
  std::mt19937 random(41);
  const std::string a = RandomText(random, 5 << 20);
  std::string b = a;
  // The first four edits go from the highest offset to the lowest, so each one still hits the
  // position it would have in a.
  b.insert(4000000, RandomText(random, 3000));
  b.erase(2500000, 4096);
  b.replace(1000000, 200, RandomText(random, 200));
  b.insert(10, "x");
  b.erase(b.size() - 1);
  Write("a.bin", a);
  Write("b.bin", b);
  const TRunResult r = RunCli({"compare", "--align", PathOf("a.bin"), PathOf("b.bin")});
  EXPECT_EQ(r.ExitCode, 1) << r.Err;
  EXPECT_EQ(r.Err, "");
  EXPECT_TRUE(Apply(a, b, r.Out) == b);
  // Five separate edits were made, so more lines would mean that one was split.
  EXPECT_LE(std::count(r.Out.begin(), r.Out.end(), '\n'), 5) << r.Out;
  // Every line is the shape scripts read.
  std::istringstream lines(r.Out);
  // "0x" and eight digits take indexes 0 to 9, which puts the plus sign at index 10.
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(line.size() > 24 && line.compare(0, 2, "0x") == 0 && line[10] == '+') << line;

  // And back again.
  const TRunResult back = RunCli({"compare", "--align", PathOf("b.bin"), PathOf("a.bin")});
  EXPECT_EQ(back.ExitCode, 1);
  EXPECT_TRUE(Apply(b, a, back.Out) == a);
}

TEST_F(CompareAlignTest, LinesAndExitCodes) {
  Write("a", "0123456789abcdefghij");
  Write("b", "0123456789XYabcdefghi");
  Write("empty", "");
  // Positions are hexadecimal and lengths decimal. With --equal the ranges cover both files
  // without gaps: 10 + 0 + 9 + 1 = 20 bytes of a, 10 + 2 + 9 + 0 = 21 of b.
  const struct {
    std::vector<std::string> Args;
    int ExitCode;
    std::string Out;
  } cases[] = {
      {{"a", "b"}, 1, "0x0000000A+0 0x0000000A+2 inserted\n0x00000013+1 0x00000015+0 deleted\n"},
      {{"--equal", "a", "b"},
       1,
       "0x00000000+10 0x00000000+10 equal\n0x0000000A+0 0x0000000A+2 inserted\n"
       "0x0000000A+9 0x0000000C+9 equal\n0x00000013+1 0x00000015+0 deleted\n"},
      {{"a", "a"}, 0, ""},
      {{"--equal", "a", "a"}, 0, "0x00000000+20 0x00000000+20 equal\n"},
      {{"empty", "empty"}, 0, ""},
      {{"empty", "a"}, 1, "0x00000000+0 0x00000000+20 inserted\n"},
      {{"a", "empty"}, 1, "0x00000000+20 0x00000000+0 deleted\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"compare", "--align"};
    // Options pass unchanged; every other word is a file name in the test's folder.
    for (const auto& arg : c.Args) args.push_back(arg[0] == '-' ? arg : PathOf(arg));
    const TRunResult r = RunCli(args);
    EXPECT_EQ(r.ExitCode, c.ExitCode) << c.Args.back() << r.Err;
    EXPECT_EQ(r.Out, c.Out) << c.Args.back();
  }
  // Errors exit with 2, as for the comparison by position.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"compare", "--align", PathOf("a")},
                                               {"compare", "--align", PathOf("a"), PathOf("missing")},
                                               {"compare", "--equal", PathOf("a"), PathOf("b")},
                                               {"compare", "--align", PathOf("a"), FDir.Path()}}) {
    const TRunResult r = RunCli(args);
    EXPECT_EQ(r.ExitCode, 2) << args.back();
    EXPECT_EQ(r.Err.rfind("quillon-cli compare: ", 0), 0u) << r.Err;
  }
}

}  // namespace
