// At start, the dump folders of Quillons that were killed are removed, and nothing else:
// not a running copy's, not another user's, not a link or a file that only looks like one.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "OtherUser.h"
#include "hexview/engine/DumpFolders.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder of the test's own, sticky and open to all like /tmp, so another user
// can make entries in it too.
class DumpFolders : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FTemp.Valid()); }

  std::string MakeFolder(pid_t Pid, mode_t Mode = 0700) const {
    std::string path = DumpFolderTemplate(FTemp.Path(), Pid);
    EXPECT_NE(mkdtemp(path.data()), nullptr);
    chmod(path.c_str(), Mode);
    std::ofstream(path + "/1.bin") << "dump";
    return path;
  }
  int Sweep(const std::set<pid_t>& Running) const {
    return RemoveStaleDumpFolders(FTemp.Path(), geteuid(),
                                  [&](pid_t Pid) { return Running.count(Pid) != 0; });
  }

  other_user::TSharedFolder FTemp;
};

}  // namespace

TEST_F(DumpFolders, OnlyOurOwnFoldersOfEndedProcessesGo) {
  const pid_t ended = 4000001, running = 4000002;
  const std::string stale = MakeFolder(ended), alive = MakeFolder(running);
  const std::string open = MakeFolder(ended, 0755);
  // A link with a stale folder's name, leading to a folder of ours that must stay.
  const std::string kept = FTemp.PathOf("kept");
  fs::create_directory(kept);
  std::ofstream(kept + "/x") << "x";
  const std::string link = FTemp.PathOf("quillon-dump-4000001-LINKED");
  fs::create_directory_symlink(kept, link);
  // A file with such a name, and names that are not quite ours.
  const std::string file = FTemp.PathOf("quillon-dump-4000001-AFILE1");
  std::ofstream(file) << "f";
  for (const char* other : {"quillon-dump-4000001-SHORT", "quillon-dump-x-ABCDEF", "quillon-dump-ABCDEF",
                            "quillon-dumps-4000001-ABCDEF"})
    fs::create_directory(FTemp.PathOf(other));

  EXPECT_EQ(Sweep({running}), 1);
  EXPECT_FALSE(fs::exists(fs::symlink_status(stale)));
  for (const std::string& p : {alive, open, link, file, kept + "/x"})
    EXPECT_TRUE(fs::exists(fs::symlink_status(p))) << p;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(std::distance(fs::directory_iterator(FTemp.Path()), {}), 9);
}

TEST_F(DumpFolders, AnotherUsersFolderStays) {
  const std::string why = other_user::WhyNot();
  if (!why.empty()) GTEST_SKIP() << why;
  const std::string theirs = FTemp.PathOf("quillon-dump-4000001-THEIRS");
  ASSERT_TRUE(other_user::Run({"mkdir", "-m", "0700", theirs}));
  EXPECT_EQ(Sweep({}), 0);
  EXPECT_TRUE(fs::is_directory(theirs));
}

TEST_F(DumpFolders, OurOwnProcessCountsAsRunning) {
  EXPECT_TRUE(ProcessRunning(getpid()));
  const std::string mine = MakeFolder(getpid());
  EXPECT_EQ(RemoveStaleDumpFolders(FTemp.Path(), geteuid()), 0);
  EXPECT_TRUE(fs::is_directory(mine));
}
