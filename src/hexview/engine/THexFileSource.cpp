#include "hexview/engine/THexFileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "hexview/engine/EHexEditor.h"

THexFileSource::THexFileSource(const std::string& FileName, size_t BlockSize, size_t MaxBlocks,
                               bool RefuseChanged)
    : FFileName(FileName), FRefuseChanged(RefuseChanged), FCache(BlockSize, MaxBlocks) {
  FFd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (FFd < 0) throw EFOpenError("Cannot open " + FileName + ".\r\n(" + std::strerror(errno) + ".)");
  // lseek measures block devices as well as regular files.
  const off_t end = ::lseek(FFd, 0, SEEK_END);
  if (end < 0) {
    const int error = errno;
    ::close(FFd);
    throw EFOpenError("Cannot open " + FileName + ".\r\n(" + std::strerror(error) + ".)");
  }
  FSize = end;
  if (const auto stamp = DescriptorStampOf(FFd)) FStamp = *stamp;
}

THexFileSource::~THexFileSource() {
  ::close(FFd);
}

size_t THexFileSource::FillBlock(int64_t Index, uint8_t* Dest) const {
  const int64_t start = Index * static_cast<int64_t>(FCache.BlockSize());
  const size_t want = static_cast<size_t>(std::min<int64_t>(FSize - start, FCache.BlockSize()));
  size_t done = 0;
  while (done < want) {
    const ssize_t got = ::pread(FFd, Dest + done, want - done, static_cast<off_t>(start + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw EHexEditor("Cannot read " + FFileName + ": " + std::strerror(errno) + ".");
    if (got == 0)
      throw EHexEditor("Cannot read " + FFileName + ": the file became shorter while it was open.");
    done += static_cast<size_t>(got);
  }
  // The cache keeps no block whose fill failed.
  CheckUnchanged();
  return want;
}

void THexFileSource::CheckUnchanged() const {
  // Checked after the bytes were taken, so that bytes that pass are the version we opened,
  // whenever the other program wrote. Through the descriptor: a file renamed over our name
  // leaves ours as it was, while one written into changes under us.
  if (FRefuseChanged && DescriptorStampOf(FFd) != FStamp)
    throw EFileChanged("Cannot read " + FFileName + ": another program changed the file while it was open.");
}

int64_t THexFileSource::CopyOut(int64_t Pos, int64_t Count, const THexDescriptorCopy& Copy) const {
  if (!Copy || Count <= 0) return 0;
  // The kernel reads the file as it is now, past the cache: what it copied is ours only if
  // the file is still the one we opened. A copy that stopped early (the file may have
  // shrunk) leaves the rest to Visit, which says why.
  const int64_t copied = Copy(FFd, Pos, Count);
  if (copied > 0) CheckUnchanged();
  return copied;
}

bool THexFileSource::Visit(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const {
  return FCache.Visit(
      Pos, Count, [this](int64_t Index, uint8_t* Dest) { return FillBlock(Index, Dest); }, Visitor);
}
