// End-to-end tests of "quillon-cli dump --as" and "quillon-cli decode": the built program
// writes bytes as code and text forms and reads the text forms back, strictly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliRunner.h"
#include "hexview/engine/HexCodeText.h"

namespace {

using clitest::ReadWholeFile;
using clitest::RunCli;
using clitest::TRunResult;

// The tests run the built program on files in a temporary folder and check both directions: dump
// --as must match the encoder called directly, and decode must turn that text back into the same
// bytes. A dump's captured output is written to a file, which then serves decode as a named input
// and as standard input. Refused text must leave no output behind, whether the target is an
// existing file, a new one or standard output. Exit code 1 stands for bad input and 2 for bad
// usage.
std::string AllByteValues(size_t Count) {
  std::string bytes(Count, '\0');
  // 7 is odd, so each full block of 256 bytes holds every value once, and i / 256 shifts each
  // block by one so that neighbours differ: byte 0 is 0, byte 256 is (1792 + 1) & 0xFF = 1. A
  // piece lost or swapped between blocks therefore shows up in a comparison.
  for (size_t i = 0; i < Count; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  return bytes;
}

class CodeTextTest : public ::testing::Test {
 protected:
  // The length 15 is given because the text holds a zero byte; without it the string would end
  // after the 12 characters of "Hello, world".
  void SetUp() override { FDir.Write("data.bin", std::string("Hello, world\0\xFF\x80", 15)); }
  std::string PathOf(const std::string& Name) const { return FDir.PathOf(Name); }
  clitest::TTempDir FDir{"quillon-code-text-test"};
};

TEST_F(CodeTextTest, DumpAsWritesTheChosenRangeInEachForm) {
  const std::string data = ReadWholeFile(PathOf("data.bin"));
  struct TCase {
    std::vector<std::string> Args;
    THexCodeForm Form;
    // The range expected after cutting at the end of the 15 bytes, not the one asked for: --start
    // 0x2 --count 100 leaves 15 - 2 = 13.
    size_t Start, Count;
    int Wrap;
  };
  const TCase cases[] = {
      {{"--as", "c"}, THexCodeForm::C, 0, 15, 0},
      {{"--as", "python", "--start", "7"}, THexCodeForm::Python, 7, 8, 0},
      {{"--as", "rust", "--count", "5"}, THexCodeForm::Rust, 0, 5, 0},
      {{"--as", "go", "--start", "0x2", "--count", "100"}, THexCodeForm::Go, 2, 13, 0},
      {{"--as", "hex", "--start", "15"}, THexCodeForm::Hex, 15, 0, 0},
      {{"--as", "spaced-hex", "--count", "3"}, THexCodeForm::SpacedHex, 0, 3, 0},
      {{"--as", "base64", "--wrap", "8"}, THexCodeForm::Base64, 0, 15, 8},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> args = {"dump", PathOf("data.bin")};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TRunResult run = RunCli(args);
    // Start 15 points just past the last byte, which is valid as long as Count is 0.
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data()) + c.Start;
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    // This checks the range, the options and the closing newline, but takes the encoder's own text
    // as given; the literal comparison after the loop pins down the text itself.
    EXPECT_EQ(run.Out, EncodeHexCode(c.Form, bytes, c.Count, c.Wrap) + "\n") << c.Args[1];
  }
  EXPECT_EQ(RunCli({"dump", PathOf("data.bin"), "--as", "c", "--count", "2"}).Out,
            "const unsigned char data[2] = {\n    0x48, 0x65,\n};\n");
}

TEST_F(CodeTextTest, ThePythonFormIsABytesLiteral) {
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  // 600 bytes cover every byte value at least twice, so each one has to survive Python's escaping
  // rules, quotes and backslashes included.
  FDir.Write("many.bin", AllByteValues(600));
  for (const std::string file : {"data.bin", "many.bin"}) {
    const TRunResult run = RunCli({"dump", PathOf(file), "--as", "python"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    FDir.Write("literal.py", run.Out);
    // Python reads the literal on its own (no evaluation of anything else) and compares it.
    const std::string check =
        "python3 -c 'import ast,sys; v=ast.literal_eval(open(sys.argv[1]).read()); "
        "sys.exit(0 if isinstance(v, bytes) and v == open(sys.argv[2], \"rb\").read() else 1)' '" +
        PathOf("literal.py") + "' '" + PathOf(file) + "'";
    // A literal that Python cannot parse raises an exception, which also ends python3 with a
    // nonzero code.
    EXPECT_EQ(std::system(check.c_str()), 0) << run.Out;
  }
}

TEST_F(CodeTextTest, DecodeGivesBackWhatDumpWrote) {
  // Larger than one read block, so the encoder and the decoder both work in pieces.
  FDir.Write("big.bin", AllByteValues(700 * 1024 + 5));
  const std::string original = ReadWholeFile(PathOf("big.bin"));
  struct TCase {
    const char* Form;
    // Names the reader, not the writer: both hex layouts are read back by the single "hex" syntax.
    const char* Syntax;
    std::vector<std::string> Extra;
  };
  const TCase cases[] = {{"hex", "hex", {}},
                         {"spaced-hex", "hex", {}},
                         {"base64", "base64", {}},
                         {"base64", "base64", {"--wrap", "76"}}};
  for (const TCase& c : cases) {
    std::vector<std::string> args = {"dump", PathOf("big.bin"), "--as", c.Form};
    args.insert(args.end(), c.Extra.begin(), c.Extra.end());
    const TRunResult dump = RunCli(args);
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
    // Keeps the newline that dump adds at the end, so decode has to accept it.
    FDir.Write("text.txt", dump.Out);
    const TRunResult fromFile =
        RunCli({"decode", "--from", c.Syntax, PathOf("text.txt"), "-o", PathOf("out.bin")});
    ASSERT_EQ(fromFile.ExitCode, 0) << fromFile.Err;
    // EXPECT_TRUE on == keeps a failure from printing some 700 KB of binary data.
    EXPECT_TRUE(ReadWholeFile(PathOf("out.bin")) == original) << c.Form;
    // 120 is RunCli's default timeout, spelled out only to reach the StdinPath parameter after it.
    const TRunResult fromStdin = RunCli({"decode", "--from", c.Syntax}, 120, PathOf("text.txt"));
    ASSERT_EQ(fromStdin.ExitCode, 0) << fromStdin.Err;
    EXPECT_TRUE(fromStdin.Out == original) << c.Form << " from standard input";
  }
}

TEST_F(CodeTextTest, DecodeRefusesTextThatDoesNotBelongAndWritesNothing) {
  struct TCase {
    const char* Syntax;
    const char* Text;
    const char* Place;
  };
  // Columns count from 1. "0x4D, 0x5" has 9 characters, so column 10 is the end, where the second
  // digit is missing. In "TR==" the R stands for 010001, of which only the first two bits belong
  // to the byte; the rest must be zero, as in "TQ==".
  const TCase cases[] = {
      {"hex", "4D 5A\n90 0G\n", "line 2, column 5: 'G'"},
      {"hex", "0x4D, 0x5", "line 1, column 10:"},
      {"base64", "TWFu\nTW-u", "line 2, column 3: '-'"},
      {"base64", "TR==", "line 1, column 2: 'R'"},
  };
  for (const TCase& c : cases) {
    FDir.Write("bad.txt", c.Text);
    // Written anew for each case, so every refusal is tested against an existing output file.
    FDir.Write("kept.bin", "old content");
    const TRunResult run =
        RunCli({"decode", "--from", c.Syntax, PathOf("bad.txt"), "-o", PathOf("kept.bin")});
    EXPECT_EQ(run.ExitCode, 1) << c.Text;
    EXPECT_NE(run.Err.find(PathOf("bad.txt") + ": " + c.Place), std::string::npos) << run.Err;
    EXPECT_EQ(ReadWholeFile(PathOf("kept.bin")), "old content");
    const TRunResult fresh =
        RunCli({"decode", "--from", c.Syntax, PathOf("bad.txt"), "-o", PathOf("new.bin")});
    EXPECT_EQ(fresh.ExitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(PathOf("new.bin"))) << c.Text;
    const TRunResult piped = RunCli({"decode", "--from", c.Syntax}, 120, PathOf("bad.txt"));
    EXPECT_EQ(piped.ExitCode, 1);
    // The first case starts with a valid line, yet not even its bytes may come out before the
    // error is found.
    EXPECT_EQ(piped.Out, "");
    EXPECT_NE(piped.Err.find("standard input: " + std::string(c.Place)), std::string::npos) << piped.Err;
  }
}

TEST_F(CodeTextTest, UsageErrorsAreRefusedBeforeAnythingIsRead) {
  // data.bin exists, so a code of 2 cannot stem from a file that fails to open.
  const std::vector<std::vector<std::string>> cases = {
      {"dump", PathOf("data.bin"), "--as", "java"},
      {"dump", PathOf("data.bin"), "--as", "hex", "--wrap", "8"},
      {"dump", PathOf("data.bin"), "--wrap", "8"},
      {"dump", PathOf("data.bin"), "--as", "c", "--lower"},
      {"dump", PathOf("data.bin"), "--as", "c", "--bytes-per-row", "8"},
      {"dump", PathOf("data.bin"), "--as", "base64", "--wrap", "-1"},
      {"decode", PathOf("data.bin")},
      {"decode", "--from", "octal", PathOf("data.bin")},
      {"decode", "--from", "hex", PathOf("data.bin"), PathOf("data.bin")},
      {"decode", "--from", "hex", PathOf("data.bin"), "-o", ""},
  };
  for (const auto& args : cases) {
    const TRunResult run = RunCli(args);
    EXPECT_EQ(run.ExitCode, 2) << args[2] << " " << args.back() << ": " << run.Err;
    EXPECT_EQ(run.Out, "");
  }
}

}  // namespace
