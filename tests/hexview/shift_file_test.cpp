// The nibble shift's temporary file lives in the shared temporary folder: another user must
// be able neither to read it nor to block it by taking its names ahead.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "hexview/DocumentTestSupport.h"
#include "hexview/engine/THexDocument.h"
#include "hexview/engine/THexShiftFile.h"

namespace fs = std::filesystem;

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
  TTempFolder folder;
  std::string name;
  {
    THexShiftFile file;
    name = file.Name();
    struct stat st {};
    ASSERT_EQ(stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(fs::path(name).parent_path(), fs::path(folder.Path()));
    EXPECT_EQ(fs::path(name).extension(), ".HXT");
  }
  EXPECT_FALSE(fs::exists(name));
  EXPECT_EQ(folder.Entries(), 0);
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
  THexDocument doc;
  hexview_test::Load(doc, {0x12, 0x34});
  ASSERT_TRUE(doc.InsertNibble(0, true));
  EXPECT_EQ(hexview_test::Bytes(doc), (hexview_test::TBytes{0x01, 0x23, 0x40}));
  EXPECT_EQ(folder.Entries(), planted);
}
