// quillon --print run as a user would from the shell: no display, no running copy, a PDF
// file read back with pdftotext.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "glimmer/RunProgram.h"
#include "glimmer/TTempDir.h"

namespace {

namespace fs = std::filesystem;

class PrintCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    if (system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    // Row r of 16 bytes is the letter 'A' + r % 26 sixteen times.
    std::string bytes(4096, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('A' + (i / 16) % 26);
    FDir.Write("data file.bin", bytes);
  }
  TProgramResult Quillon(const std::vector<std::string>& Args) {
    std::vector<std::string> argv = {QUILLON_PROGRAM};
    argv.insert(argv.end(), Args.begin(), Args.end());
    TRunOptions options;
    // No display at all, and settings of its own.
    options.FEnvironment["DISPLAY"] = std::nullopt;
    options.FEnvironment["WAYLAND_DISPLAY"] = std::nullopt;
    options.FEnvironment["QT_QPA_PLATFORM"] = std::nullopt;
    options.FEnvironment["HOME"] = Path("home");
    options.FEnvironment["XDG_CONFIG_HOME"] = Path("home/.config");
    options.FEnvironment["XDG_RUNTIME_DIR"] = Path("run");
    options.FEnvironment["QUILLON_LANGUAGE"] = "en";
    return RunProgram(argv, options);
  }
  std::string Path(const std::string& Name) const { return (FDir.Path() / Name).string(); }
  static std::string Text(const std::string& Pdf) {
    const TProgramResult r = RunProgram({"/usr/bin/pdftotext", "-layout", Pdf, "-"});
    return r.FStatus == 0 ? r.FOut : std::string();
  }

  TTempDir FDir;
};

TEST_F(PrintCommandTest, PrintsTheFileWithoutADisplay) {
  const TProgramResult r =
      Quillon({"--print", Path("all.pdf"), "--header", "HEADLINE %f|%p/%P|", Path("data file.bin")});
  ASSERT_EQ(r.FStatus, 0) << r.FErr;
  EXPECT_EQ(r.FOut, "");
  const std::string text = Text(Path("all.pdf"));
  EXPECT_NE(text.find("0x000 4141 4141 4141 4141 4141 4141 4141 4141   AAAAAAAAAAAAAAAA"), std::string::npos)
      << text;
  EXPECT_NE(text.find("0xFF0 5656 5656"), std::string::npos) << text;  // the last row
  EXPECT_NE(text.find("HEADLINE data file.bin"), std::string::npos) << text;
  EXPECT_NE(text.find("1/"), std::string::npos) << text;
}

TEST_F(PrintCommandTest, PrintsOnlyThePagesAskedFor) {
  ASSERT_EQ(Quillon({"--print", Path("all.pdf"), Path("data file.bin")}).FStatus, 0);
  const TProgramResult r =
      Quillon({"--print", Path("two.pdf"), "--pages", "2", "--footer", "|FOOTNOTE", Path("data file.bin")});
  ASSERT_EQ(r.FStatus, 0) << r.FErr;
  const std::string text = Text(Path("two.pdf"));
  EXPECT_EQ(text.find("0x000 "), std::string::npos) << text;  // page 1 is not there
  EXPECT_NE(text.find("4B4B 4B4B"), std::string::npos) << text;
  EXPECT_NE(text.find("FOOTNOTE"), std::string::npos) << text;
  EXPECT_LT(fs::file_size(Path("two.pdf")), fs::file_size(Path("all.pdf")));
}

TEST_F(PrintCommandTest, FailuresAreReportedWithTheirStatus) {
  const struct {
    std::vector<std::string> Args;
    int Status;
    std::string Error;
  } cases[] = {
      {{"--print"}, 2, "--print needs the PDF file to write"},
      {{"--print", Path("x.pdf"), "--pages", "9-1", Path("data file.bin")}, 2, "--pages takes"},
      {{"--print", Path("x.pdf"), Path("missing.bin")}, 1, "missing.bin"},
      {{"--print", Path("x.pdf"), "--pages", "99", Path("data file.bin")}, 1, "the document has"},
      // The PDF over the file printed would destroy it: refused, and the file stays.
      {{"--print", Path("data file.bin"), Path("data file.bin")}, 1, "would replace the file printed"},
  };
  for (const auto& c : cases) {
    const TProgramResult r = Quillon(c.Args);
    EXPECT_EQ(r.FStatus, c.Status) << r.FErr;
    EXPECT_NE(r.FErr.find(c.Error), std::string::npos) << r.FErr;
  }
  EXPECT_EQ(fs::file_size(Path("data file.bin")), 4096u);
}

// A whole document of millions of pages is not printed on a whim: without --pages the job
// is refused with its length, and with pages named it prints them.
TEST_F(PrintCommandTest, AWholeDocumentOfManyPagesNeedsItsPagesNamed) {
  { std::ofstream(Path("large.bin"), std::ios::binary).put('\0'); }
  fs::resize_file(Path("large.bin"), std::uintmax_t{6} << 30);  // sparse: no disk is taken
  const TProgramResult refused = Quillon({"--print", Path("large.pdf"), Path("large.bin")});
  EXPECT_EQ(refused.FStatus, 1) << refused.FErr;
  EXPECT_NE(refused.FErr.find("large.bin would print "), std::string::npos) << refused.FErr;
  EXPECT_NE(refused.FErr.find(" pages, more than 10000; name the pages to print with --pages"),
            std::string::npos)
      << refused.FErr;
  EXPECT_FALSE(fs::exists(Path("large.pdf")));
  const TProgramResult named = Quillon({"--print", Path("large.pdf"), "--pages", "2-3", Path("large.bin")});
  ASSERT_EQ(named.FStatus, 0) << named.FErr;
  EXPECT_NE(Text(Path("large.pdf")).find("0000 0000 0000 0000"), std::string::npos);
  // A document of a few pages still needs none.
  EXPECT_EQ(Quillon({"--print", Path("small.pdf"), Path("data file.bin")}).FStatus, 0);
}

}  // namespace
