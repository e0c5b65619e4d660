// The shared whole-file writer: new files take the mode asked for, a failure anywhere
// leaves the old file and no temporary file behind, and the stream form reports the
// system's reason for a write the stream could only mark as bad.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "hexview/DocumentTestSupport.h"
#include "hexview/engine/AtomicFileWriter.h"
#include "hexview/engine/EHexEditor.h"

namespace fs = std::filesystem;

namespace {

// Each test works in a fresh directory of its own, so Entries() counts exactly what the writer
// left there, stray temporary files included.
class AtomicFileWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the six X characters in place, so this must be a writable array.
    char tmpl[] = "/tmp/quillon-atomic-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    FDir = tmpl;
  }
  void TearDown() override {
    // The error_code form keeps a failed cleanup from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(FDir, ec);
  }
  std::string Path(const std::string& Name) const { return (FDir / Name).string(); }
  // A file that cannot be opened reads as an empty string, so a lost file fails the comparison
  // with "old".
  static std::string Read(const std::string& P) {
    std::ifstream f(P, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  static void Write(const std::string& P, const std::string& Text) {
    std::ofstream(P, std::ios::binary) << Text;
  }
  int Entries() const { return static_cast<int>(std::distance(fs::directory_iterator(FDir), {})); }

  fs::path FDir;
};

// The mask drops the file type bits; a failed stat gives 0, which matches none of the expected
// modes.
mode_t ModeOf(const std::string& P) {
  struct stat st {};
  return ::stat(P.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

TEST_F(AtomicFileWriter, NewFileTakesTheModeAskedForLessTheUmask) {
  // The umask belongs to the whole process, so it is put back before the checks. 0666 less 027 is
  // 0640, while 0600 has no bits that 027 removes.
  const mode_t old = ::umask(027);
  TAtomicWriteOptions options;
  options.NewFileMode = 0666;
  WriteStreamAtomically(
      Path("a"), [](std::ostream& Out) { Out << "hello"; }, options);
  options.NewFileMode = 0600;
  WriteStreamAtomically(
      Path("b"), [](std::ostream& Out) { Out << "x"; }, options);
  ::umask(old);
  EXPECT_EQ(Read(Path("a")), "hello");
  EXPECT_EQ(ModeOf(Path("a")), 0640u);
  EXPECT_EQ(ModeOf(Path("b")), 0600u);
  EXPECT_EQ(Entries(), 2);
}

TEST_F(AtomicFileWriter, FailuresLeaveTheOldFileAndNoTemporaryFile) {
  const struct {
    const char* Name;
    std::function<void(std::ostream&)> Produce;
    std::function<void()> BeforeReplace;
  } cases[] = {
      {"producer throws",
       [](std::ostream& Out) {
         // Part of the new content is already written when the exception comes.
         Out << "new";
         throw std::runtime_error("source failed");
       },
       {}},
      {"backup step refuses", [](std::ostream& Out) { Out << "new"; },
       [] { throw EHexEditor("Cannot create backup"); }},
  };
  for (const auto& c : cases) {
    Write(Path("f"), "old");
    TAtomicWriteOptions options;
    options.BeforeReplace = c.BeforeReplace;
    EXPECT_ANY_THROW(WriteStreamAtomically(Path("f"), c.Produce, options)) << c.Name;
    EXPECT_EQ(Read(Path("f")), "old") << c.Name;
    EXPECT_EQ(Entries(), 1) << c.Name;
  }
}

TEST_F(AtomicFileWriter, StreamWriteThatFailsReportsTheSystemsReason) {
  // A child may write at most 4 KiB per file: the 64 KiB of the stream cannot all go out.
  Write(Path("f"), "old");
  const std::string target = Path("f");
  const int code = hexview_test::ExitCodeOfChild([&] {
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG, whose text
    // the message must carry.
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &lim);
    try {
      WriteStreamAtomically(target, [](std::ostream& Out) { Out << std::string(1 << 16, 'z'); });
    } catch (const EHexEditor& e) {
      // _exit ends the child at once, so it does not go on to run the parent's remaining tests.
      _exit(std::string(e.what()) == "Cannot save " + target + ". (File too large)" ? 0 : 3);
    }
    _exit(2);
  });
  EXPECT_EQ(code, 0) << "2: no error, 3: another message";
  EXPECT_EQ(Read(Path("f")), "old");
  EXPECT_EQ(Entries(), 1);
}

// What the system's copy asks the kernel for: only runs whose blocks can line up with the new
// file's, and of those first the part up to the next block edge, so the rest can share blocks.
TEST(KernelCopyRequest, AsksOnlyWhereBlocksCanBeSharedAndFirstUpToTheBlockEdge) {
  constexpr int64_t GiB = int64_t(1) << 30;
  const struct {
    const char* Name;
    int64_t In, Out, Count, Expected;
  } cases[] = {
      {"both on a block edge", 0, 0, 10000, 10000},
      {"both on other block edges", 8192, 4096, 10000, 10000},
      {"same place within the block: up to the edge", 100, 100, 10000, 3996},
      {"same place, fewer bytes than to the edge", 100, 4196, 50, 50},
      {"same place, the new file further on", 1, 4097, 5000, 4095},
      {"one byte short of the edge", 4095, 8191, 7, 1},
      {"one byte apart", 0, 1, 10000, 0},
      {"one byte apart the other way", 1, 0, 10000, 0},
      {"half a block apart", 2048, 0, 10000, 0},
      {"past 4 GiB, same place", 5 * GiB + 7, 7, GiB, 4089},
      {"past 4 GiB, apart", 5 * GiB + 7, 8, GiB, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(KernelCopyRequest(c.In, c.Out, c.Count, 4096), c.Expected) << c.Name;
}
