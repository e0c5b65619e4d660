// End-to-end tests of "quillon-cli dump": the built program runs on files the tests make.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRunner.h"

namespace {

using clitest::TRunResult;

// Google Test builds a new DumpTest for each TEST_F, so SetUp writes the four input files anew
// before every test body. The tests name files through PathOf and start the program through Run.
class DumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The explicit length 18 keeps the zero byte, at which a plain C string would end: 13
    // characters of greeting plus the bytes 00 01 E9 80 FF. With the 36 digits and letters the
    // file has 54 bytes, so at 16 bytes a row it gives three full rows and one of 6 bytes.
    WriteFile("text.bin",
              std::string("Hello, World!\x00\x01\xE9\x80\xFF", 18) + "0123456789abcdefghijklmnopqrstuvwxyz");
    // Twelve bytes, again with the length given because of the zero byte. The bytes from 0x80 up
    // come out differently under each translation, and the even size lets --unicode get past the
    // check that odd.bin fails.
    WriteFile("small.bin", std::string("ABC\x00\x82\xE9\x7F\xC1\xC2\x40\xB3\xFF", 12));
    // Three bytes, an odd size, for the refusal of --unicode; the usage test also takes it as a
    // second FILE.
    WriteFile("odd.bin", "abc");
    WriteFile("empty.bin", "");
  }

  std::string PathOf(const std::string& Name) const { return FDir.PathOf(Name); }
  void WriteFile(const std::string& Name, const std::string& Content) { FDir.Write(Name, Content); }

  // Args is taken by value because the command name is put in front of it. Callers begin with the
  // file path and add the options after it.
  TRunResult Run(std::vector<std::string> Args) const {
    Args.insert(Args.begin(), "dump");
    return clitest::RunCli(Args);
  }

  clitest::TTempDir FDir{"quillon-dump-test"};
};

}  // namespace

// Compares the whole output byte for byte, including the blanks that pad a short last row. Offsets
// count units, not bytes: with --unit 2 the second row of 16 bytes is marked 8, and with --unit 4
// the second row of 8 bytes is 0x2. --swap-nibbles changes only the hexadecimal column: byte 6C
// prints as C6, yet its EBCDIC character is still the % of 6C.
TEST_F(DumpTest, PrintsRowsExactlyForEachOption) {
  // The last cases hold the edges of the range. A start of 12 in the 12-byte file is its end and
  // prints nothing, as does a count of 0. A start of 11 with a count of 0x7FFFFFFFFFFFFFFF has a
  // sum beyond a signed 64-bit integer, and must still print just the one byte left.
  struct TCase {
    // Name without ".bin", which the loop adds.
    const char* File;
    std::vector<std::string> Args;
    // Complete rows with their newlines. Some literals are split after a \x escape because such an
    // escape takes in every hexadecimal digit that follows: "\xBF" joined directly to "0123" would
    // be read as one oversized character.
    std::vector<std::string> Lines;
  } cases[] = {
      {"text",
       {},
       {"0x00: 4865 6C6C 6F2C 2057 6F72 6C64 2100 01E9  Hello, World!..\xC3\xA9\n",
        "0x10: 80FF 3031 3233 3435 3637 3839 6162 6364  \xE2\x82\xAC\xC3\xBF"
        "0123456789abcd\n",
        "0x20: 6566 6768 696A 6B6C 6D6E 6F70 7172 7374  efghijklmnopqrst\n",
        "0x30: 7576 7778 797A                           uvwxyz          \n"}},
      {"text",
       {"--ruler", "--bytes-per-block", "4", "--unit", "2", "--lower", "--offset-format", "a:|"},
       {"  : 0000 0001  0002 0003  0004 0005  0006 0007   0  1   2  3   4  5   6  7\n",
        " 0: 4865 6c6c  6f2c 2057  6f72 6c64  2100 01e9  He ll  o,  W  or ld  !. .\xC3\xA9\n",
        " 8: 80ff 3031  3233 3435  3637 3839  6162 6364  \xE2\x82\xAC\xC3\xBF 01  23 45  67 89  ab cd\n",
        "16: 6566 6768  696a 6b6c  6d6e 6f70  7172 7374  ef gh  ij kl  mn op  qr st\n",
        "24: 7576 7778  797a                             uv wx  yz                 \n"}},
      {"text",
       {"--unicode", "--ruler", "--big-endian", "--count", "52"},
       {"    : 0000 0001 0002 0003 0004 0005 0006 0007  01234567\n",
        "0x00: 4865 6C6C 6F2C 2057 6F72 6C64 2100 01E9  "
        "\xE4\xA1\xA5\xE6\xB1\xAC\xE6\xBC\xAC\xE2\x81\x97\xE6\xBD\xB2\xE6\xB1\xA4\xE2\x84\x80\xC7\xA9\n",
        "0x08: 80FF 3031 3233 3435 3637 3839 6162 6364  "
        "\xE8\x83\xBF\xE3\x80\xB1\xE3\x88\xB3\xE3\x90\xB5\xE3\x98\xB7\xE3\xA0\xB9\xE6\x85\xA2\xE6\x8D\xA4\n",
        "0x10: 6566 6768 696A 6B6C 6D6E 6F70 7172 7374  "
        "\xE6\x95\xA6\xE6\x9D\xA8\xE6\xA5\xAA\xE6\xAD\xAC\xE6\xB5\xAE\xE6\xBD\xB0\xE7\x85\xB2\xE7\x8D\xB4\n",
        "0x18: 7576 7778                                \xE7\x95\xB6\xE7\x9D\xB8      \n"}},
      {"text",
       {"--unicode"},
       {"0x00: 4865 6C6C 6F2C 2057 6F72 6C64 2100 01E9  "
        "\xE6\x95\x88\xE6\xB1\xAC\xE2\xB1\xAF\xE5\x9C\xA0\xE7\x89\xAF\xE6\x91\xAC!\xEE\xA4\x81\n",
        "0x08: 80FF 3031 3233 3435 3637 3839 6162 6364  "
        "\xEF\xBE\x80\xE3\x84\xB0\xE3\x8C\xB2\xE3\x94\xB4\xE3\x9C\xB6\xE3\xA4\xB8\xE6\x89\xA1\xE6\x91\xA3\n",
        "0x10: 6566 6768 696A 6B6C 6D6E 6F70 7172 7374  "
        "\xE6\x99\xA5\xE6\xA1\xA7\xE6\xA9\xA9\xE6\xB1\xAB\xE6\xB9\xAD\xE7\x81\xAF\xE7\x89\xB1\xE7\x91\xB3\n",
        "0x18: 7576 7778 797A                           \xE7\x99\xB5\xE7\xA1\xB7\xE7\xA9\xB9     \n"}},
      {"text",
       {"--translation", "ebcdic", "--swap-nibbles", "--start", "3", "--count", "20"},
       {"0x03: C6F6 C202 75F6 27C6 4612 0010 9E08 FF03  "
        "%?\xE2\x80\x99|\xC3\xA6?\xE2\x84\xA2%\xE2\x80\x9E\xC3\x96..Z\xE2\x82\xAC\xC3\xBF\xC3\xB0\n",
        "0x13: 1323 3343                                \xC3\xB1.\xC3\xB3\xC3\xB4            \n"}},
      {"small",
       {"--translation", "oem"},
       {"0x0: 4142 4300 82E9 7FC1 C240 B3FF            ABC.\xC3\xA9\xC3\x9A.++@|\xC2\xA0    \n"}},
      {"small",
       {"--translation", "ascii"},
       {"0x0: 4142 4300 82E9 7FC1 C240 B3FF            ABC......@..    \n"}},
      {"small",
       {"--translation", "mac"},
       {"0x0: 4142 4300 82E9 7FC1 C240 B3FF            "
        "ABC.\xC3\x87\xC3\x88.\xC2\xA1\xC2\xAC@\xC2\xB3\xC2\xAF    \n"}},
      {"small",
       {"--translation", "ansi", "--bytes-per-row", "8", "--bytes-per-column", "4", "--start", "0x2"},
       {"0x2: 430082E9 7FC1C240  C.\xE2\x80\x9A\xC3\xA9.\xC3\x81\xC3\x82@\n",
        "0xA: B3FF               \xC2\xB3\xC3\xBF      \n"}},
      {"small",
       {"--bytes-per-row", "5", "--bytes-per-column", "1", "--bytes-per-block", "2"},
       {"0x0: 41 42  43 00  82  AB C. \xE2\x80\x9A\n",
        "0x5: E9 7F  C1 C2  40  \xC3\xA9. \xC3\x81\xC3\x82 @\n",
        "0xA: B3 FF             \xC2\xB3\xC3\xBF     \n"}},
      {"small",
       {"--offset-format", "0!8:o|", "--bytes-per-row", "4"},
       {"  o: 4142 4300  ABC.\n", " o4: 82E9 7FC1  \xE2\x80\x9A\xC3\xA9.\xC3\x81\n",
        "o10: C240 B3FF  \xC3\x82@\xC2\xB3\xC3\xBF\n"}},
      {"small",
       {"--unit", "4", "--ruler", "--bytes-per-row", "8"},
       {"   : 0000 0000 0000 0001     0    1\n",
        "0x0: 4142 4300 82E9 7FC1  ABC. \xE2\x80\x9A\xC3\xA9.\xC3\x81\n",
        "0x2: C240 B3FF            \xC3\x82@\xC2\xB3\xC3\xBF     \n"}},
      {"small",
       {"--offset-format", "", "--count", "0x3"},
       {"4142 43                                  ABC             \n"}},
      {"small",
       {"--offset-format", "-!10:\xE5\x9C\xB0|", "--bytes-per-row", "8"},
       {"\xE5\x9C\xB0"
        "0: 4142 4300 82E9 7FC1  ABC.\xE2\x80\x9A\xC3\xA9.\xC3\x81\n",
        "\xE5\x9C\xB0"
        "8: C240 B3FF            \xC3\x82@\xC2\xB3\xC3\xBF    \n"}},
      {"empty", {}, {}},
      {"small", {"--start", "12"}, {}},
      {"small", {"--count", "0"}, {}},
      {"small",
       {"--start", "11", "--count", "0x7FFFFFFFFFFFFFFF", "--bytes-per-row", "4"},
       {"0xB: FF         \xC3\xBF   \n"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {PathOf(std::string(c.File) + ".bin")};
    // The options go after the file path, which is the order the usage line shows.
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TRunResult r = Run(args);
    // Joining the rows into one string makes a missing row or a row too many fail as surely as a
    // wrong one; a case without rows expects empty output.
    std::string expected;
    for (const auto& line : c.Lines) expected += line;
    // The cases have no names, so the options are joined to tell them apart in a failure message.
    std::string shown;
    for (const auto& a : c.Args) shown += a + " ";
    EXPECT_EQ(r.ExitCode, 0) << shown << r.Err;
    EXPECT_EQ(r.Out, expected) << c.File << " " << shown;
    // A successful dump must also leave the error stream empty, so a stray warning fails the case.
    EXPECT_EQ(r.Err, "") << shown;
  }
}

// These command lines are well formed but ask for something the dump can't do, which gives exit
// code 1, while malformed ones give 2 in UsageErrorsExitWithTwo. The radix in an offset format is
// written in hexadecimal: "-!10:|" means base 16, and "-!11:|" is refused as base 17. A start of
// 13 is refused in the 12-byte file, while 12, its exact end, is accepted above.
TEST_F(DumpTest, RefusedValuesExitWithOneAndTheirMessage) {
  struct TCase {
    const char* File;
    std::vector<std::string> Args;
    // A part of the error text, not all of it, so the wording around it may change without
    // breaking the case.
    const char* Message;
  } cases[] = {
      {"small", {"--bytes-per-row", "0"}, "Invalid bytes per line argument"},
      {"small", {"--bytes-per-row", "257"}, "Invalid bytes per line argument"},
      {"small", {"--bytes-per-row", "0x100000000"}, "Invalid bytes per line argument"},
      {"small", {"--bytes-per-column", "0"}, "Invalid bytes per column argument"},
      {"small", {"--unit", "3"}, "Invalid bytes per unit value 3, allowed: 1,2,4,8"},
      {"small", {"--offset-format", "-!1:|"}, "Invalid radix in offset format (1h), allowed: 02h..10h"},
      {"small",
       {"--offset-format", "-!11:|"},
       "(11h), allowed: 02h..10h; that is base 17, and bases 2 to 16"},
      {"small", {"--offset-format", "-!10|"}, "Missing char in offset format: :"},
      {"small", {"--offset-format", "-!:"}, "Missing char in offset format: number radix"},
      {"small", {"--offset-format", "-!10:0x"}, "Missing char in offset format: |"},
      {"small", {"--offset-format", "R%-!10:|"}, "Invalid bytes per unit value 16, allowed: 1,2,4,8"},
      {"odd", {"--unicode"}, "Cannot use unicode mode with odd-sized files"},
      {"small", {"--unicode", "--bytes-per-row", "5"}, "Invalid bytes per line argument"},
      {"small", {"--unicode", "--translation", "oem"}, "Translations cannot be used in unicode mode"},
      {"small", {"--unicode", "--unit", "4"}, "BytesPerUnit must be set to 2 in unicode mode"},
      {"small", {"--start", "13"}, "beyond the end of the file"},
      {"missing", {}, "No such file or directory"},
  };
  for (const auto& c : cases) {
    // For "missing" this makes a path that SetUp never wrote, so opening it fails.
    std::vector<std::string> args = {PathOf(std::string(c.File) + ".bin")};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TRunResult r = Run(args);
    EXPECT_EQ(r.ExitCode, 1) << c.Message;
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    // The refusal has to come before the first row: nothing may have reached the output by then.
    EXPECT_EQ(r.Out, "") << c.Message;
  }
  // A directory can't go in the table above, because the loop adds ".bin" to every name there.
  const TRunResult dir = Run({FDir.Path()});
  EXPECT_EQ(dir.ExitCode, 1);
  EXPECT_NE(dir.Err.find("Is a directory"), std::string::npos) << dir.Err;
}

// Each case can be refused from the command line alone, whatever the file holds: no file, two
// files, an unknown option or translation, a negative or non-numeric number, an option without its
// value. Each must print the usage line on the error stream and nothing on the output.
TEST_F(DumpTest, UsageErrorsExitWithTwo) {
  // Whole argument lists rather than a file name plus options, since the first case has no file at
  // all and the second has two.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {PathOf("small.bin"), PathOf("odd.bin")},
      {PathOf("small.bin"), "--colour"},
      {PathOf("small.bin"), "--translation", "klingon"},
      {PathOf("small.bin"), "--start", "-1"},
      {PathOf("small.bin"), "--count", "-5"},
      {PathOf("small.bin"), "--start", "ten"},
      {PathOf("small.bin"), "--count"},
  };
  for (const auto& args : cases) {
    const TRunResult r = Run(args);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(r.ExitCode, 2) << shown;
    EXPECT_NE(r.Err.find("usage: quillon-cli dump FILE"), std::string::npos) << shown << r.Err;
    EXPECT_EQ(r.Out, "") << shown;
  }
}

// A file larger than the blocks the dump reads (256 KiB), with row widths that do not divide
// a block: every row starts where the one before ended, offset and bytes agreeing, across
// every block boundary. The expected rows are made here from the bytes (decimal offset,
// then each byte in hexadecimal), not by the program's row builder.
TEST_F(DumpTest, RowsStayWholeAcrossTheBlocksTheFileIsReadIn) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(3);
  // Two whole blocks of 262144 bytes and 75712 bytes of a third, so a dump of the whole file has
  // to carry rows over more than one boundary.
  std::string data(600000, '\0');
  for (char& c : data) c = static_cast<char>(random());
  WriteFile("big.bin", data);
  const struct {
    // With Width 3 and Start 262140 the second row holds bytes 262143 to 262145, which lie on both
    // sides of the 256 KiB mark.
    int Width;
    int64_t Start, Count;  // Count -1: to the end
  } cases[] = {
      {5, 0, -1}, {7, 3, -1}, {3, 262140, 20}, {100, 1, -1}, {255, 0, -1}, {16, 262139, 300000},
  };
  // Capital letters, because the runs below don't pass --lower.
  static const char hex[] = "0123456789ABCDEF";
  for (const auto& c : cases) {
    // One byte per column puts a blank before every byte, and the format "a:|" prints decimal
    // offsets, so a row can be rebuilt below with std::to_string and two digits per byte.
    std::vector<std::string> args = {PathOf("big.bin"),
                                     "--bytes-per-row",
                                     std::to_string(c.Width),
                                     "--bytes-per-column",
                                     "1",
                                     "--offset-format",
                                     "a:|",
                                     "--start",
                                     std::to_string(c.Start)};
    // A Count of -1 must leave the option out, since the program takes a negative count as a usage
    // error.
    if (c.Count >= 0) args.insert(args.end(), {"--count", std::to_string(c.Count)});
    const TRunResult r = Run(args);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // One past the last byte expected. The cases with a Count stay inside the file: 262139 +
    // 300000 is 562139.
    const int64_t end = c.Count < 0 ? static_cast<int64_t>(data.size()) : c.Start + c.Count;
    std::istringstream lines(r.Out);
    std::string line;
    int64_t rows = 0;
    // One step per expected row. The last may be short: 20 bytes in rows of 3 make six full rows
    // and one of 2 bytes.
    for (int64_t p = c.Start; p < end; p += c.Width, ++rows) {
      std::string want = std::to_string(p) + ":";
      for (int64_t i = p; i < std::min(end, p + c.Width); ++i) {
        // Where char is signed, a byte from 0x80 up would be negative and b >> 4 would index
        // before the start of hex.
        const auto b = static_cast<unsigned char>(data[static_cast<size_t>(i)]);
        // Byte E9, for example, adds a blank, E and 9.
        want += {' ', hex[b >> 4], hex[b & 15]};
      }
      // The closing blank makes the comparison reach past the last byte, so further digits
      // straight after it would not match.
      want += ' ';
      ASSERT_TRUE(std::getline(lines, line)) << "width " << c.Width << ": no row for " << p;
      // The program pads offsets on the left to the width of the longest one; want has no padding,
      // so it is taken off here.
      line.erase(0, line.find_first_not_of(' '));
      // Only the offset and the bytes are compared. The padding of a short row and the character
      // column come after them and are left out.
      ASSERT_EQ(line.substr(0, want.size()), want) << "width " << c.Width << " start " << c.Start;
    }
    // The output must end with the last expected row, so the read has to fail here.
    EXPECT_FALSE(std::getline(lines, line)) << "width " << c.Width << ": a row too many: " << line;
    EXPECT_EQ(rows, (end - c.Start + c.Width - 1) / c.Width);
  }
}

// The data sits at places where a 32-bit offset would go wrong. Cut to 32 bits, 0x13FFFFFF0
// becomes 0x3FFFFFF0, which lies in the empty part of the file and would show zeros instead of
// digits.
TEST_F(DumpTest, FilesBeyondTwoAndFourGibibytesAreReadOnlyWhereAsked) {
  // Sparse: takes no disk space; the old way of reading whole files needed 5 GiB of memory
  // and refused anything past 2 GiB.
  const std::string path = PathOf("huge.bin");
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  // Fatal, because the calls below need a valid descriptor.
  ASSERT_GE(fd, 0);
  // Growing an empty file this way leaves a hole that reads as zeros. The LL suffix is needed
  // because 5 << 30 doesn't fit in a 32-bit int.
  ASSERT_EQ(ftruncate(fd, 5LL << 30), 0);
  // The last 16 bytes: 0x140000000 less 0x10. The write ends exactly at the end of the file and
  // doesn't make it longer.
  ASSERT_EQ(pwrite(fd, "0123456789ABCDEF", 16, 0x13FFFFFF0LL), 16);
  // Two bytes before the 2 GiB mark and two after it, so the second case below prints a row that
  // crosses 0x80000000.
  ASSERT_EQ(pwrite(fd, "Mid!", 4, 0x7FFFFFFELL), 4);
  close(fd);
  struct TCase {
    std::vector<std::string> Args;
    // The whole output. The last case starts exactly at the end of the file, 5 GiB, and so expects
    // no rows.
    std::string Out;
  } cases[] = {
      // Offsets take the digits the last row needs (9) and align to the end's offset.
      {{"--start", "0x13FFFFFF0"},
       "0x13FFFFFF0: 3031 3233 3435 3637 3839 4142 4344 4546  0123456789ABCDEF\n"},
      {{"--start", "0x7FFFFFF8", "--count", "16"},
       "0x07FFFFFF8: 0000 0000 0000 4D69 6421 0000 0000 0000  ......Mid!......\n"},
      {{"--start", "5368709104", "--offset-format", "a:|", "--bytes-per-row", "8", "--count", "9"},
       "5368709104: 3031 3233 3435 3637  01234567\n5368709112: 38                   8       \n"},
      {{"--start", "0x140000000"}, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {path};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TRunResult r = Run(args);
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, c.Out);
  }
}
