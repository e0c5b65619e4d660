// The nibble shift's temporary file lives in the shared temporary folder: another user must
// be able neither to read it nor to block it by taking its names ahead. The tails written
// there are read back exactly, whatever the cache and whatever a failed run left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "hexview/DocumentTestSupport.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexShiftFile.h"
#include "hexview/engine/THexShiftSource.h"

namespace fs = std::filesystem;
using TBytesOf = std::vector<uint8_t>;

namespace {

// TMPDIR pointed at a folder of the test's own for as long as it lives.
class TTempFolder {
 public:
  TTempFolder() {
    char tmpl[] = "/tmp/quillon-shift-XXXXXX";
    if (mkdtemp(tmpl) != nullptr) FPath = tmpl;
    const char* old = getenv("TMPDIR");
    FOld = old != nullptr ? old : "";
    FHadOld = old != nullptr;
    setenv("TMPDIR", FPath.c_str(), 1);
  }
  ~TTempFolder() {
    if (FHadOld)
      setenv("TMPDIR", FOld.c_str(), 1);
    else
      unsetenv("TMPDIR");
    std::error_code ec;
    fs::remove_all(FPath, ec);
  }
  const std::string& Path() const { return FPath; }
  long Entries() const { return std::distance(fs::directory_iterator(FPath), {}); }

 private:
  std::string FPath, FOld;
  bool FHadOld = false;
};

}  // namespace

TEST(ShiftFile, IsPrivateKeepsItsSuffixAndGoesAway) {
  // The file loses its name as soon as it is made, so a crash leaves nothing behind; what
  // the descriptor still reaches was made for its owner only.
  TTempFolder folder;
  std::string name;
  {
    THexShiftFile file;
    name = file.Name();
    struct stat st {};
    ASSERT_EQ(fstat(file.Descriptor(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_nlink, 0u);
    EXPECT_EQ(fs::path(name).parent_path(), fs::path(folder.Path()));
    EXPECT_EQ(fs::path(name).extension(), ".HXT");
    EXPECT_FALSE(fs::exists(name));
    EXPECT_EQ(folder.Entries(), 0);
    const uint8_t bytes[] = {1, 2, 3};
    file.WriteAt(5, bytes, 3);
    uint8_t back[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    file.ReadAt(0, back, 8);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 1, 2, 3}));
  }
  EXPECT_FALSE(fs::exists(name));
  EXPECT_EQ(folder.Entries(), 0);
}

TEST(ShiftFile, ReadingPastItsEndFails) {
  TTempFolder folder;
  THexShiftFile file;
  file.Resize(4);
  uint8_t back[5];
  try {
    file.ReadAt(0, back, 5);
    ADD_FAILURE() << "a read past the end succeeded";
  } catch (const EHexEditor& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot use temporary file " + file.Name() + ". (", 0), 0u)
        << e.what();
  }
}

TEST(ShiftFile, NamesTakenAheadDoNotBlockTheNibbleCommands) {
  // Another user takes every name a millisecond clock could give for the next 20 seconds,
  // the way such names are guessed; the shift must still find a file of its own.
  TTempFolder folder;
  const auto now = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now().time_since_epoch())
                                             .count());
  const int planted = 20000;
  for (int i = 0; i < planted; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%08X.HXT", static_cast<unsigned>(now + static_cast<uint32_t>(i)));
    const int fd = ::open((folder.Path() + "/" + name).c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  THexViewedDocument doc;
  hexview_test::Load(doc, {0x12, 0x34});
  ASSERT_TRUE(doc.InsertNibble(0, true));
  EXPECT_EQ(hexview_test::Bytes(doc), (hexview_test::TBytes{0x01, 0x23, 0x40}));
  EXPECT_EQ(folder.Entries(), planted);
}

namespace {

TBytesOf ReadAllOf(const THexShiftSource& Source) {
  TBytesOf out;
  Source.Visit(0, Source.Size(), [&](const uint8_t* P, size_t N) {
    out.insert(out.end(), P, P + N);
    return true;
  });
  return out;
}

}  // namespace

TEST(ShiftSource, RunsReadBackAcrossTheShortLastBlockOfTheOneBefore) {
  // Blocks of 3 bytes, one held: reading the first run caches its short last block, which
  // must not stand for the same block once the second run fills it.
  TTempFolder folder;
  THexShiftSource source(3, 1);
  const TBytesOf first = {1, 2, 3, 4, 5}, second = {6, 7, 8, 9};
  for (const TBytesOf* run : {&first, &second}) {
    source.Begin();
    source.Write(run->data(), run->size());
    source.Finish();
    const int64_t before = source.Size();
    EXPECT_EQ(source.Commit(), before);
    ReadAllOf(source);
  }
  EXPECT_EQ(ReadAllOf(source), (TBytesOf{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(folder.Entries(), 0);
}

TEST(ShiftSource, ARunGivenUpLeavesNothingThatShowsThroughTheNextOnesZeros) {
  TTempFolder folder;
  THexShiftSource source(4096, 2);
  const TBytesOf kept = {0xAB};
  source.Begin();
  source.Write(kept.data(), kept.size());
  source.Finish();
  source.Commit();
  // A run of non-zero bytes that fails (or is refused) before it is committed...
  const TBytesOf junk(THexShiftSource::WriteChunk + 10, 0xFF);
  source.Begin();
  source.Write(junk.data(), junk.size());
  source.Finish();
  EXPECT_EQ(source.Size(), 1);
  // ...then one whose first chunk is zeros, left as a hole.
  TBytesOf run(THexShiftSource::WriteChunk + 2, 0);
  run.back() = 7;
  source.Begin();
  source.Write(run.data(), run.size());
  source.Finish();
  EXPECT_EQ(source.Commit(), 1);
  TBytesOf want = kept;
  want.insert(want.end(), run.begin(), run.end());
  EXPECT_EQ(ReadAllOf(source), want);
}

TEST(ShiftSource, ZerosTakeNoDiskSpace) {
  // A shifted sparse file is zeros nearly everywhere: they stay holes of the temporary file.
  TTempFolder folder;
  THexShiftSource source(1 << 16, 4);
  const TBytesOf zeros(THexShiftSource::WriteChunk, 0);
  source.Begin();
  for (int i = 0; i < 64; ++i) source.Write(zeros.data(), zeros.size());
  source.Finish();
  source.Commit();
  EXPECT_EQ(source.Size(), 64 * static_cast<int64_t>(THexShiftSource::WriteChunk));
  struct stat st {};
  ASSERT_EQ(fstat(source.File().Descriptor(), &st), 0);
  EXPECT_EQ(st.st_size, source.Size());
  EXPECT_LT(static_cast<int64_t>(st.st_blocks) * 512, int64_t(1) << 20);
  uint8_t b = 1;
  source.Visit(source.Size() - 1, 1, [&](const uint8_t* P, size_t) {
    b = *P;
    return true;
  });
  EXPECT_EQ(b, 0);
}
