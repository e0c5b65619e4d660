/*
 * Decides where a save lands and whether it may replace what is there. Resolve walks the name part
 * by part and follows links itself, so that MayFollowLink can judge each one against the folder
 * holding it. CheckReplace applies MayReplace to a file and folder whose stat data the caller
 * supplies. Both rules apply only where IsShared holds, and a refusal leaves as an exception
 * through Refuse.
 */
#include "hexview/engine/SharedFolderPolicy.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <vector>

namespace {

[[noreturn]] void Refuse(const std::string& FileName, const std::string& Reason) {
  throw EHexEditor("Cannot save " + FileName + ". (" + Reason + ")");
}

// The parts of Path between slashes, empty ones left out.
std::deque<std::string> PartsOf(const std::string& Path) {
  std::deque<std::string> parts;
  size_t begin = 0;
  while (begin <= Path.size()) {
    const size_t end = std::min(Path.find('/', begin), Path.size());
    if (end > begin) parts.push_back(Path.substr(begin, end - begin));
    begin = end + 1;
  }
  return parts;
}

// No parts at all stand for the root, which is why the result is then "/" and not empty.
std::string Joined(const std::vector<std::string>& Parts) {
  std::string path;
  for (const std::string& p : Parts) path += '/' + p;
  return path.empty() ? std::string("/") : path;
}

std::string WorkingFolder(const std::string& FileName) {
  std::vector<char> buf(4096);
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) Refuse(FileName, std::strerror(errno));
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

std::string LinkText(const std::string& Path, const std::string& FileName) {
  std::vector<char> buf(256);
  for (;;) {
    const ssize_t n = ::readlink(Path.c_str(), buf.data(), buf.size());
    if (n < 0) Refuse(FileName, std::strerror(errno));
    // readlink cuts a long target without an error and adds no terminator, so only a result
    // shorter than the buffer is known to be whole; otherwise the buffer doubles and the link is
    // read again.
    if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
    buf.resize(buf.size() * 2);
  }
}

// As many links as the kernel follows in one path.
constexpr int KMaxLinks = 40;

}  // namespace

TFileIdentity IdentityOf(const struct stat& Info) {
  return {Info.st_dev, Info.st_ino};
}

std::optional<TFileIdentity> FileIdentityOf(const std::string& Path) {
  struct stat st {};
  if (::stat(Path.c_str(), &st) != 0) return std::nullopt;
  return IdentityOf(st);
}

namespace SharedFolder {

// Both bits are needed: mode 1777 counts as shared, 0777 and 1755 do not.
bool IsShared(const struct stat& Folder) {
  return S_ISDIR(Folder.st_mode) && (Folder.st_mode & S_ISVTX) != 0 && (Folder.st_mode & S_IWOTH) != 0;
}

bool MayFollowLink(const struct stat& Folder, const struct stat& Link, uid_t Self) {
  return !IsShared(Folder) || Link.st_uid == Self || Link.st_uid == Folder.st_uid;
}

bool MayReplace(const struct stat& Folder, const struct stat& File, uid_t Self) {
  return !IsShared(Folder) || !S_ISREG(File.st_mode) || File.st_uid == Self || File.st_uid == Folder.st_uid;
}

// The list done holds parts already found not to be links, rest those still to look at. If /tmp/a
// links to ../data, then /tmp/a/x leaves tmp in done and ../data/x in rest; the ".." drops tmp,
// and the landing is folder /data, name x.
TLanding Resolve(const std::string& FileName, uid_t Self) {
  if (FileName.empty()) Refuse(FileName, std::strerror(ENOENT));
  std::deque<std::string> rest =
      PartsOf(FileName[0] == '/' ? FileName : WorkingFolder(FileName) + '/' + FileName);
  std::vector<std::string> done;
  int links = 0;
  while (!rest.empty()) {
    const std::string part = std::move(rest.front());
    rest.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      // Dropping the last part is right only because done holds no links; at the root ".." stays
      // there.
      if (!done.empty()) done.pop_back();
      continue;
    }
    const std::string folder = Joined(done);
    const std::string path = (done.empty() ? std::string() : folder) + '/' + part;
    struct stat info {};
    // A part that cannot be examined is kept as it stands, so a file that does not exist yet still
    // resolves.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      done.push_back(part);
      continue;
    }
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0) Refuse(FileName, std::strerror(errno));
    if (!MayFollowLink(folderInfo, info, Self))
      Refuse(FileName,
             path + " is a link another user made in a folder shared by all users; it is not followed");
    if (++links > KMaxLinks) Refuse(FileName, std::strerror(ELOOP));
    const std::string target = LinkText(path, FileName);
    std::deque<std::string> more = PartsOf(target);
    rest.insert(rest.begin(), more.begin(), more.end());
    // A relative target continues from the folder holding the link, which done still names; an
    // absolute one starts again at the root.
    if (!target.empty() && target[0] == '/') done.clear();
  }
  if (done.empty()) Refuse(FileName, std::strerror(EISDIR));
  TLanding landing;
  landing.Name = done.back();
  done.pop_back();
  landing.Folder = Joined(done);
  return landing;
}

void CheckReplace(const std::string& FileName, const struct stat& Folder, const struct stat& File,
                  uid_t Self) {
  if (!MayReplace(Folder, File, Self))
    Refuse(FileName,
           "it belongs to another user in a folder shared by all users; it is not replaced, "
           "remove it or choose another name");
}

}  // namespace SharedFolder
