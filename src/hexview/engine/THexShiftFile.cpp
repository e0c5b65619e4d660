#include "hexview/engine/THexShiftFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

}  // namespace

THexShiftFile::THexShiftFile() {
  // Random letters, not a clock: another user cannot take the names ahead of us.
  std::string path = TemporaryFolder() + "XXXXXX.HXT";
  const int fd = ::mkostemps(path.data(), 4, O_CLOEXEC);
  const int error = errno;
  FName = path;
  if (fd < 0) throw EHexEditor("Cannot create temporary file " + FName + ". (" + std::strerror(error) + ")");
  FFile = ::fdopen(fd, "w+b");
  if (FFile == nullptr) {
    const int fdopenError = errno;
    ::close(fd);
    ::unlink(FName.c_str());
    throw EHexEditor("Cannot create temporary file " + FName + ". (" + std::strerror(fdopenError) + ")");
  }
  std::setvbuf(FFile, nullptr, _IOFBF, 1 << 20);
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
  if (std::fflush(FFile) != 0 || std::fseek(FFile, Offset, SEEK_SET) != 0) Fail();
  if (N > 0 && std::fread(P, 1, N, FFile) != N) Fail();
}

void THexShiftFile::Fail() {
  throw EHexEditor("Cannot use temporary file " + FName + ". (" + std::strerror(errno) + ")");
}
