// End-to-end tests of "quillon-cli find" and "quillon-cli digest" on files the tests make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliRunner.h"

namespace {

using clitest::TRunResult;

class FindDigestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cases rely on these offsets: ABC at 2, aBc at 7, abc at 12, AA AA AB at 15 to 17, C1 (A
    // in EBCDIC) at 18, little-endian AB from 19 and big-endian CD from 23. The explicit lengths
    // keep the zero bytes, and any change here moves the expected positions.
    Write("mixed.bin", std::string("xxABCxxaBcxxabc\xAA\xAA\xAB\xC1", 19) + std::string("A\0B\0\0C\0D", 8));
    // The customary check input for CRC 32, whose result is CBF43926.
    Write("check.txt", "123456789");
    Write("empty.bin", "");
    Write("aaaa.bin", "aaaa");
    Write("wide.bin", std::string("x\0\x2D\x4E", 4));                // "x中" in UTF-16, little-endian
    // é and É differ only in their second byte, A9 against 89, and so do ĩ and ĉ (C4 A9, C4 89).
    // Ignoring case has to join the first pair and keep the second apart, which folding single
    // bytes couldn't do.
    Write("utf8.bin", "caf\xC3\xA9 CAF\xC3\x89 \xC4\x89 \xC4\xA9");  // "café CAFÉ ĉ ĩ"
    std::string big(3 * 1024 * 1024 + 5, '\0');
    // The values repeat every 251 bytes. Pieces of a power-of-two size thus start at different
    // points of the pattern, and reading one twice in place of the next would change the digests.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7) % 251);
    Write("big.bin", big);
  }

  std::string PathOf(const std::string& name) const { return FDir.PathOf(name); }
  void Write(const std::string& name, const std::string& content) { FDir.Write(name, content); }

  // Runs quillon-cli with Args; a leading file name in Args[1] is turned into its path.
  TRunResult Run(std::vector<std::string> args) const {
    // Only a bare name in second place is changed. A value with a slash in it, or a command line
    // with nothing but the command, goes through as it is.
    if (args.size() > 1 && args[1].find('/') == std::string::npos) args[1] = PathOf(args[1]);
    return clitest::RunCli(args);
  }

  clitest::TTempDir FDir{"quillon-find-digest-test"};
};

// One command line with its exit code and its complete standard output, used by both tests below.
struct TCase {
  std::vector<std::string> Args;
  // 0 is success, 1 is no match or a file or range that can't be used, and 2 is a wrong command
  // line.
  int ExitCode;
  std::string Out;
};

std::string Describe(const std::vector<std::string>& args) {
  std::string s;
  for (const auto& a : args) s += a + ' ';
  return s;
}

// --to names the last byte a match may cover: abc at 12 ends on 14, so 14 finds it and 13 doesn't.
// --all also reports matches that overlap, which is why aa is found in aaaa at 0, 1 and 2. In the
// same way AA AB is found at 16, although the AA at 15 already fits the first byte of the pattern
// and the next one doesn't fit the second.
TEST_F(FindDigestTest, FindPrintsMatchPositionsAndExitCodes) {
  const TCase cases[] = {
      {{"find", "mixed.bin", "abc"}, 0, "0x0000000C\n"},
      {{"find", "mixed.bin", "abc", "--ignore-case"}, 0, "0x00000002\n"},
      {{"find", "mixed.bin", "abc", "--ignore-case", "--all"}, 0, "0x00000002\n0x00000007\n0x0000000C\n"},
      {{"find", "mixed.bin", "abc", "--ignore-case", "--from", "3"}, 0, "0x00000007\n"},
      {{"find", "mixed.bin", "abc", "--to", "14"}, 0, "0x0000000C\n"},  // ends exactly at --to
      {{"find", "mixed.bin", "abc", "--to", "13"}, 1, ""},
      {{"find", "mixed.bin", "aa ab", "--hex"}, 0, "0x00000010\n"},  // restarts one byte later
      {{"find", "mixed.bin", "A-a,a:B", "--hex", "--all"}, 0, "0x00000010\n"},
      {{"find", "mixed.bin", "A", "--translation", "ebcdic"}, 0, "0x00000012\n"},
      {{"find", "mixed.bin", "AB", "--unicode"}, 0, "0x00000013\n"},
      {{"find", "mixed.bin", "CD", "--unicode", "--big-endian"}, 0, "0x00000017\n"},
      {{"find", "aaaa.bin", "aa", "--all"}, 0, "0x00000000\n0x00000001\n0x00000002\n"},
      {{"find", "wide.bin", "X\xE4\xB8\xAD", "--unicode", "--ignore-case"}, 0, "0x00000000\n"},
      {{"find", "mixed.bin", "zzz"}, 1, ""},
      {{"find", "empty.bin", "a"}, 1, ""},
      {{"find", "mixed.bin"}, 2, ""},
      {{"find", "mixed.bin", ""}, 2, ""},
      {{"find", "mixed.bin", "xyz", "--hex"}, 2, ""},  // no hex digit at all
      {{"find", "mixed.bin", "a", "--translation", "klingon"}, 2, ""},
      {{"find", "mixed.bin", "a", "--unicode", "--translation", "oem"}, 2, ""},
      {{"find", "mixed.bin", "a", "--from", "-1"}, 2, ""},
      {{"find", "mixed.bin", "a", "--sideways"}, 2, ""},
      {{"find", "mixed.bin", "-x"}, 2, ""},  // looks like an option, so it is read as one
      {{"find", "mixed.bin", "--", "-x"}, 1, ""},
      {{"find", "mixed.bin", "--", "--all"}, 1, ""},
      {{"find", "missing.bin", "a"}, 1, ""},
      // Hex patterns: two digits a byte, an optional 0x on each group, no odd digit out.
      {{"find", "mixed.bin", "0xaa,0xab", "--hex"}, 0, "0x00000010\n"},
      {{"find", "mixed.bin", "0x61", "--hex"}, 0, "0x00000007\n"},
      {{"find", "mixed.bin", "0XAAAB", "--hex"}, 0, "0x00000010\n"},
      {{"find", "mixed.bin", "AAA", "--hex"}, 2, ""},
      {{"find", "mixed.bin", "0x6", "--hex"}, 2, ""},
      // UTF-8: the text's own bytes; ignoring case folds ASCII and Latin-1 letters only.
      {{"find", "utf8.bin", "caf\xC3\xA9"}, 1, ""},  // Windows-1252 bytes by default
      {{"find", "utf8.bin", "caf\xC3\xA9", "--utf8"}, 0, "0x00000000\n"},
      {{"find", "utf8.bin", "caf\xC3\xA9", "--utf8", "--ignore-case", "--all"},
       0,
       "0x00000000\n0x00000006\n"},
      {{"find", "utf8.bin", "CAF\xC3\x89", "--utf8", "--all"}, 0, "0x00000006\n"},
      {{"find", "utf8.bin", "\xC4\xA9", "--utf8", "--ignore-case", "--all"}, 0, "0x0000000F\n"},
      {{"find", "utf8.bin", "\xC4\x89", "--utf8", "--ignore-case", "--all"}, 0, "0x0000000C\n"},
      {{"find", "utf8.bin", "f\xC3\xA9 c", "--utf8", "--ignore-case", "--from", "1"}, 0, "0x00000002\n"},
      {{"find", "utf8.bin", "a", "--utf8", "--hex"}, 2, ""},
      {{"find", "utf8.bin", "a", "--utf8", "--unicode"}, 2, ""},
      {{"find", "utf8.bin", "a", "--utf8", "--translation", "oem"}, 2, ""},
  };
  for (const auto& c : cases) {
    const TRunResult r = Run(c.Args);
    EXPECT_EQ(r.ExitCode, c.ExitCode) << Describe(c.Args) << r.Err;
    EXPECT_EQ(r.Out, c.Out) << Describe(c.Args);
    // A plain miss exits with 1 as well, and no message is asked of it, so this check covers only
    // usage errors and the missing file. Args[1] can be read because each case in this table has
    // at least two arguments.
    if (c.ExitCode == 2 || c.Args[1] == "missing.bin") {
      EXPECT_FALSE(r.Err.empty()) << Describe(c.Args);
    }
  }
}

// A range that runs past the end is cut to the file: --start 5 --count 100 covers the last four
// bytes, 6789. Starting at 9, the size, is allowed and gives the digests of no data, the same as
// for the empty file, while 10 fails. --crc32 or --md5 alone leaves out the other row, but with
// both given CRC 32 comes first whatever their order.
TEST_F(FindDigestTest, DigestPrintsBothRowsForFilesAndRanges) {
  const TCase cases[] = {
      {{"digest", "check.txt"}, 0, "CRC 32: CBF43926\nMD5: 25F9E794323B453885F5181F1B624D0B\n"},
      {{"digest", "empty.bin"}, 0, "CRC 32: 00000000\nMD5: D41D8CD98F00B204E9800998ECF8427E\n"},
      {{"digest", "check.txt", "--start", "2", "--count", "3"},
       0,
       "CRC 32: 34F5B50F\nMD5: D81F9C1BE2E08964BF9F24B15F0E4900\n"},
      {{"digest", "check.txt", "--start", "5", "--count", "100"},
       0,
       "CRC 32: 9DBABF87\nMD5: 46D045FF5190F6EA93739DA6C0AA19BC\n"},
      {{"digest", "check.txt", "--start", "9"},
       0,
       "CRC 32: 00000000\nMD5: D41D8CD98F00B204E9800998ECF8427E\n"},
      // Bigger than the program's read buffer, so the digests are fed in pieces.
      {{"digest", "big.bin"}, 0, "CRC 32: 98EE56D2\nMD5: 1B0DE8D13C56FF757E754B579131C143\n"},
      {{"digest", "big.bin", "--start", "1000", "--count", "2097152"},
       0,
       "CRC 32: 4968CD65\nMD5: 711D99DCCA4F44107E428658754F5172\n"},
      {{"digest", "check.txt", "--start", "10"}, 1, ""},  // depends on the file: a failure
      {{"digest", "check.txt", "--count", "-1"}, 2, ""},
      {{"digest"}, 2, ""},
      {{"digest", "check.txt", "--crc32"}, 0, "CRC 32: CBF43926\n"},
      {{"digest", "check.txt", "--md5"}, 0, "MD5: 25F9E794323B453885F5181F1B624D0B\n"},
      {{"digest", "check.txt", "--md5", "--crc32"},
       0,
       "CRC 32: CBF43926\nMD5: 25F9E794323B453885F5181F1B624D0B\n"},
      {{"digest", "missing.bin"}, 1, ""},
  };
  for (const auto& c : cases) {
    const TRunResult r = Run(c.Args);
    EXPECT_EQ(r.ExitCode, c.ExitCode) << Describe(c.Args) << r.Err;
    EXPECT_EQ(r.Out, c.Out) << Describe(c.Args);
  }
}

}  // namespace
