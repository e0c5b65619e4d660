#include "hexview/engine/HexFileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>

#include "hexview/engine/ByteCountText.h"
#include "hexview/engine/EHexEditor.h"

namespace {

// done/total as a whole percentage, halves rounded to even.
int RoundPercent(int64_t Done, int64_t Total) {
  const int64_t num = Done * 100;
  int64_t q = num / Total;
  const int64_t r2 = (num % Total) * 2;
  if (r2 > Total || (r2 == Total && (q & 1) != 0)) ++q;
  return static_cast<int>(q);
}

[[noreturn]] void CannotOpen(const std::string& FileName, const std::string& Reason) {
  throw EFOpenError("Cannot open " + FileName + ".\r\n(" + Reason + ".)");
}

// Puts a stream's exception mask and state back however the read ends.
class TStreamStateGuard {
 public:
  explicit TStreamStateGuard(std::istream& Stream) : FStream(Stream), FMask(Stream.exceptions()) {}
  ~TStreamStateGuard() {
    FStream.exceptions(std::ios::goodbit);
    FStream.clear();
    FStream.exceptions(FMask);
  }
  TStreamStateGuard(const TStreamStateGuard&) = delete;
  TStreamStateGuard& operator=(const TStreamStateGuard&) = delete;

 private:
  std::istream& FStream;
  std::ios::iostate FMask;
};

}  // namespace

void CopyInChunks(int64_t Total, const THexCopyProgress& Progress,
                  const std::function<void(int64_t Done, int64_t Chunk)>& Step) {
  int last = -1;
  int64_t remaining = Total;
  while (remaining > 0) {
    const int64_t done = Total - remaining;
    const bool tail = remaining <= HexCopyChunkSize;
    const int percent = tail ? 100 : RoundPercent(done, Total);
    // The last chunk is always announced, even when rounding already showed 100.
    if (percent != last || tail) {
      if (Progress) Progress(percent);
      last = percent;
    }
    const int64_t chunk = tail ? remaining : HexCopyChunkSize;
    Step(done, chunk);
    remaining -= chunk;
  }
}

void CopyInSpans(int64_t Total, const THexCopyProgress& Progress,
                 const std::function<void(int64_t Done, int64_t Count)>& Step) {
  int64_t from = 0, to = 0;
  const auto flush = [&] {
    if (to > from) Step(from, to - from);
    from = to;
  };
  CopyInChunks(
      Total,
      [&](int Percent) {
        flush();
        if (Progress) Progress(Percent);
      },
      [&](int64_t Done, int64_t Chunk) { to = Done + Chunk; });
  flush();
}

std::string HexTooLargeText(int64_t Size, int64_t MaxSize) {
  // A document may be of any size; only what is read whole into memory has a limit.
  return "the data holds " + ByteCountText(Size) + " bytes; at most " + ByteCountText(MaxSize) +
         " bytes can be read at once";
}

// Why a file of this kind cannot be a document, or nullptr when it can: a document needs
// its size up front, so only regular files and block devices qualify.
// Opening a pipe would wait for a writer and a character device may never end.
const char* UnloadableKind(mode_t Mode) {
  if (S_ISREG(Mode) || S_ISBLK(Mode)) return nullptr;
  if (S_ISFIFO(Mode)) return "It is a named pipe, not a regular file";
  if (S_ISSOCK(Mode)) return "It is a socket, not a regular file";
  if (S_ISCHR(Mode)) return "It is a character device, not a regular file";
  return "It is not a regular file";
}

bool CheckFileForLoading(const std::string& FileName) {
  // Non-blocking, so that a named pipe is refused below instead of waiting for a writer.
  const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) CannotOpen(FileName, std::strerror(errno));
  struct stat st {};
  const bool statted = ::fstat(fd, &st) == 0;
  const int statError = errno;
  ::close(fd);
  if (!statted) CannotOpen(FileName, std::strerror(statError));
  if (S_ISDIR(st.st_mode)) CannotOpen(FileName, std::strerror(EISDIR));
  if (const char* kind = UnloadableKind(st.st_mode)) CannotOpen(FileName, kind);
  const int rw = ::open(FileName.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (rw < 0) return false;
  ::close(rw);
  return true;
}

int64_t MeasureStream(std::istream& Stream, const std::string& Name, int64_t MaxSize) {
  TStreamStateGuard guard(Stream);
  Stream.exceptions(std::ios::goodbit);
  Stream.clear();
  Stream.seekg(0, std::ios::end);
  const std::streamoff size = Stream.tellg();
  Stream.seekg(0, std::ios::beg);
  if (size < 0 || !Stream) throw EHexEditor("Cannot read " + Name + ": its size cannot be determined.");
  if (size > MaxSize) throw EHexEditor("Cannot read " + Name + ": " + HexTooLargeText(size, MaxSize) + ".");
  return size;
}

void ReadStream(std::istream& Stream, int64_t Size, std::vector<uint8_t>& Data, const std::string& Name,
                const THexCopyProgress& Progress) {
  TStreamStateGuard guard(Stream);
  // A reader that throws from its streambuf reaches the caller with its own exception.
  Stream.exceptions(std::ios::badbit);
  // Not zero-filled: every byte is read over at once.
  Data.clear();
  Data.reserve(static_cast<size_t>(Size));
  CopyInChunks(Size, Progress, [&](int64_t Done, int64_t Chunk) {
    Data.resize(static_cast<size_t>(Done + Chunk));
    Stream.read(reinterpret_cast<char*>(Data.data() + Done), Chunk);
    if (Stream.gcount() != Chunk) throw EHexEditor("Cannot read " + Name + ": the data ended early.");
  });
}

void WriteRange(const THexByteStore& Data, int64_t Start, int64_t Count, const TAtomicWriteSink& Sink,
                const THexCopyProgress& Progress) {
  Data.Visit(Start, Count, [](const uint8_t*, size_t) { return false; });  // bounds check first
  const THexChunkVisitor bytes = [&](const uint8_t* P, size_t N) {
    Sink(P, N);
    return true;
  };
  CopyInSpans(Count, Progress,
              [&](int64_t Done, int64_t Span) { Data.CopyOut(Start + Done, Span, bytes, Sink.Copy()); });
}
