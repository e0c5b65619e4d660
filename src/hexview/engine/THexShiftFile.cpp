/*
 * Keeps one buffered temporary file open for the life of the object. The constructor either leaves
 * FFile open or throws, so the other methods use it unchecked. Data goes in with Write, is pushed
 * out by Flush and comes back by offset with ReadAt; a failed or short transfer ends in Fail,
 * which throws.
 */
#include "hexview/engine/THexShiftFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "hexview/engine/EHexEditor.h"

namespace {

std::string TemporaryFolder() {
  std::error_code ec;
  std::string dir = std::filesystem::temp_directory_path(ec).string();
  if (ec || dir.empty()) dir = "/tmp";
  while (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir + '/';
}

// Wraps after about 49.7 days, which is harmless for a starting number.
uint32_t TickCount() {
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace

THexShiftFile::THexShiftFile() {
  const std::string dir = TemporaryFolder();
  uint32_t ticks = TickCount();
  // O_EXCL refuses an existing name; the next number is then tried. Other errors end the loop.
  for (int attempt = 0; attempt < 1000; ++attempt, ++ticks) {
    char name[16];
    std::snprintf(name, sizeof name, "%08X.HXT", static_cast<unsigned>(ticks));
    FName = dir + name;
    const int fd = ::open(FName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      FFile = ::fdopen(fd, "w+b");
      // The destructor does not run when a constructor throws, so the file is removed here.
      if (FFile == nullptr) {
        ::close(fd);
        ::unlink(FName.c_str());
        break;
      }
      // The buffer must be set before the first transfer on the stream.
      std::setvbuf(FFile, nullptr, _IOFBF, 1 << 20);
      return;
    }
    if (errno != EEXIST) break;
  }
  throw EHexEditor("Cannot create temporary file " + FName + ". (" + std::strerror(errno) + ")");
}

THexShiftFile::~THexShiftFile() {
  if (FFile != nullptr) std::fclose(FFile);
  ::unlink(FName.c_str());
}

void THexShiftFile::Write(const uint8_t* P, size_t N) {
  if (std::fwrite(P, 1, N, FFile) != N) Fail();
}

void THexShiftFile::Flush() {
  if (std::fflush(FFile) != 0) Fail();
}

void THexShiftFile::ReadAt(long Offset, uint8_t* P, size_t N) {
  // A stream needs a flush or seek between writing and reading.
  if (std::fflush(FFile) != 0 || std::fseek(FFile, Offset, SEEK_SET) != 0) Fail();
  if (N > 0 && std::fread(P, 1, N, FFile) != N) Fail();
}

void THexShiftFile::Fail() {
  throw EHexEditor("Cannot use temporary file " + FName + ". (" + std::strerror(errno) + ")");
}
