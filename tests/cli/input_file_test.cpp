// The commands' input file refuses to go on when another program changes the file under
// it, so no command prints a mixture of two versions.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/TInputFile.h"

namespace {

// Returns the path of a new file of Size letters "a". The checks are EXPECT because the ASSERT
// macros return without a value and so can't be used in a function that returns a string.
std::string MakeFile(const std::string& Name, size_t Size) {
  const std::string path = ::testing::TempDir() + Name;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  EXPECT_GE(fd, 0);
  const std::string bytes(Size, 'a');
  EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
  return path;
}

// Another program's writes, made through a descriptor of its own.
void OtherProgram(const std::string& Path, const std::function<void(int)>& Change) {
  const int fd = ::open(Path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  Change(fd);
  ::close(fd);
}

// One way of changing the file between two reads, and whether the second read must then fail.
struct TChangeCase {
  const char* Name;
  std::function<void(int)> Change;  // empty: nobody touches the file
  bool Refused;
};

TEST(InputFileTest, AChangeByAnotherProgramStopsTheNextRead) {
  // UTIME_OMIT leaves the access time alone; the second entry sets the modification time. Setting
  // it outright makes it differ even if the clock is too coarse to tell the creation from the
  // rewrite.
  const timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
  const std::vector<TChangeCase> cases = {
      {"untouched", {}, false},
      {"grown", [](int fd) { ASSERT_EQ(::pwrite(fd, "zz", 2, 8192), 2); }, true},
      {"truncated past the part read", [](int fd) { ASSERT_EQ(::ftruncate(fd, 6000), 0); }, true},
      {"rewritten in place, same size",
       [&](int fd) {
         // Byte 100 lies in the half already read, so the bytes of the next read are the same as
         // before and the size is still 8192.
         ASSERT_EQ(::pwrite(fd, "b", 1, 100), 1);
         ASSERT_EQ(::futimens(fd, later), 0);
       },
       true},
  };
  for (const TChangeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = MakeFile("input_file_change.bin", 8192);
    // Opened before the change and kept open across it.
    const TInputFile file(path);
    std::vector<char> buffer(4096);
    file.ReadExactly(buffer.data(), 4096, 0);
    if (c.Change) OtherProgram(path, c.Change);
    if (c.Refused) {
      try {
        // Bytes 4096 to 5095 still exist after the cut to 6000, so the refusal can't come merely
        // from reaching the end of the file.
        file.ReadExactly(buffer.data(), 1000, 4096);
        ADD_FAILURE() << "the changed file was read on";
      } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("changed"), std::string::npos) << e.what();
      }
    } else {
      // Without a change the second half must read through to the last byte.
      EXPECT_NO_THROW(file.ReadExactly(buffer.data(), 4096, 4096));
    }
    std::remove(path.c_str());
  }
}

}  // namespace
