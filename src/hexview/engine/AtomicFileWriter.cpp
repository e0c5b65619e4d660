/*
 * Saves a file by filling a temporary file next to the target and renaming it over the target. The
 * target is resolved first, the temporary file gets its mode before any content, and the caller's
 * hook runs between closing that file and the rename. Errors leave as exceptions, so the temporary
 * file's destructor does the cleanup until the file is marked as kept. The stream variant only
 * puts a buffering adapter in front of the same sink.
 */
#include "hexview/engine/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <vector>

#include "hexview/engine/EHexEditor.h"

namespace {

namespace fs = std::filesystem;

// Error is a parameter because building the message could itself change errno.
[[noreturn]] void Fail(const std::string& Name, int Error) {
  throw EHexEditor("Cannot save " + Name + ". (" + std::strerror(Error) + ")");
}

// Where the bytes really go and what is there now.
struct TTarget {
  std::string Path;
  bool Exists = false;
  struct stat Stat {};
};

TTarget ResolveTarget(const std::string& FileName) {
  TTarget t;
  t.Path = FileName;
  struct stat lst {};
  if (::lstat(FileName.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    std::error_code ec;
    // The resolved path puts the temporary file in the folder of the real file, so the later
    // rename stays within one folder.
    fs::path resolved = fs::canonical(FileName, ec);
    if (!ec) t.Path = resolved.string();
  }
  t.Exists = ::stat(t.Path.c_str(), &t.Stat) == 0;
  if (t.Exists && S_ISDIR(t.Stat.st_mode)) Fail(FileName, EISDIR);
  if (t.Exists && ::access(t.Path.c_str(), W_OK) != 0) Fail(FileName, errno);
  return t;
}

mode_t ModeFor(const TTarget& Target, mode_t NewFileMode) {
  if (Target.Exists) return Target.Stat.st_mode & 07777;
  // The mask can only be read by setting it, so it is put back at once. With a mask of 022, 0666
  // becomes 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return NewFileMode & ~mask;
}

std::string FolderOf(const std::string& Path) {
  const fs::path dir = fs::path(Path).parent_path();
  // A bare name has an empty parent; without "." the temporary path would start with "/" and land
  // in the root folder.
  return dir.empty() ? std::string(".") : dir.string();
}

// The temporary file beside the target: removed unless it was renamed into place.
class TTempFile {
 public:
  TTempFile(const std::string& Name, const TTarget& Target) : FName(Name) {
    std::string path = FolderOf(Target.Path) + "/." + fs::path(Target.Path).filename().string() + ".XXXXXX";
    // mkostemp overwrites the X characters in place, so it needs a writable, zero-terminated copy.
    // For "/d/a.bin" the template is "/d/.a.bin.XXXXXX".
    std::vector<char> buf(path.begin(), path.end());
    buf.push_back('\0');
    FFd = ::mkostemp(buf.data(), O_CLOEXEC);
    if (FFd < 0) Fail(Name, errno);
    FPath = buf.data();
  }
  ~TTempFile() {
    if (FFd >= 0) ::close(FFd);
    if (!FKept) ::unlink(FPath.c_str());
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  void Write(const uint8_t* P, size_t N) {
    while (N > 0) {
      // A write may take fewer bytes than asked; the loop goes on with the rest and repeats a call
      // that a signal interrupted.
      const ssize_t w = ::write(FFd, P, N);
      if (w < 0) {
        if (errno == EINTR) continue;
        Fail(FName, errno);
      }
      P += w;
      N -= static_cast<size_t>(w);
    }
  }
  // Flushes the bytes to disk and closes the file.
  void Finish() {
    if (::fsync(FFd) != 0) Fail(FName, errno);
    const int fd = FFd;
    // Cleared before closing, so that the destructor does not close the same number again when
    // close reports an error.
    FFd = -1;
    if (::close(fd) != 0) Fail(FName, errno);
  }
  int Fd() const { return FFd; }
  const std::string& Path() const { return FPath; }
  void Keep() { FKept = true; }

 private:
  std::string FName;
  std::string FPath;
  int FFd = -1;
  bool FKept = false;
};

// The rename is an entry in the folder, which needs its own flush. Errors are ignored because the
// new file is already in place.
void SyncFolder(const std::string& Folder) {
  const int dfd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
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

void WriteFileAtomically(const std::string& FileName,
                         const std::function<void(const TAtomicWriteSink&)>& Produce,
                         const TAtomicWriteOptions& Options) {
  const TTarget target = ResolveTarget(FileName);
  TTempFile temp(FileName, target);
  if (::fchmod(temp.Fd(), ModeFor(target, Options.NewFileMode)) != 0) Fail(FileName, errno);
  // Keeps the owner when we may (root saving another user's file); harmless otherwise.
  if (target.Exists && ::fchown(temp.Fd(), target.Stat.st_uid, target.Stat.st_gid) != 0) {
  }
  Produce([&](const uint8_t* P, size_t N) { temp.Write(P, N); });
  temp.Finish();
  if (Options.BeforeReplace) Options.BeforeReplace();
  if (::rename(temp.Path().c_str(), target.Path.c_str()) != 0) {
    // Saved first, since the callback may change errno.
    const int err = errno;
    if (Options.ReplaceFailed) Options.ReplaceFailed();
    Fail(FileName, err);
  }
  temp.Keep();
  SyncFolder(FolderOf(target.Path));
}

void WriteStreamAtomically(const std::string& FileName, const std::function<void(std::ostream&)>& Produce,
                           const TAtomicWriteOptions& Options) {
  WriteFileAtomically(
      FileName,
      [&](const TAtomicWriteSink& Sink) {
        TSinkBuffer buffer(Sink);
        std::ostream out(&buffer);
        Produce(out);
        // Up to 64 KiB may still sit in the buffer. The sink's own exception is then preferred;
        // EIO covers a stream that failed without one.
        out.flush();
        if (buffer.Failure()) std::rethrow_exception(buffer.Failure());
        if (!out) Fail(FileName, EIO);
      },
      Options);
}
