#pragma once
// What a file looked like when we last read or wrote it: which file (device and inode),
// how long it was and when it was last written. Another program that replaces the file
// changes the identity; one that writes into it changes the size or the time. A stamp
// that still matches is our reason to trust the bytes we have not read yet.
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

#include "hexview/engine/SharedFolderPolicy.h"

struct TFileStamp {
  TFileIdentity Identity;
  int64_t Size = 0;
  // Modification time in nanoseconds since the epoch.
  int64_t ModifiedNs = 0;
  bool operator==(const TFileStamp&) const = default;
};

TFileStamp StampOf(const struct stat& Info);
// The stamp of the file Path names now, links followed; none when there is none.
std::optional<TFileStamp> FileStampOf(const std::string& Path);
// The stamp of the file open as Fd; none when fstat fails.
std::optional<TFileStamp> DescriptorStampOf(int Fd);

// Raised when bytes would be read from a file another program wrote into after we took
// its stamp: they would no longer be the bytes the document was made of.
class EFileChanged : public EHexEditor {
 public:
  using EHexEditor::EHexEditor;
};

// Raised by a save over a file that another program wrote into since it was loaded or
// saved; like EFileReplaced, the caller may ask the user and try again without the
// expectation.
class EFileRewritten : public EFileReplaced {
 public:
  using EFileReplaced::EFileReplaced;
};
