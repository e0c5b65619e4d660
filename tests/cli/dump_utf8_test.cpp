// "quillon-cli dump --utf8": the character column in UTF-8, row by row as the editor's row
// text shows it, whatever block of the file a row is read in and wherever --start puts the
// first row.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRunner.h"
#include "hexview/engine/HexUtf8Cells.h"
#include "hexview/engine/THexLayout.h"
#include "hexview/engine/THexRowText.h"

namespace {

using clitest::TRunResult;

// There are no common input files here: each test writes its own through Write and passes the
// returned path to the program.
class DumpUtf8Test : public ::testing::Test {
 protected:
  std::string Write(const std::string& Name, const std::string& Content) {
    FDir.Write(Name, Content);
    return FDir.PathOf(Name);
  }
  clitest::TTempDir FDir{"quillon-dump-utf8-test"};
};

// Characters of one to four bytes with a broken byte now and then.
std::string Utf8Text(size_t Size, unsigned Seed) {
  // Seeded by the caller, so the same Size and Seed give the same text on every run.
  std::mt19937 random(Seed);
  // Lengths in UTF-8 are 1, 1, 2, 2, 3, 2, 4 and 3 bytes. U+0301 is a combining accent, which has
  // no width of its own.
  const char32_t samples[] = {U'a',      U' ',      U'\u00E9',     U'\u03A9',
                              U'\u4E2D', U'\u0301', U'\U0001F600', U'\u20AC'};
  std::string text;
  while (text.size() < Size) {
    // About one round in 23 adds a single byte from 0x80 to 0xFF, which is never a whole character
    // by itself.
    if (random() % 23 == 0)
      text += static_cast<char>(0x80 + random() % 0x80);
    else
      text += Utf8Bytes(samples[random() % std::size(samples)]);
  }
  // The last character can run up to three bytes past Size. Cutting to the exact size may leave it
  // incomplete, which is one more broken sequence for the rows to show.
  text.resize(Size);
  return text;
}

}  // namespace

// The file has 16 bytes. A character stands at its first byte and a middle dot at each later one,
// but a wide character fills two cells and so covers its second byte too: the four bytes of
// U+1F600 give the character and two dots. FF and the unfinished C3 at the end show as U+FFFD.
TEST_F(DumpUtf8Test, RowsShowCharactersAtTheirFirstByteAndMarkTheRest) {
  const std::string path = Write("text.txt", "caf\xC3\xA9 \xE4\xB8\xAD\xF0\x9F\x98\x80!\xFF\xC3");
  const struct {
    std::vector<std::string> Args;
    std::string Out;
  } cases[] = {
      {{"--utf8", "--bytes-per-row", "8"},
       " 0x0: 6361 66C3 A920 E4B8  caf\u00E9\u00B7 \u4E2D\n"
       " 0x8: ADF0 9F98 8021 FFC3  \u00B7\U0001F600\u00B7\u00B7!\uFFFD\uFFFD\n"},
      // A first row inside a character shows its tail; the bytes after the range still
      // complete the character that starts in it.
      {{"--translation", "utf8", "--bytes-per-row", "4", "--start", "8", "--count", "3"},
       " 0x8: ADF0 9F    \u00B7\U0001F600 \n"},
      {{"--utf8", "--bytes-per-row", "4", "--start", "4", "--count", "4"},
       " 0x4: A920 E4B8  \u00B7 \u4E2D\n"},
  };
  for (const auto& c : cases) {
    // RunCli is called directly here, so the command name has to be part of the list.
    std::vector<std::string> args = {"dump", path};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TRunResult r = clitest::RunCli(args);
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, c.Out) << c.Args.back();
  }
}

TEST_F(DumpUtf8Test, EveryRowIsTheEditorsRowTextAcrossTheBlocksTheFileIsReadIn) {
  const std::string text = Utf8Text(600000, 5);
  const std::string path = Write("long.txt", text);
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  // With Width 5 and Start 262141 the first row holds bytes 262141 to 262145, across the 256 KiB
  // mark; the 11 bytes make rows of 5, 5 and 1.
  const struct {
    int Width;
    int64_t Start, Count;
  } cases[] = {{7, 0, 600000}, {16, 262139, 300000}, {5, 262141, 11}};
  for (const auto& c : cases) {
    const TRunResult r = clitest::RunCli({"dump", path, "--utf8", "--bytes-per-row", std::to_string(c.Width),
                                          "--offset-format", "a:|", "--start", std::to_string(c.Start),
                                          "--count", std::to_string(c.Count)});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // The layout has to repeat the options of the command above. An option changed in one place
    // only makes every row differ.
    THexLayout layout;
    layout.SetExtent(static_cast<int>(bytes.size()), false);
    layout.SetBytesPerRow(c.Width);
    layout.SetOffsetFormat("a:|");
    layout.SetTranslation(tkUtf8);
    // Worked out once and used for all rows, so that their offsets line up.
    const int width = RowOffsetWidth(layout);
    std::istringstream lines(r.Out);
    std::string line;
    for (int64_t p = c.Start; p < c.Start + c.Count; p += c.Width) {
      ASSERT_TRUE(std::getline(lines, line)) << "no row for " << p;
      // BuildRowText gets the bytes of the whole file, so characters cut by either end of the
      // range can still be recognised. The end passed to it is the last byte itself, hence the -
      // 1.
      const std::string want =
          BuildRowText(layout, bytes, static_cast<int>(p), static_cast<int>(c.Start + c.Count - 1), width)
              .ToUtf8(U'.');
      ASSERT_EQ(line, want) << "width " << c.Width << " row " << p;
    }
    EXPECT_FALSE(std::getline(lines, line)) << "a row too many: " << line;
  }
}

// --utf8 already chooses the translation, so a second one contradicts it, and it can't be combined
// with --as either. Both are usage errors with exit code 2, and the message has to name --utf8.
TEST_F(DumpUtf8Test, Utf8IsOneTranslationAndNoCodeForm) {
  const std::string path = Write("a.txt", "abc");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--utf8", "--translation", "mac"},
                                               std::vector<std::string>{"--utf8", "--as", "c"}}) {
    std::vector<std::string> all = {"dump", path};
    all.insert(all.end(), args.begin(), args.end());
    const TRunResult r = clitest::RunCli(all);
    // args[1] is the option that clashes, which tells the two cases apart.
    EXPECT_EQ(r.ExitCode, 2) << args[1];
    EXPECT_NE(r.Err.find("--utf8"), std::string::npos) << r.Err;
  }
}
