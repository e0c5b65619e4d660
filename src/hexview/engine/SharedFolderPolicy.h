#pragma once
// Whom to trust when a file is replaced by renaming over its name. In a sticky folder that
// every user may write into (/tmp), anyone may create names, so a name there may have been
// planted by another user. The kernel guards opening through such names when
// fs.protected_symlinks and fs.protected_regular are on, but a rename passes by those
// guards, so the atomic writer applies the same rules itself, whatever the kernel's
// settings:
// - a symbolic link in such a folder is followed only when it belongs to us or to the
//   folder's owner;
// - a regular file in such a folder is replaced only when it belongs to us or to the
//   folder's owner (otherwise its owner and open mode would pass to what we write).
// Outside such folders links are followed and files replaced as the permissions allow.
#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

#include "hexview/engine/EHexEditor.h"

// Which file a name stands for: the same device and inode is the same file.
struct TFileIdentity {
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const TFileIdentity&) const = default;
};

TFileIdentity IdentityOf(const struct stat& Info);
// The file Path names now, links followed; none when there is none.
std::optional<TFileIdentity> FileIdentityOf(const std::string& Path);

// Raised when a name no longer stands for the file it stood for when the caller last saw it
// (at loading or at the last save). A caller may ask the user and try again without the
// expectation; the other rules still hold then.
class EFileReplaced : public EHexEditor {
 public:
  using EHexEditor::EHexEditor;
};

namespace SharedFolder {

// A sticky folder every user may write into.
bool IsShared(const struct stat& Folder);
bool MayFollowLink(const struct stat& Folder, const struct stat& Link, uid_t Self);
bool MayReplace(const struct stat& Folder, const struct stat& File, uid_t Self);

// The folder without links and the entry in it that a write to FileName lands on.
struct TLanding {
  std::string Folder;
  std::string Name;
};

// Follows the links in every part of FileName (relative to the working folder), each one
// only where MayFollowLink allows it. Raises EHexEditor "Cannot save FileName. (reason)"
// for a link it may not follow, a loop of links or a name that ends in no file name.
TLanding Resolve(const std::string& FileName, uid_t Self);

// Raises EHexEditor "Cannot save FileName. (reason)" when File, found in Folder, is not to
// be replaced by Self.
void CheckReplace(const std::string& FileName, const struct stat& Folder, const struct stat& File,
                  uid_t Self);

}  // namespace SharedFolder
