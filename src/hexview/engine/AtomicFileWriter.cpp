#include "hexview/engine/AtomicFileWriter.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <ostream>
#include <random>
#include <streambuf>
#include <vector>

#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/SharedFolderPolicy.h"

namespace {

// Error is a parameter because building the message could itself change errno.
[[noreturn]] void Fail(const std::string& Name, int Error) {
  throw EHexEditor("Cannot save " + Name + ". (" + std::strerror(Error) + ")");
}

// The folder the bytes land in, held open so that every step after the checks works on
// the same folder, and what its entry held when the checks ran.
class TTarget {
 public:
  TTarget(const std::string& FileName, const TAtomicWriteOptions& Options) : FName(FileName) {
    const uid_t self = ::geteuid();
    FLanding = SharedFolder::Resolve(FileName, self);
    FFolderFd = ::open(FLanding.Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FFolderFd < 0 || ::fstat(FFolderFd, &FFolder) != 0) Fail(FileName, errno);
    Exists = LookUp(Stat);
    if (Exists && S_ISLNK(Stat.st_mode)) Changed();  // made a link since it was resolved
    if (Exists && S_ISDIR(Stat.st_mode)) Fail(FileName, EISDIR);
    if (Exists) SharedFolder::CheckReplace(FileName, FFolder, Stat, self);
    if (Exists && Options.ExpectedFile && !(IdentityOf(Stat) == *Options.ExpectedFile))
      throw EFileReplaced("Cannot save " + FileName +
                          ". (The file at this name is no longer the one that was opened.)");
    if (Exists && ::faccessat(FFolderFd, FLanding.Name.c_str(), W_OK, 0) != 0) Fail(FileName, errno);
  }
  ~TTarget() {
    if (FFolderFd >= 0) ::close(FFolderFd);
  }
  TTarget(const TTarget&) = delete;
  TTarget& operator=(const TTarget&) = delete;

  // Raises when the entry is not what it was when the checks ran.
  void CheckUnchanged() const {
    struct stat now {};
    const bool exists = LookUp(now);
    if (exists != Exists || (exists && !(IdentityOf(now) == IdentityOf(Stat)))) Changed();
  }
  int FolderFd() const { return FFolderFd; }
  const std::string& Name() const { return FLanding.Name; }

  bool Exists = false;
  struct stat Stat {};

 private:
  bool LookUp(struct stat& Info) const {
    if (::fstatat(FFolderFd, FLanding.Name.c_str(), &Info, AT_SYMLINK_NOFOLLOW) == 0) return true;
    if (errno != ENOENT) Fail(FName, errno);
    return false;
  }
  [[noreturn]] void Changed() const {
    throw EFileReplaced("Cannot save " + FName +
                        ". (The file at this name was replaced while it was being saved.)");
  }

  std::string FName;
  SharedFolder::TLanding FLanding;
  int FFolderFd = -1;
  struct stat FFolder {};
};

mode_t ModeFor(const TTarget& Target, mode_t NewFileMode) {
  if (Target.Exists) return Target.Stat.st_mode & 07777;
  // The mask can only be read by setting it, so it is put back at once. With a mask of 022, 0666
  // becomes 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return NewFileMode & ~mask;
}

// A name no other file in the folder has, made of the target's name and random letters.
std::string TemporaryName(const std::string& Name, std::mt19937_64& Random) {
  static const char KLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = "." + Name.substr(0, 200) + ".";
  for (int i = 0; i < 8; ++i) name += KLetters[Random() % (sizeof KLetters - 1)];
  return name;
}

// The temporary file beside the target: removed unless it was renamed into place.
class TTempFile {
 public:
  TTempFile(const std::string& Name, const TTarget& Target) : FName(Name), FFolderFd(Target.FolderFd()) {
    std::mt19937_64 random(std::random_device{}());
    for (int attempt = 0; attempt < 100 && FFd < 0; ++attempt) {
      FPath = TemporaryName(Target.Name(), random);
      FFd = ::openat(FFolderFd, FPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (FFd < 0 && errno != EEXIST) break;
    }
    if (FFd < 0) Fail(Name, errno);
  }
  ~TTempFile() {
    if (FFd >= 0) ::close(FFd);
    if (!FKept) ::unlinkat(FFolderFd, FPath.c_str(), 0);
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  void Write(const uint8_t* P, size_t N) {
    while (N > 0) {
      const ssize_t w = ::write(FFd, P, N);
      if (w < 0) {
        if (errno == EINTR) continue;
        Fail(FName, errno);
      }
      P += w;
      N -= static_cast<size_t>(w);
    }
  }
  // Has the kernel append up to Count bytes of Fd from Offset on and answers how many it
  // appended. A descriptor the kernel cannot copy from into this file is not offered again.
  int64_t CopyFrom(const TKernelCopyCall& Call, int Fd, int64_t Offset, int64_t Count) {
    if (std::find(FNoCopy.begin(), FNoCopy.end(), Fd) != FNoCopy.end()) return 0;
    int64_t done = 0;
    while (done < Count) {
      const auto want = static_cast<size_t>(std::min<int64_t>(Count - done, KLargestKernelCopy));
      const ssize_t copied = Call(Fd, Offset + done, FFd, want);
      if (copied > 0) {
        done += copied;
        continue;
      }
      if (copied == 0) break;  // the source ends early: reading the rest says why
      if (errno == EINTR) continue;
      if (!KernelCannotCopy(errno)) Fail(FName, errno);
      FNoCopy.push_back(Fd);
      break;
    }
    return done;
  }
  // Flushes the bytes to disk and closes the file; answers which file it is.
  TFileIdentity Finish() {
    struct stat st {};
    if (::fsync(FFd) != 0 || ::fstat(FFd, &st) != 0) Fail(FName, errno);
    const int fd = FFd;
    FFd = -1;
    if (::close(fd) != 0) Fail(FName, errno);
    return IdentityOf(st);
  }
  int Fd() const { return FFd; }
  const std::string& Name() const { return FPath; }
  void Keep() { FKept = true; }

 private:
  // What one call asks the kernel for: below its own cap on a single transfer.
  static constexpr int64_t KLargestKernelCopy = int64_t(1) << 30;

  // The kernel has no copy between these two files (other file systems, no such call,
  // not regular files), or a sandbox forbids the call (EPERM: nothing else can forbid it
  // on a file we just made): the bytes go through memory instead.
  static bool KernelCannotCopy(int Error) {
    return Error == EXDEV || Error == ENOSYS || Error == EOPNOTSUPP || Error == EINVAL || Error == EPERM;
  }

  std::string FName;
  int FFolderFd;
  std::string FPath;
  int FFd = -1;
  bool FKept = false;
  std::vector<int> FNoCopy;
};

// The block that file systems share between files: the page, 4 KiB nearly everywhere.
constexpr int64_t KShareBlock = 4096;

ssize_t SystemKernelCopy(int InFd, int64_t InOffset, int OutFd, size_t Count) {
  // ext2/3/4 share no blocks between files, and their kernel copy goes through the page
  // cache a pipe's worth at a time: measured 10-35% slower than the copy through memory.
  struct statfs where {};
  if (::fstatfs(OutFd, &where) == 0 && where.f_type == EXT4_SUPER_MAGIC) {
    errno = EOPNOTSUPP;
    return -1;
  }
  const off_t at = ::lseek(OutFd, 0, SEEK_CUR);
  if (at < 0) return -1;
  const int64_t ask = KernelCopyRequest(InOffset, at, static_cast<int64_t>(Count), KShareBlock);
  if (ask == 0) return 0;
  off_t from = static_cast<off_t>(InOffset);
  return ::copy_file_range(InFd, &from, OutFd, nullptr, static_cast<size_t>(ask), 0);
}

// A stream buffer that hands full buffers to a sink and keeps the first failure, which the
// stream itself would turn into a bare bad bit.
class TSinkBuffer : public std::streambuf {
 public:
  explicit TSinkBuffer(const TAtomicWriteSink& Sink) : FSink(Sink), FBuffer(1 << 16) {
    setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
  }
  std::exception_ptr Failure() const { return FFailure; }

 protected:
  // Draining first makes room for Ch. An end-of-file Ch asks for the drain alone.
  int_type overflow(int_type Ch) override {
    if (Drain() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(Ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(Ch);
      pbump(1);
    }
    return traits_type::not_eof(Ch);
  }
  int sync() override { return Drain(); }

 private:
  int Drain() {
    // After a failure the sink is not called again, so the first exception is the one kept.
    if (FFailure) return -1;
    const auto n = static_cast<size_t>(pptr() - pbase());
    try {
      if (n > 0) FSink(reinterpret_cast<const uint8_t*>(pbase()), n);
    } catch (...) {
      FFailure = std::current_exception();
      return -1;
    }
    setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
    return 0;
  }

  // Only a reference: the sink must outlive this buffer.
  const TAtomicWriteSink& FSink;
  std::vector<char> FBuffer;
  std::exception_ptr FFailure;
};

}  // namespace

int64_t KernelCopyRequest(int64_t InOffset, int64_t OutOffset, int64_t Count, int64_t Block) {
  if ((InOffset - OutOffset) % Block != 0) return 0;
  const int64_t head = (Block - InOffset % Block) % Block;
  return head > 0 ? std::min(Count, head) : Count;
}

TFileIdentity WriteFileAtomically(const std::string& FileName,
                                  const std::function<void(const TAtomicWriteSink&)>& Produce,
                                  const TAtomicWriteOptions& Options) {
  const TTarget target(FileName, Options);
  TTempFile temp(FileName, target);
  if (::fchmod(temp.Fd(), ModeFor(target, Options.NewFileMode)) != 0) Fail(FileName, errno);
  // Keeps the owner when we may (root saving another user's file); harmless otherwise.
  if (target.Exists && ::fchown(temp.Fd(), target.Stat.st_uid, target.Stat.st_gid) != 0) {
  }
  const TKernelCopyCall call = Options.KernelCopy ? Options.KernelCopy : TKernelCopyCall(SystemKernelCopy);
  Produce(TAtomicWriteSink(
      [&](const uint8_t* P, size_t N) { temp.Write(P, N); },
      [&](int Fd, int64_t Offset, int64_t Count) { return temp.CopyFrom(call, Fd, Offset, Count); }));
  const TFileIdentity written = temp.Finish();
  // Producing may take long: what was checked must still be there before the backup step.
  target.CheckUnchanged();
  if (Options.BeforeReplace) Options.BeforeReplace();
  if (::renameat(target.FolderFd(), temp.Name().c_str(), target.FolderFd(), target.Name().c_str()) != 0) {
    const int err = errno;
    if (Options.ReplaceFailed) Options.ReplaceFailed();
    Fail(FileName, err);
  }
  temp.Keep();
  ::fsync(target.FolderFd());
  return written;
}

TFileIdentity WriteStreamAtomically(const std::string& FileName,
                                    const std::function<void(std::ostream&)>& Produce,
                                    const TAtomicWriteOptions& Options) {
  return WriteFileAtomically(
      FileName,
      [&](const TAtomicWriteSink& Sink) {
        TSinkBuffer buffer(Sink);
        std::ostream out(&buffer);
        Produce(out);
        out.flush();
        if (buffer.Failure()) std::rethrow_exception(buffer.Failure());
        if (!out) Fail(FileName, EIO);
      },
      Options);
}
