// quillon-cli -o in a folder all users share, run as root with "nobody" as the other user:
// a link nobody planted does not lead the output elsewhere, and a file nobody made first
// does not receive a memory dump under nobody's ownership and open mode.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "OtherUser.h"
#include "cli/CliRunner.h"

namespace fs = std::filesystem;
using clitest::ReadWholeFile;
using clitest::RunCli;
using clitest::TTempDir;

namespace {

class OutputRules : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = other_user::WhyNot();
    if (!why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(FShared.Valid());
    // A memory dump whose bytes stand for a secret; the sysfs root has no tables.
    FPrivate.Write("mem", std::string(32, 'S'));
    fs::create_directory(FPrivate.PathOf("sys"));
    FPrivate.Write("victim.conf", "victim");
  }
  clitest::TRunResult Dump(const std::string& Out) const {
    return RunCli(
        {"memory", "0:32", "--mem", FPrivate.PathOf("mem"), "--sysfs", FPrivate.PathOf("sys"), "-o", Out});
  }

  other_user::TSharedFolder FShared;
  TTempDir FPrivate;
};

}  // namespace

TEST_F(OutputRules, WhatAnotherUserPlantedInASharedFolderIsRefused) {
  const std::string link = FShared.PathOf("link.bin"), file = FShared.PathOf("dump.bin");
  ASSERT_TRUE(other_user::Run({"ln", "-s", FPrivate.PathOf("victim.conf"), link}));
  ASSERT_TRUE(other_user::Run({"touch", file}));
  ASSERT_TRUE(other_user::Run({"chmod", "0666", file}));
  const struct {
    std::string Target, Reason;
  } cases[] = {
      {link, "is a link another user made"},
      {file, "belongs to another user"},
  };
  for (const auto& c : cases) {
    const clitest::TRunResult r = Dump(c.Target);
    EXPECT_EQ(r.ExitCode, 1) << c.Target;
    EXPECT_NE(r.Err.find("Cannot save " + c.Target + ". ("), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << r.Err;
  }
  EXPECT_EQ(ReadWholeFile(FPrivate.PathOf("victim.conf")), "victim");
  EXPECT_EQ(ReadWholeFile(file), "");
  EXPECT_EQ(other_user::OwnerOf(file), other_user::Uid());

  // Our own new file there is made private, as everywhere.
  const std::string fresh = FShared.PathOf("fresh.bin");
  const clitest::TRunResult r = Dump(fresh);
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(ReadWholeFile(fresh), std::string(32, 'S'));
  struct stat st {};
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_mode & 077, 0u);
}
