#pragma once
// Where the running program listens for later starts of itself: a socket in a folder
// that belongs to the user alone, so no other user can hand it paths or learn them.
//
// The folder is $XDG_RUNTIME_DIR when it is set to an absolute path; otherwise a
// folder "quillon-UID" under the temporary folder, created with mode 0700. A folder
// that exists but is not a real folder of ours with no access for others (a symbolic
// link, another owner, group or world access) is refused: the program then runs
// without the single-instance link rather than talk through a place others control.
#include <sys/types.h>

#include <string>

class TInstanceAddress {
 public:
  static constexpr const char* SocketName = "quillon.instance";

  // RUNTIMEDIR is the value of XDG_RUNTIME_DIR (empty when unset), TEMPDIR the
  // temporary folder. Returns the socket path, or an empty string when no private
  // folder can be had (WHY then says why).
  static std::string SocketPath(const std::string& runtimeDir, const std::string& tempDir, uid_t uid,
                                std::string& why);

  // True when PATH is a folder owned by UID, not a link, without group or world access.
  static bool IsPrivateFolder(const std::string& path, uid_t uid);
};
