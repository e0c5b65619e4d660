// Where the report may go: beside the program only in a folder that is the user's own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "OtherUser.h"
#include "faultline/engine/ReportFolder.h"

namespace fs = std::filesystem;

namespace {

class ReportFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char home[] = "/tmp/faultline-home-XXXXXX";
    ASSERT_NE(mkdtemp(home), nullptr);
    FHome = home;
    chmod(home, 0755);
    char outside[] = "/tmp/faultline-elsewhere-XXXXXX";
    ASSERT_NE(mkdtemp(outside), nullptr);
    FOutside = outside;
  }
  void TearDown() override {
    fs::remove_all(FHome + "x");
    fs::remove_all(FHome);
    fs::remove_all(FOutside);
  }
  std::string Folder(const std::string& Name, mode_t Mode) const {
    const std::string path = FHome + "/" + Name;
    fs::create_directories(path);
    chmod(path.c_str(), Mode);
    return path;
  }

  std::string FHome, FOutside;
};

}  // namespace

TEST_F(ReportFolder, OnlyTheUsersOwnFolderInsideTheHomeFolder) {
  const uid_t me = geteuid();
  fs::create_directory(FHome + "x");
  const struct {
    std::string Name, Folder;
    bool Beside;
  } cases[] = {
      {"a folder of the user's in the home folder", Folder("bin", 0755), true},
      {"the home folder itself", FHome, true},
      {"reached through dots", FHome + "/bin/../bin/", true},
      {"writable by the group", Folder("shared", 0775), false},
      {"writable by everyone", Folder("open", 0777), false},
      {"a system folder owned by the user", "/usr/bin", false},
      {"a folder of the user's outside the home folder", FOutside, false},
      {"a name that only starts like the home folder", FHome + "x", false},
      {"a folder that does not exist", FHome + "/missing", false},
  };
  for (const auto& c : cases) {
    // For root, /usr/bin is the user's own; it is outside the home folder all the same.
    EXPECT_EQ(ReportBesideProgram(c.Folder, FHome, me), c.Beside) << c.Name;
  }
  EXPECT_FALSE(ReportBesideProgram(FHome + "/bin", "", me));
  EXPECT_FALSE(ReportBesideProgram("/usr/bin", "/", me)) << "a home folder of / holds everything";
}

TEST_F(ReportFolder, AnotherUsersFolderInTheHomeFolderIsNotUsed) {
  const std::string why = other_user::WhyNot();
  if (!why.empty()) GTEST_SKIP() << why;
  // Only root can put another user's folder into a home folder: made here and handed over.
  const std::string theirs = Folder("theirs", 0755);
  ASSERT_EQ(chown(theirs.c_str(), other_user::Uid(), static_cast<gid_t>(-1)), 0);
  EXPECT_FALSE(ReportBesideProgram(theirs, FHome, geteuid()));
}
