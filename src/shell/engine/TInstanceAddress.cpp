/*
 * Picks the folder for the socket, creating the fallback one when needed, and returns a path only
 * after the folder has passed the ownership and mode check, whichever way it was chosen.
 */
#include "shell/engine/TInstanceAddress.h"

#include <sys/stat.h>

#include <cerrno>

bool TInstanceAddress::IsPrivateFolder(const std::string& path, uid_t uid) {
  struct stat info {};
  // lstat looks at a symbolic link itself rather than its target, so a link fails the folder test
  // below.
  if (lstat(path.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == uid && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::string TInstanceAddress::SocketPath(const std::string& runtimeDir, const std::string& tempDir, uid_t uid,
                                         std::string& why) {
  why.clear();
  std::string folder;
  if (!runtimeDir.empty() && runtimeDir.front() == '/') {
    folder = runtimeDir;
  } else {
    if (tempDir.empty() || tempDir.front() != '/') {
      why = "no absolute temporary folder";
      return {};
    }
    folder = tempDir + (tempDir.back() == '/' ? "" : "/") + "quillon-" + std::to_string(uid);
    // A folder left by an earlier start is accepted at this point, because its owner and mode are
    // checked below.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      why = "cannot create " + folder;
      return {};
    }
  }
  if (!IsPrivateFolder(folder, uid)) {
    why = folder + " is not a private folder of this user";
    return {};
  }
  return folder + (folder.back() == '/' ? "" : "/") + SocketName;
}
