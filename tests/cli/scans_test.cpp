// End-to-end tests of "quillon-cli strings", "dates" and "compare", with GNU strings and
// cmp as oracles where their definitions agree with ours.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRunner.h"
#include "document/TScopedTimeZone.h"

namespace {

using clitest::RunCli;
using clitest::TRunResult;

class ScansTest : public ::testing::Test {
 protected:
  // The headings as the notepad writes them in the Chinese interface; the English ones are
  // checked on their own.
  void SetUp() override { setenv("QUILLON_LANGUAGE", "zh", 1); }
  void TearDown() override { unsetenv("QUILLON_LANGUAGE"); }
  std::string PathOf(const std::string& Name) const { return FDir.PathOf(Name); }
  void Write(const std::string& Name, const std::string& Content) const { FDir.Write(Name, Content); }

  // GoogleTest builds a new fixture object for each test, so tests do not share this directory
  // object.
  clitest::TTempDir FDir{"quillon-scans-test"};
};

// Standard output of a shell command line, or nothing when it cannot run.
std::string Shell(const std::string& Command) {
  std::string out;
  FILE* pipe = popen(Command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[65536];
  // Appending by length keeps zero bytes in the output, which a C-string append would cut off.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  // The command's exit status is dropped on purpose of the callers' needs: cmp exits with 1 when
  // files differ, and its listing is still wanted.
  pclose(pipe);
  return out;
}

std::string Section(const std::string& Out, const std::string& From, const std::string& To) {
  const size_t start = Out.find(From);
  if (start == std::string::npos) return {};
  const size_t body = start + From.size();
  // When To is not found, npos - body is still larger than the remaining text, so substr returns
  // everything up to the end.
  return Out.substr(body, To.empty() ? std::string::npos : Out.find(To, body) - body);
}

TEST_F(ScansTest, StringsListsBothPassesAsTheNotepadGetsThem) {
  // The length is given because the literal holds zero bytes. The F at offset 6 is followed by a
  // zero, so it also reads as a UTF-16 character and the Unicode pass finds "FHello" from 6, not
  // "Hello" from 8.
  Write("s.bin", std::string("AB\0CDEF\0H\0e\0l\0l\0o\0\0\0tail-12", 27));
  struct TCase {
    std::vector<std::string> Args;
    int ExitCode;
    std::string Out;
  } cases[] = {
      {{"--min", "3"},
       0,
       "ASCII字符串搜索\n  0x0003: CDEF\n  0x0014: tail\n\nUnicode字符串搜索\n  0x0006: FHello\n"},
      {{"--min", "3", "--all-chars"},
       0,
       "ASCII字符串搜索\n  0x0003: CDEF\n  0x0014: tail-12\n\nUnicode字符串搜索\n  0x0006: FHello\n"},
      {{"--min", "5", "--max", "6"}, 0, "ASCII字符串搜索\n\nUnicode字符串搜索\n  0x0006: FHello\n"},
      {{}, 0, "ASCII字符串搜索\n\nUnicode字符串搜索\n  0x0006: FHello\n"},
      {{"--min", "3", "--ascii"}, 0, "ASCII字符串搜索\n  0x0003: CDEF\n  0x0014: tail\n"},
      {{"--unicode"}, 0, "Unicode字符串搜索\n  0x0006: FHello\n"},
      {{"--unicode", "--ascii"}, 2, ""},
      {{"--min", "0"}, 2, ""},
      {{"--max", "x"}, 2, ""},
      {{"--bogus"}, 2, ""},
  };
  // The hyphen ends "tail" unless --all-chars is given, and the "12" left over is below the
  // minimum of 3. With no options "CDEF" and "tail" are missing, so the default minimum is above
  // four characters, while the six of "FHello" pass.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"strings", PathOf("s.bin")};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TRunResult r = RunCli(args);
    EXPECT_EQ(r.ExitCode, c.ExitCode) << r.Err;
    EXPECT_EQ(r.Out, c.Out);
  }
  EXPECT_EQ(RunCli({"strings"}).ExitCode, 2);
  // A file that cannot be read gives 1, while a wrong command line gives 2.
  EXPECT_EQ(RunCli({"strings", PathOf("missing")}).ExitCode, 1);
}

// On a real program with the tab and the bytes 0x14 to 0x1F zeroed, a run of GNU strings
// (isprint or tab) and our run with non-alphanumerics allowed (20 to 126 decimal) are the
// same thing, so both list the same strings at the same offsets.
// The headings follow the same choice of language as the window: QUILLON_LANGUAGE, else
// the locale.
TEST_F(ScansTest, HeadingsSpeakTheWindowsLanguage) {
  Write("s.bin", std::string("CDEF\0", 5));
  const struct {
    const char* Forced;
    const char* Lang;
    std::string Strings;
    std::string Dates;
  } cases[] = {
      {"en", "zh_CN.UTF-8", "ASCII string search\n  0x0000: CDEF\n\nUnicode string search\n",
       "Date-time analysis results (2024-06-01,3)\n"},
      {"zh", "en_US.UTF-8", "ASCII字符串搜索\n  0x0000: CDEF\n\nUnicode字符串搜索\n",
       "日期时间分析结果(2024-06-01,3)\n"},
      {nullptr, "zh_CN.UTF-8", "ASCII字符串搜索\n  0x0000: CDEF\n\nUnicode字符串搜索\n",
       "日期时间分析结果(2024-06-01,3)\n"},
      {nullptr, "en_US.UTF-8", "ASCII string search\n  0x0000: CDEF\n\nUnicode string search\n",
       "Date-time analysis results (2024-06-01,3)\n"},
  };
  const char* const saved[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES"};
  for (const char* name : saved) unsetenv(name);
  for (const auto& c : cases) {
    if (c.Forced)
      setenv("QUILLON_LANGUAGE", c.Forced, 1);
    else
      unsetenv("QUILLON_LANGUAGE");
    setenv("LANG", c.Lang, 1);
    EXPECT_EQ(RunCli({"strings", PathOf("s.bin"), "--min", "3"}).Out, c.Strings) << c.Lang;
    EXPECT_EQ(RunCli({"dates", PathOf("s.bin"), "--date", "2024-06-01"}).Out, c.Dates) << c.Lang;
  }
  unsetenv("LANG");
}

// On a real program with the tab and the bytes 0x14 to 0x1F zeroed, a run of GNU strings
// (isprint or tab) and our run with non-alphanumerics allowed (20 to 126 decimal) are the
// same thing, so both list the same strings at the same offsets.
TEST_F(ScansTest, StringsAgreesWithGnuStringsWhereTheDefinitionsMeet) {
  if (Shell("command -v strings").empty()) GTEST_SKIP() << "GNU strings is not installed";
  std::string program = clitest::ReadWholeFile(clitest::CliProgram);
  // Guards against an empty or truncated read, where two empty listings would agree and prove
  // nothing.
  ASSERT_GT(program.size(), 10000u);
  for (char& c : program)
    if (c == '\t' || (c >= 0x14 && c <= 0x1F)) c = '\0';
  Write("program.bin", program);
  // The options scan the whole file, set a minimum of four characters and print offsets in
  // hexadecimal.
  std::istringstream gnu(Shell("strings -a -n 4 -t x '" + PathOf("program.bin") + "'"));
  std::string expected;
  for (std::string line; std::getline(gnu, line);) {
    // GNU strings pads the offset with blanks on the left, so the digits run from the first
    // non-blank to the next blank. For example, "    2f4 text" becomes "  0x02F4: text".
    const size_t digits = line.find_first_not_of(' ');
    const size_t blank = line.find(' ', digits);
    std::string offset = line.substr(digits, blank - digits);
    for (char& c : offset) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Pads to at least four digits and leaves longer offsets as they are.
    offset.insert(0, offset.size() < 4 ? 4 - offset.size() : 0, '0');
    // Skips exactly one blank after the offset, so a string that itself begins with blanks keeps
    // them.
    expected += "  0x" + offset + ": " + line.substr(blank + 1) + "\n";
  }
  // The huge --max keeps the CLI's upper length limit from affecting long runs, since GNU strings
  // is given no such limit.
  const TRunResult r =
      RunCli({"strings", PathOf("program.bin"), "--min", "4", "--max", "1000000000", "--all-chars"});
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_GT(expected.size(), 1000u);
  // Only the ASCII section is compared. The end mark begins with a newline, which takes the blank
  // line between the sections out of the result.
  EXPECT_EQ(Section(r.Out, "ASCII字符串搜索\n", "\nUnicode字符串搜索\n"), expected);
}

TEST_F(ScansTest, DatesListsTheReadingsNearTheDate) {
  // The 0xFF filler yields no hits of its own here: as a 32-bit Unix time, for instance, it falls
  // in 2106, far beyond the dates searched.
  std::string data(32, '\xFF');
  const uint64_t fileTime = 133277477500000000ull;  // 2023-05-05 08:09:10 UTC
  // Offset 3 is odd on purpose, so the reading is found only if the scan does not step by
  // alignment. memcpy writes it in the host's byte order.
  std::memcpy(&data[3], &fileTime, 8);
  const uint32_t unix = 1683244800;  // 2023-05-05
  std::memcpy(&data[20], &unix, 4);
  Write("d.bin", data);
  // Seven bytes are too few for an eight-byte reading; the command still succeeds and prints just
  // the heading.
  Write("short.bin", "1234567");
  struct TCase {
    std::vector<std::string> Args;
    int ExitCode;
    std::string Out;
  } cases[] = {
      {{"d.bin", "--date", "2024-06-01"},
       0,
       "日期时间分析结果(2024-06-01,3)\n  0x0003: WIN FILE 64 = 2023-05-05 08:09:10\n"
       "  0x0014: UNIX 32 = 2023-05-05\n"},
      {{"d.bin", "--date", "2023-05-03"}, 0, "日期时间分析结果(2023-05-03,3)\n"},
      {{"d.bin", "--date", "2024-06-01", "--tolerance", "0"}, 0, "日期时间分析结果(2024-06-01,0)\n"},
      {{"short.bin", "--date", "2024-06-01"}, 0, "日期时间分析结果(2024-06-01,3)\n"},
      {{"d.bin", "--date", "2024-02-30"}, 2, ""},
      {{"d.bin", "--date", "24-06-01"}, 2, ""},
      {{"d.bin", "--tolerance", "256"}, 2, ""},
  };
  // The heading repeats the date and the tolerance, which is 3 by default. For 2023-05-03 the
  // window closes on 2023-05-04, so both readings of 5 May drop out. An impossible date, a
  // two-digit year and a tolerance of 256 are usage errors.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"dates", PathOf(c.Args[0])};
    // The first element is the file name, already turned into a path above, so only the rest are
    // copied as options.
    args.insert(args.end(), c.Args.begin() + 1, c.Args.end());
    const TRunResult r = RunCli(args);
    EXPECT_EQ(r.ExitCode, c.ExitCode) << r.Err;
    EXPECT_EQ(r.Out, c.Out);
  }
}

// --local in a zone with daylight saving: each reading takes the offset of its own date
// (two hours east in a central European summer, one in winter).
TEST_F(ScansTest, DatesInLocalTimeTakeTheOffsetOfEachDate) {
  std::string data(40, '\xFF');
  const uint64_t summer = 133338900300000000ull;  // 2023-07-15 10:20:30 UTC
  const uint64_t winter = 133182516300000000ull;  // 2023-01-15 10:20:30 UTC
  std::memcpy(&data[3], &summer, 8);
  std::memcpy(&data[20], &winter, 8);
  Write("local.bin", data);
  const TScopedTimeZone zone(CentralEuropeZone);
  const TRunResult r = RunCli({"dates", PathOf("local.bin"), "--date", "2024-06-01", "--local"});
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(r.Out,
            "日期时间分析结果(2024-06-01,3)\n  0x0003: WIN FILE 64 = 2023-07-15 12:20:30\n"
            "  0x0014: WIN FILE 64 = 2023-01-15 11:20:30\n");
}

// Files larger than the blocks the scans read (1 MiB), with a value and strings that lie
// across a block boundary: each is listed once, whole, at its own offset.
TEST_F(ScansTest, ReadingsAndStringsAcrossTheReadBlocksAreListedOnce) {
  constexpr size_t Block = size_t(1) << 20;
  std::string dates(2 * Block + 100, '\xFF');
  const uint64_t fileTime = 133277477500000000ull;  // 2023-05-05 08:09:10 UTC
  std::memcpy(&dates[Block - 3], &fileTime, 8);
  const uint32_t unix = 1683244800;  // 2023-05-05
  std::memcpy(&dates[2 * Block - 2], &unix, 4);
  Write("dates.bin", dates);
  std::string strings(2 * Block + 100, '\0');
  strings.replace(Block - 4, 10, "ABCDEFGHIJ");
  strings.replace(2 * Block - 4, 12, std::string("H\0e\0l\0l\0o\0!\0", 12));
  Write("strings.bin", strings);
  const struct {
    std::vector<std::string> Args;
    std::string Out;
  } cases[] = {
      {{"dates", PathOf("dates.bin"), "--date", "2024-06-01"},
       "日期时间分析结果(2024-06-01,3)\n  0xFFFFD: WIN FILE 64 = 2023-05-05 08:09:10\n"
       "  0x1FFFFE: UNIX 32 = 2023-05-05\n"},
      {{"strings", PathOf("strings.bin")},
       "ASCII字符串搜索\n  0xFFFFC: ABCDEFGHIJ\n\nUnicode字符串搜索\n  0x1FFFFC: Hello\n"},
  };
  for (const auto& c : cases) {
    const TRunResult r = RunCli(c.Args);
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, c.Out) << c.Args[0];
  }
}

// cmp -l: the position from 1 in decimal, then both bytes in octal.
std::string FromCmp(const std::string& Listing) {
  std::istringstream in(Listing);
  std::string out;
  long long position;
  unsigned a, b;
  int count = 0;
  // The base set on a stream persists, so each round must switch back to decimal for the position
  // before reading the two octal bytes. The line "3 143 130" becomes "0x00000002: 63 58".
  while (in >> std::dec >> position >> std::oct >> a >> b) {
    char line[40];
    std::snprintf(line, sizeof line, "0x%08llX: %02X %02X\n", position - 1, a, b);
    out += line;
    ++count;
  }
  return out + std::to_string(count) + " differing bytes\n";
}

TEST_F(ScansTest, CompareAgreesWithCmp) {
  // The fixed seed makes the same files on every run, so a failure can be repeated.
  std::mt19937 random(11);
  // The extra 17 bytes leave a short piece at the end after any power-of-two block size above 16.
  std::string a(3 * 1024 * 1024 + 17, '\0');
  for (char& c : a) c = static_cast<char>(random());
  std::string b = a;
  // The mask is 1 to 255, never zero, so each step changes a byte. A position can be drawn twice,
  // so the number of differences need not be 3000 and is taken from cmp.
  for (int i = 0; i < 3000; ++i) b[random() % b.size()] ^= static_cast<char>(1 + random() % 255);
  b.back() = static_cast<char>(~b.back());
  Write("a.bin", a);
  Write("b.bin", b);
  const TRunResult r = RunCli({"compare", PathOf("a.bin"), PathOf("b.bin")});
  // compare follows cmp's exit codes: 0 for equal files, 1 for different ones, 2 for errors.
  EXPECT_EQ(r.ExitCode, 1) << r.Err;
  EXPECT_EQ(r.Out, FromCmp(Shell("cmp -l '" + PathOf("a.bin") + "' '" + PathOf("b.bin") + "'")));

  const TRunResult same = RunCli({"compare", PathOf("a.bin"), PathOf("a.bin")});
  EXPECT_EQ(same.ExitCode, 0);
  EXPECT_EQ(same.Out, "0 differing bytes\n");
}

TEST_F(ScansTest, CompareOfDifferentSizesComparesTheCommonPart) {
  Write("long.bin", "abcdef");
  Write("short.bin", "abXd");
  const TRunResult r = RunCli({"compare", PathOf("long.bin"), PathOf("short.bin")});
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Out, "0x00000002: 63 58\n1 differing bytes\n");
  EXPECT_NE(r.Err.find("short.bin is shorter (4 bytes)"), std::string::npos) << r.Err;
  Write("prefix.bin", "abc");
  const TRunResult prefix = RunCli({"compare", PathOf("prefix.bin"), PathOf("long.bin")});
  // The common part is equal, yet the exit code is 1 because the sizes differ.
  EXPECT_EQ(prefix.ExitCode, 1);
  EXPECT_EQ(prefix.Out, "0 differing bytes\n");

  EXPECT_EQ(RunCli({"compare", PathOf("long.bin")}).ExitCode, 2);
  const TRunResult missing = RunCli({"compare", PathOf("long.bin"), PathOf("missing.bin")});
  EXPECT_EQ(missing.ExitCode, 2);
  // rfind from position 0 can match only at the start, so this checks that the message begins with
  // the command's name.
  EXPECT_EQ(missing.Err.rfind("quillon-cli compare: ", 0), 0u) << missing.Err;
}

TEST_F(ScansTest, DisasmListsTheFileFromItsStartOrAPosition) {
  Write("code.bin", std::string("\x90\x55\x8B\xEC\x0F\x04\xC3", 7));
  const std::string dashes(60, '-');
  struct TCase {
    std::vector<std::string> Args;
    int ExitCode;
    std::string Out;
  } cases[] = {
      {{},
       0,
       "Disassembled code [Offset: 0x00000000]\n" + dashes +
           "\n0x00000000\tnop\n0x00000001\tpush ebp\n"
           "0x00000002\tmov ebp, esp\n\n"},
      {{"--start", "1", "--keep-going"},
       0,
       "Disassembled code [Offset: 0x00000001]\n" + dashes +
           "\n0x00000001\tpush ebp\n0x00000002\tmov ebp, esp\n\n0x00000005\tadd al, 0xC3\n\n"},
      {{"--start", "7"}, 0, "Disassembled code [Offset: 0x00000007]\n" + dashes + "\n\n"},
      {{"--start", "8"}, 2, ""},
      {{"--64", "--start", "6"},
       0,
       "Disassembled code [Offset: 0x00000006]\n" + dashes + "\n0x00000006\tret\n\n"},
  };
  // The bytes 0F 04 at offset 4 do not decode, so the listing stops there with a blank line. With
  // --keep-going it resumes one byte later, where 04 C3 reads as an add. A start equal to the file
  // size, 7, gives an empty listing, while 8 is refused.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"disasm", PathOf("code.bin")};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TRunResult r = RunCli(args);
    EXPECT_EQ(r.ExitCode, c.ExitCode) << r.Err;
    EXPECT_EQ(r.Out, c.Out);
  }
}

// Code larger than the blocks the file is read in: every instruction is listed once, in
// order, with nothing lost or doubled at a block boundary.
TEST_F(ScansTest, DisasmOfALargeFileReadsItInBlocks) {
  // The four instructions take 1, 5, 4 and 5 bytes, a cycle of 15. As 15 divides no power of two,
  // block boundaries shift within the cycle: offset 262144 is 4 bytes into one, inside the
  // five-byte mov.
  const std::string bits[] = {"\x90", "\xB8\x01\x02\x03\x04", "\x8B\x44\x24\x08",
                              std::string("\xE8\x00\x00\x00\x00", 5)};
  std::string code;
  std::vector<size_t> offsets;
  for (int i = 0; code.size() < (size_t(3) << 20); ++i) {
    offsets.push_back(code.size());
    code += bits[i % 4];
  }
  Write("big.bin", code);
  const TRunResult r = RunCli({"disasm", PathOf("big.bin")});
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  std::istringstream lines(r.Out);
  std::string line;
  // Skips the heading and the line of dashes.
  std::getline(lines, line);
  std::getline(lines, line);
  size_t index = 0;
  while (std::getline(lines, line) && !line.empty()) {
    // Stops the test on a surplus line before offsets is read past its end.
    ASSERT_LT(index, offsets.size());
    char expected[16];
    std::snprintf(expected, sizeof expected, "0x%08zX\t", offsets[index++]);
    // "0x", eight digits and the tab make 11 characters, so only the position is checked, not the
    // instruction text.
    ASSERT_EQ(line.substr(0, 11), expected);
  }
  // A listing that broke off early would end the loop without a failure, and this count catches
  // it.
  EXPECT_EQ(index, offsets.size());
}

}  // namespace
