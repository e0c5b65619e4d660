/*
 * Builds the names of per-process dump folders and clears out those whose process is gone. The
 * template and the scan share KPrefix and KRandomLetters, so a change to either constant reaches
 * both. An entry is removed only after its name, its process and its lstat data have passed, in
 * that order.
 */
#include "hexview/engine/DumpFolders.h"

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view KPrefix = "quillon-dump-";
constexpr size_t KRandomLetters = 6;

// The process of a folder named like ours, or none for any other name.
std::optional<pid_t> OwnerProcess(std::string_view Name) {
  if (Name.substr(0, KPrefix.size()) != KPrefix) return std::nullopt;
  Name.remove_prefix(KPrefix.size());
  const size_t dash = Name.find('-');
  // For quillon-dump-123-abcdef the rest is 123-abcdef: dash is 3, and 10 - 3 - 1 leaves the six
  // letters.
  if (dash == std::string_view::npos || dash == 0 || Name.size() - dash - 1 != KRandomLetters)
    return std::nullopt;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(Name.data(), Name.data() + dash, pid);
  // The number must fill the whole stretch before the dash. 0 is refused because kill would take
  // it as the caller's process group.
  if (error != std::errc() || end != Name.data() + dash || pid <= 0) return std::nullopt;
  return pid;
}

bool IsOurPrivateFolder(const std::string& Path, uid_t Owner) {
  struct stat info {};
  return ::lstat(Path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == Owner &&
         (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

std::string DumpFolderTemplate(const std::string& TempFolder, pid_t Pid) {
  return TempFolder + "/" + std::string(KPrefix) + std::to_string(Pid) + "-" +
         std::string(KRandomLetters, 'X');
}

bool ProcessRunning(pid_t Pid) {
  // EPERM means that the process exists but may not be signalled.
  return ::kill(Pid, 0) == 0 || errno == EPERM;
}

int RemoveStaleDumpFolders(const std::string& TempFolder, uid_t Owner,
                           const std::function<bool(pid_t)>& IsRunning) {
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(TempFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::optional<pid_t> pid = OwnerProcess(it->path().filename().native());
    const std::string path = it->path().native();
    if (!pid || IsRunning(*pid) || !IsOurPrivateFolder(path, Owner)) continue;
    // remove_all takes links inside away as links; it never follows them.
    std::error_code removeError;
    // removeError is separate from ec, so a failed removal does not end the scan.
    if (fs::remove_all(path, removeError) != static_cast<std::uintmax_t>(-1) && !removeError) ++removed;
  }
  return removed;
}
