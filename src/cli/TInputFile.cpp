#include "cli/TInputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& Lead, const std::string& Path, int ErrorCode) {
  throw std::runtime_error(Lead + " " + Path + ": " + std::strerror(ErrorCode) + ".");
}

// Refuses anything but regular files and block devices, with the reason in words.
void CheckKind(const std::string& Path, mode_t Mode) {
  if (S_ISREG(Mode) || S_ISBLK(Mode)) return;
  if (S_ISDIR(Mode)) Fail("Cannot open", Path, EISDIR);
  const char* kind = S_ISFIFO(Mode)   ? "a FIFO"
                     : S_ISCHR(Mode)  ? "a character device"
                     : S_ISSOCK(Mode) ? "a socket"
                                      : "special";
  throw std::runtime_error(Path + " is not a regular file (it is " + kind +
                           "); only regular files and block devices can be read.");
}

}  // namespace

TInputFile::TInputFile(const std::string& Path) : FPath(Path) {
  struct stat st {};
  if (::stat(Path.c_str(), &st) != 0) Fail("Cannot open", Path, errno);
  CheckKind(Path, st.st_mode);
  // Non-blocking, in case the path was replaced by a FIFO since it was looked at.
  do {
    FFd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (FFd < 0 && errno == EINTR);
  if (FFd < 0) Fail("Cannot open", Path, errno);
  try {
    if (::fstat(FFd, &st) != 0) Fail("Cannot open", Path, errno);
    CheckKind(Path, st.st_mode);
    ::fcntl(FFd, F_SETFL, ::fcntl(FFd, F_GETFL) & ~O_NONBLOCK);
    if (S_ISREG(st.st_mode)) {
      FSize = st.st_size;
      FRegular = true;
      FModified = st.st_mtim;
    } else {
      const off_t end = ::lseek(FFd, 0, SEEK_END);
      if (end < 0) Fail("Cannot read", Path, errno);
      FSize = end;
    }
    // The commands read front to back: a larger read-ahead helps files not yet cached.
    ::posix_fadvise(FFd, 0, 0, POSIX_FADV_SEQUENTIAL);
  } catch (...) {
    ::close(FFd);
    throw;
  }
}

TInputFile::~TInputFile() {
  if (FFd >= 0) ::close(FFd);
}

size_t TInputFile::ReadAt(void* Buffer, size_t Count, int64_t Pos) const {
  size_t done = 0;
  while (done < Count) {
    // A short read is continued: if 60 of 100 bytes arrive, the next call asks for 40 at Pos + 60.
    const ssize_t n = ::pread(FFd, static_cast<char*>(Buffer) + done, Count - done,
                              static_cast<off_t>(Pos) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("Cannot read", FPath, errno);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

void TInputFile::ReadExactly(void* Buffer, size_t Count, int64_t Pos) const {
  const size_t got = ReadAt(Buffer, Count, Pos);
  if (got != Count)
    throw std::runtime_error("Cannot read " + FPath + ": it ended at byte " +
                             std::to_string(Pos + static_cast<int64_t>(got)) + " while being read.");
  CheckUnchanged();
}

// Checked after the read, so the bytes just read belong to the version that was opened
// whenever the check passes.
void TInputFile::CheckUnchanged() const {
  if (!FRegular) return;
  struct stat st {};
  if (::fstat(FFd, &st) != 0) Fail("Cannot read", FPath, errno);
  const bool sameTime = st.st_mtim.tv_sec == FModified.tv_sec && st.st_mtim.tv_nsec == FModified.tv_nsec;
  if (st.st_size != FSize || !sameTime)
    throw std::runtime_error(
        "Cannot read " + FPath + ": another program changed it while it was being read (" +
        std::to_string(FSize) + " bytes when opened, " + std::to_string(st.st_size) + " now).");
}

void TInputFile::Read(int64_t Pos, void* Dest, int64_t Count) const {
  CheckSourceRange(Pos, Count, FSize);
  if (Count > 0) ReadExactly(Dest, static_cast<size_t>(Count), Pos);
}

bool TInputFile::VisitChunks(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const {
  CheckSourceRange(Pos, Count, FSize);
  std::vector<uint8_t> chunk(static_cast<size_t>(std::min(Count, DefaultChunkSize)));
  for (int64_t at = Pos; at < Pos + Count;) {
    const int64_t piece = std::min(Pos + Count - at, DefaultChunkSize);
    ReadExactly(chunk.data(), static_cast<size_t>(piece), at);
    if (!Visitor(chunk.data(), static_cast<size_t>(piece))) return false;
    at += piece;
  }
  return true;
}
