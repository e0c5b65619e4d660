// Replacing a file in a folder other users share: what another user planted there is not
// followed or taken over, whatever the kernel's own protections say; and a name that no
// longer stands for the file the caller loaded is not written over silently.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "OtherUser.h"
#include "hexview/engine/AtomicFileWriter.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/SharedFolderPolicy.h"
#include "hexview/engine/THexDocument.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& P) {
  std::ifstream f(P, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void Write(const std::string& P, const std::string& Text) {
  std::ofstream(P, std::ios::binary) << Text;
}

// Writes "new" to Name; answers the error's text, empty when it was written.
std::string Save(const std::string& Name, const TAtomicWriteOptions& Options = {}) {
  try {
    WriteStreamAtomically(
        Name, [](std::ostream& Out) { Out << "new"; }, Options);
  } catch (const EHexEditor& e) {
    return e.what();
  }
  return {};
}

struct stat Info(mode_t Mode, uid_t Owner) {
  struct stat st {};
  st.st_mode = Mode;
  st.st_uid = Owner;
  return st;
}

}  // namespace

TEST(SharedFolderRules, WhoseLinksAreFollowedAndWhoseFilesReplaced) {
  const uid_t me = 1000, folderOwner = 0, stranger = 65534;
  const struct {
    const char* Name;
    mode_t Folder;
    uid_t EntryOwner;
    mode_t Entry;
    bool Follow, Replace;
  } cases[] = {
      {"sticky, world-writable: a stranger's link and file", S_IFDIR | 01777, stranger, S_IFREG | 0666, false,
       false},
      {"sticky, world-writable: my own", S_IFDIR | 01777, me, S_IFREG | 0600, true, true},
      {"sticky, world-writable: the folder owner's", S_IFDIR | 01777, folderOwner, S_IFREG | 0644, true,
       true},
      {"sticky, world-writable: a stranger's fifo is no regular file", S_IFDIR | 01777, stranger,
       S_IFIFO | 0666, false, true},
      {"world-writable without the sticky bit", S_IFDIR | 0777, stranger, S_IFREG | 0666, true, true},
      {"sticky, writable by its group only", S_IFDIR | 01775, stranger, S_IFREG | 0666, true, true},
      {"a private folder", S_IFDIR | 0700, stranger, S_IFREG | 0666, true, true},
  };
  for (const auto& c : cases) {
    const struct stat folder = Info(c.Folder, folderOwner);
    EXPECT_EQ(SharedFolder::MayFollowLink(folder, Info(S_IFLNK | 0777, c.EntryOwner), me), c.Follow)
        << c.Name;
    EXPECT_EQ(SharedFolder::MayReplace(folder, Info(c.Entry, c.EntryOwner), me), c.Replace) << c.Name;
  }
}

TEST(SharedFolderRules, ResolvesEveryPartOfThePath) {
  char tmpl[] = "/tmp/quillon-resolve-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  fs::create_directory(dir + "/real");
  fs::create_directory_symlink("real", dir + "/dirlink");
  fs::create_symlink("../real/file", dir + "/real/up");
  fs::create_symlink("loop", dir + "/loop");
  const struct {
    std::string Given, Folder, Name;
  } cases[] = {
      {dir + "/dirlink/up", dir + "/real", "file"},
      {dir + "/./real/../dirlink//x", dir + "/real", "x"},
      {dir + "/real/missing", dir + "/real", "missing"},
  };
  for (const auto& c : cases) {
    const SharedFolder::TLanding l = SharedFolder::Resolve(c.Given, ::geteuid());
    EXPECT_EQ(l.Folder, c.Folder) << c.Given;
    EXPECT_EQ(l.Name, c.Name) << c.Given;
  }
  EXPECT_THROW(SharedFolder::Resolve(dir + "/loop", ::geteuid()), EHexEditor);
  EXPECT_THROW(SharedFolder::Resolve("/", ::geteuid()), EHexEditor);
  fs::remove_all(dir);
}

class SharedFolderWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = other_user::WhyNot();
    if (!why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(FShared.Valid());
    char tmpl[] = "/tmp/quillon-victim-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    FOutside = tmpl;
    FVictim = FOutside + "/victim.conf";
    Write(FVictim, "secret");
  }
  void TearDown() override {
    std::error_code ec;
    if (!FOutside.empty()) fs::remove_all(FOutside, ec);
  }
  std::string In(const std::string& Name) const { return FShared.PathOf(Name); }

  other_user::TSharedFolder FShared;
  std::string FOutside, FVictim;
};

TEST_F(SharedFolderWriter, AnotherUsersLinksAndFilesAreRefused) {
  const std::string victim = FVictim, outside = FOutside;
  const struct {
    const char* Name;
    std::function<void()> Plant;
    std::string Target;
    const char* Reason;
  } cases[] = {
      {"a link to a file elsewhere",
       [&] {
         ASSERT_TRUE(other_user::Run({"ln", "-s", victim, In("link.bin")}));
       },
       In("link.bin"), "is a link another user made"},
      {"a link to a folder elsewhere, written through",
       [&] {
         ASSERT_TRUE(other_user::Run({"ln", "-s", outside, In("dir")}));
       },
       In("dir/victim.conf"), "is a link another user made"},
      {"a link to a file not there yet",
       [&] {
         ASSERT_TRUE(other_user::Run({"ln", "-s", outside + "/new.conf", In("new.bin")}));
       },
       In("new.bin"), "is a link another user made"},
      {"a file open to everyone",
       [&] {
         ASSERT_TRUE(other_user::Run({"touch", In("dump.bin")}));
         ASSERT_TRUE(other_user::Run({"chmod", "0666", In("dump.bin")}));
       },
       In("dump.bin"), "belongs to another user"},
  };
  for (const auto& c : cases) {
    c.Plant();
    const std::string error = Save(c.Target);
    EXPECT_NE(error.find("Cannot save " + c.Target + ". ("), std::string::npos) << c.Name << ": " << error;
    EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Name << ": " << error;
    EXPECT_EQ(Read(FVictim), "secret") << c.Name;
    EXPECT_FALSE(fs::exists(FOutside + "/new.conf")) << c.Name;
  }
  EXPECT_EQ(other_user::OwnerOf(In("dump.bin")), other_user::Uid());
  EXPECT_EQ(Read(In("dump.bin")), "");
  EXPECT_TRUE(fs::is_symlink(In("link.bin")));
  // Nothing of ours is left in the shared folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(FShared.Path()), {}), 4);
}

TEST_F(SharedFolderWriter, OurOwnAndTheFolderOwnersAreFollowedAndReplaced) {
  // Ours, in a shared folder we own.
  fs::create_symlink(FVictim, In("mine.bin"));
  EXPECT_EQ(Save(In("mine.bin")), "");
  EXPECT_EQ(Read(FVictim), "new");
  Write(In("own.bin"), "old");
  EXPECT_EQ(Save(In("own.bin")), "");
  EXPECT_EQ(Read(In("own.bin")), "new");

  // The folder owner's, in a shared folder another user owns: that user could replace
  // them anyway, so following and replacing gives nothing away.
  const std::string theirs = In("theirs");
  ASSERT_TRUE(other_user::Run({"mkdir", "-m", "1777", theirs}));
  Write(FVictim, "secret");
  ASSERT_TRUE(other_user::Run({"ln", "-s", FVictim, theirs + "/link.bin"}));
  ASSERT_TRUE(other_user::Run({"touch", theirs + "/file.bin"}));
  EXPECT_EQ(Save(theirs + "/link.bin"), "");
  EXPECT_EQ(Read(FVictim), "new");
  EXPECT_EQ(Save(theirs + "/file.bin"), "");
  EXPECT_EQ(Read(theirs + "/file.bin"), "new");
  EXPECT_EQ(other_user::OwnerOf(theirs + "/file.bin"), other_user::Uid());
}

// The name's identity, which needs no second user.
class ExpectedFileWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/quillon-identity-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    FDir = tmpl;
  }
  void TearDown() override { fs::remove_all(FDir); }
  std::string Path(const std::string& Name) const { return FDir + "/" + Name; }
  int Entries() const { return static_cast<int>(std::distance(fs::directory_iterator(FDir), {})); }

  std::string FDir;
};

TEST_F(ExpectedFileWriter, ANameThatNoLongerStandsForTheLoadedFileIsNotWrittenOver) {
  Write(Path("doc.bin"), "loaded");
  TAtomicWriteOptions options;
  options.ExpectedFile = FileIdentityOf(Path("doc.bin"));
  ASSERT_TRUE(options.ExpectedFile);

  // The same file: written, and the answer names the file now at the name.
  const TFileIdentity written = WriteStreamAtomically(
      Path("doc.bin"), [](std::ostream& Out) { Out << "v2"; }, options);
  EXPECT_EQ(Read(Path("doc.bin")), "v2");
  EXPECT_EQ(FileIdentityOf(Path("doc.bin")), written);

  // Another file put at the name since: refused with the error a window can ask about.
  options.ExpectedFile = written;
  Write(Path("other"), "planted");
  ASSERT_EQ(std::rename(Path("other").c_str(), Path("doc.bin").c_str()), 0);
  EXPECT_THROW(WriteStreamAtomically(
                   Path("doc.bin"), [](std::ostream& Out) { Out << "v3"; }, options),
               EFileReplaced);
  EXPECT_EQ(Read(Path("doc.bin")), "planted");

  // Gone meanwhile: nothing is lost by writing it anew.
  fs::remove(Path("doc.bin"));
  EXPECT_EQ(Save(Path("doc.bin"), options), "");
  EXPECT_EQ(Read(Path("doc.bin")), "new");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(ExpectedFileWriter, AFileSwappedWhileTheContentIsWrittenStopsTheSave) {
  Write(Path("doc.bin"), "old");
  bool backupRan = false;
  TAtomicWriteOptions options;
  options.BeforeReplace = [&] { backupRan = true; };
  const std::string doc = Path("doc.bin"), other = Path("other");
  EXPECT_THROW(WriteStreamAtomically(
                   doc,
                   [&](std::ostream& Out) {
                     Out << "new";
                     Write(other, "swapped in");
                     ASSERT_EQ(std::rename(other.c_str(), doc.c_str()), 0);
                   },
                   options),
               EFileReplaced);
  EXPECT_FALSE(backupRan);
  EXPECT_EQ(Read(doc), "swapped in");
  EXPECT_EQ(Entries(), 1);
}

TEST_F(SharedFolderWriter, SaveRefusesAFileSwappedForALinkAfterLoading) {
  // In a shared folder nobody owns, nobody's file is opened by us; nobody then puts a link
  // to our private file at its name. Nobody owns the folder, so the link itself may be
  // followed, but it no longer leads to the file we loaded.
  const std::string theirs = In("theirs"), doc = theirs + "/doc.bin";
  ASSERT_TRUE(other_user::Run({"mkdir", "-m", "1777", theirs}));
  ASSERT_TRUE(other_user::Run({"truncate", "-s", "4", doc}));
  THexDocument document;
  document.LoadFromFile(doc);
  const uint8_t x = 'X';
  document.WriteBuffer(&x, 0, 1);
  // Nobody keeps the old file under another name, so the new ones cannot take its inode.
  ASSERT_TRUE(other_user::Run({"ln", doc, theirs + "/kept"}));
  ASSERT_TRUE(other_user::Run({"ln", "-sfn", FVictim, doc}));
  EXPECT_THROW(document.SaveToFile(doc), EFileReplaced);
  EXPECT_EQ(Read(FVictim), "secret");
  EXPECT_FALSE(fs::exists(fs::symlink_status(doc + ".bak")));
  EXPECT_TRUE(document.Modified());

  // Another file of the folder's owner at the name: refused the same way until the user
  // decides to write over whatever is there now.
  ASSERT_TRUE(other_user::Run({"rm", doc}));
  ASSERT_TRUE(other_user::Run({"truncate", "-s", "2", doc}));
  EXPECT_THROW(document.SaveToFile(doc), EFileReplaced);
  EXPECT_EQ(fs::file_size(doc), 2u);
  document.SetFileIdentity(std::nullopt);
  document.SaveToFile(doc);
  EXPECT_EQ(Read(doc), std::string("X\0\0\0", 4));
  EXPECT_EQ(document.FileIdentity(), FileIdentityOf(doc));
  EXPECT_FALSE(document.Modified());
}
