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

#include "hexview/engine/SharedFolderPolicy.h"

// Takes the next piece of the new content.
using TAtomicWriteSink = std::function<void(const uint8_t* Data, size_t Count)>;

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
