#pragma once
// Replacing a file so that it holds, at every moment, either all of its old bytes or all of
// its new ones: the new content goes to a temporary file in the same folder, is flushed to
// disk and is then renamed over the target. Used by the editor's save and by every command
// that writes a whole output file.
//
// - A symbolic link is written through: the file it points to is replaced, the link stays.
//   In a sticky folder every user may write into, a link is followed only when it belongs
//   to us or to the folder's owner, and a regular file there is replaced only when it
//   belongs to us or to the folder's owner (SharedFolderPolicy.h says why).
// - With ExpectedFile set, an existing target must still be that file; otherwise, and when
//   the target changes while the new content is written, EFileReplaced is raised.
// - An existing file keeps its permission bits and, where the process may set them, its
//   owner and group. A new file gets NewFileMode less the process umask.
// - A file its owner protected against writing is refused, as writing into it would be,
//   even though the rename itself needs only the folder's permission.
// - A directory at the target is refused.
// - A run of another open file that the producer hands the sink's Copy is copied by the
//   kernel (on btrfs or XFS it may share the blocks instead); where it cannot, the producer
//   hands over the rest as bytes.
// On any failure the temporary file is removed and the target is left as it was. The
// writer's own failures raise EHexEditor "Cannot save NAME. (reason)" with the name as the
// caller gave it and the system's reason; what Produce or BeforeReplace throw passes on
// unchanged. Answers which file now stands at the name.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>

#include "hexview/engine/SharedFolderPolicy.h"
#include "hexview/engine/THexDescriptorCopy.h"

// Takes the new content piece by piece, in order: bytes from memory, or (where the writer
// offers it) a run of another open file that the kernel copies without the bytes passing
// through memory.
class TAtomicWriteSink {
 public:
  using TWrite = std::function<void(const uint8_t* Data, size_t Count)>;
  TAtomicWriteSink(TWrite Write, THexDescriptorCopy Copy = {})
      : FWrite(std::move(Write)), FCopy(std::move(Copy)) {}

  void operator()(const uint8_t* Data, size_t Count) const { FWrite(Data, Count); }
  // Copies the next run from another descriptor, answering how many bytes it took: fewer
  // than asked (0 too) where the kernel cannot, and the caller then hands the rest over as
  // bytes. Empty when this sink takes bytes only.
  const THexDescriptorCopy& Copy() const { return FCopy; }

 private:
  TWrite FWrite;
  THexDescriptorCopy FCopy;
};

// The kernel's copy between files, shaped as copy_file_range(2): Count bytes of InFd from
// InOffset (its file position untouched) to OutFd at its file position; answers the bytes
// copied, 0 at the end of InFd, or -1 with errno set.
using TKernelCopyCall = std::function<ssize_t(int InFd, int64_t InOffset, int OutFd, size_t Count)>;

// How many of Count bytes at InOffset the system's copy asks the kernel to copy to
// OutOffset. None where the two lie at different places within a block of Block bytes: no
// file system can share such blocks, and the kernel then copies them no faster than memory
// does (slower, as measured on ext4). Otherwise up to InOffset's next block edge first, so
// that the rest starts on a block edge and can share blocks (reflinks on btrfs, XFS).
int64_t KernelCopyRequest(int64_t InOffset, int64_t OutOffset, int64_t Count, int64_t Block);

struct TAtomicWriteOptions {
  // Permission bits of a file that does not exist yet, before the umask is applied.
  mode_t NewFileMode = 0666;
  // The file the name stood for when the caller last saw it (loaded or saved it).
  std::optional<TFileIdentity> ExpectedFile;
  // Runs once the new content is complete and on disk, right before it replaces the target
  // (the editor makes its backup copy here). Throwing aborts the write.
  std::function<void()> BeforeReplace;
  // Runs when the rename failed after BeforeReplace ran, so it can take its step back.
  std::function<void()> ReplaceFailed;
  // How the sink's Copy has the kernel copy: copy_file_range of what KernelCopyRequest
  // allows (4 KiB blocks), and none on ext2/3/4, unless set (a test hands in a call that
  // fails). A call that fails with EXDEV,
  // ENOSYS, EOPNOTSUPP, EINVAL or EPERM, or copies nothing, leaves the rest of the run to be written as
  // bytes, and after such a failure that descriptor is not offered to the kernel again; any other failure is
  // the writer's own.
  TKernelCopyCall KernelCopy;
};

// Produce writes the whole new content into the sink it is handed.
TFileIdentity WriteFileAtomically(const std::string& FileName,
                                  const std::function<void(const TAtomicWriteSink&)>& Produce,
                                  const TAtomicWriteOptions& Options = {});

// The same for producers that write to a stream. A write the stream reports as failed
// raises the writer's error with the system's reason.
TFileIdentity WriteStreamAtomically(const std::string& FileName,
                                    const std::function<void(std::ostream&)>& Produce,
                                    const TAtomicWriteOptions& Options = {});
