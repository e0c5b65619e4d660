/*
 * Wraps one unlinked descriptor in transfers that either finish completely or throw. Each call
 * passes its own offset, so reads and writes share no file position.
 */
#include "hexview/engine/THexShiftFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "hexview/engine/EHexEditor.h"

namespace {

// Exactly one slash ends the result: "/var/tmp//" gives "/var/tmp/", and "/" stays "/".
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
  // The 4 is the length of ".HXT", which stays as it is while the six X are replaced within path
  // itself.
  FFd = ::mkostemps(path.data(), 4, O_CLOEXEC);
  // Kept at once, as the string work below may change errno.
  const int error = errno;
  FName = path;
  if (FFd < 0) throw EHexEditor("Cannot create temporary file " + FName + ". (" + std::strerror(error) + ")");
  // Nobody but this descriptor needs the name: without it a crash leaves nothing behind.
  if (::unlink(FName.c_str()) != 0) {
    // Saved before close can overwrite it. The descriptor is closed by hand because a constructor
    // that throws never reaches its destructor.
    const int unlinkError = errno;
    ::close(FFd);
    throw EHexEditor("Cannot create temporary file " + FName + ". (" + std::strerror(unlinkError) + ")");
  }
}

THexShiftFile::~THexShiftFile() {
  ::close(FFd);
}

void THexShiftFile::WriteAt(int64_t Offset, const uint8_t* P, size_t N) {
  for (size_t done = 0; done < N;) {
    const ssize_t put =
        ::pwrite(FFd, P + done, N - done, static_cast<off_t>(Offset + static_cast<int64_t>(done)));
    if (put < 0 && errno == EINTR) continue;
    // A result of 0 sets no errno and would loop forever, so it is reported as a full disk.
    if (put <= 0) Fail(put < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(put);
  }
}

void THexShiftFile::ReadAt(int64_t Offset, uint8_t* P, size_t N) const {
  for (size_t done = 0; done < N;) {
    const ssize_t got =
        ::pread(FFd, P + done, N - done, static_cast<off_t>(Offset + static_cast<int64_t>(done)));
    if (got < 0 && errno == EINTR) continue;
    // Here 0 means the file ended before N bytes were read.
    if (got <= 0) Fail(got < 0 ? errno : EIO);
    done += static_cast<size_t>(got);
  }
}

void THexShiftFile::Resize(int64_t Size) {
  while (::ftruncate(FFd, static_cast<off_t>(Size)) != 0)
    if (errno != EINTR) Fail(errno);
}

void THexShiftFile::Fail(int Error) const {
  throw EHexEditor("Cannot use temporary file " + FName + ". (" + std::strerror(Error) + ")");
}
