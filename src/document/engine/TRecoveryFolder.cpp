/*
 * Keeps recovery files in one private folder and tells whether the process behind a file or record
 * still runs. Write checks the folder through Ensure each time before handing the bytes to the
 * atomic writer. The process id that NewName puts in front is what RemoveStaleTemporaries later
 * reads back from a temporary's name. RecordOwnerRunning adds the start time from /proc, because
 * an id alone may have passed to another program.
 */
#include "document/engine/TRecoveryFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hexview/engine/AtomicFileWriter.h"
#include "hexview/engine/DumpFolders.h"
#include "hexview/engine/EHexEditor.h"

namespace {

constexpr const char* KSuffix = ".qrec";

[[noreturn]] void Fail(const std::string& Name, int Error) {
  throw EHexEditor("Cannot write recovery file " + Name + ". (" + std::strerror(Error) + ")");
}

}  // namespace

std::string TRecoveryFolder::DefaultPath(const char* StateHome, const char* Home) {
  // A relative or empty StateHome falls through to Home, so the folder never depends on the
  // current directory by way of StateHome.
  if (StateHome != nullptr && StateHome[0] == '/') return std::string(StateHome) + "/Quillon/recovery";
  const std::string home = Home != nullptr ? Home : "";
  return home + "/.local/state/Quillon/recovery";
}

TRecoveryFolder TRecoveryFolder::FromEnvironment() {
  return TRecoveryFolder(DefaultPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
}

void TRecoveryFolder::Ensure() const {
  std::error_code error;
  std::filesystem::create_directories(FPath, error);
  if (error) Fail(FPath, error.value());
  struct stat st {};
  // lstat describes a link itself, where stat would report the folder behind it and let the link
  // pass as a directory.
  if (::lstat(FPath.c_str(), &st) != 0) Fail(FPath, errno);
  // A link or someone else's folder would hand our edits to whoever made it.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) Fail(FPath, EPERM);
  // A folder that already existed may have wider permissions, so they are narrowed here; chmod is
  // skipped when the mode is already 0700.
  if ((st.st_mode & 0777) != 0700 && ::chmod(FPath.c_str(), 0700) != 0) Fail(FPath, errno);
}

void TRecoveryFolder::Write(const std::string& Name, const std::string& Bytes) const {
  Ensure();
  TAtomicWriteOptions options;
  options.NewFileMode = 0600;
  WriteFileAtomically(
      FileOf(Name),
      [&](const TAtomicWriteSink& Sink) {
        Sink(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
      },
      options);
}

std::string TRecoveryFolder::Read(const std::string& Name) const {
  std::ifstream in(FileOf(Name), std::ios::binary);
  if (!in) throw EHexEditor("Cannot read " + FileOf(Name) + ": " + std::strerror(errno) + ".");
  std::ostringstream bytes;
  // An empty file makes this insertion set failbit on the string stream; str() still returns an
  // empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

void TRecoveryFolder::Remove(const std::string& Name) const {
  if (::unlink(FileOf(Name).c_str()) != 0 && errno != ENOENT) Fail(FileOf(Name), errno);
}

std::vector<std::string> TRecoveryFolder::Names() const {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code overload a missing folder gives an end iterator, so the loop does not run
  // and nothing is thrown.
  for (const auto& entry : std::filesystem::directory_iterator(FPath, error)) {
    const std::string name = entry.path().filename().string();
    // The name must end in the suffix with something before it, which leaves out the atomic
    // writer's temporaries, whose random part comes last.
    if (name.size() > std::strlen(KSuffix) && name.ends_with(KSuffix) && entry.is_regular_file(error))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void TRecoveryFolder::RemoveStaleTemporaries() const {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(FPath, error)) {
    // ".PID-N.qrec.XXXXXX", as the atomic writer names its temporary file beside "PID-N.qrec".
    const std::string name = entry.path().filename().string();
    if (name.size() < 2 || name[0] != '.' || name.find(std::string(KSuffix) + ".") == std::string::npos)
      continue;
    // strtol stops at the dash: ".412-3.qrec.Ab12Cd" gives 412, and a name without leading digits
    // gives 0 and is kept.
    const long pid = std::strtol(name.c_str() + 1, nullptr, 10);
    // A temporary of a running process may be in the middle of a write, so it stays. A failed
    // unlink is ignored.
    if (pid > 0 && !ProcessRunning(static_cast<pid_t>(pid)) && entry.is_regular_file(error))
      ::unlink(entry.path().c_str());
  }
}

std::string TRecoveryFolder::NewName() {
  // Atomic, so threads asking at once still get different numbers; the first is 1.
  static std::atomic<int> next{0};
  return std::to_string(::getpid()) + "-" + std::to_string(++next) + KSuffix;
}

namespace {

// Fields 3 (state) to 22 (start time) of /proc/PID/stat; empty when there is no such process.
std::vector<std::string> StatFields(pid_t Pid) {
  std::ifstream in("/proc/" + std::to_string(Pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return {};
  // The command name may hold spaces and parentheses: fields count from the last ')'.
  const size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 > line.size()) return {};
  std::istringstream words(line.substr(close + 2));
  std::vector<std::string> fields;
  // Counting starts at field 3, so index 0 is the state and index 19 the start time; 20 words are
  // enough.
  for (std::string field; fields.size() < 20 && words >> field;) fields.push_back(field);
  return fields;
}

}  // namespace

uint64_t ProcessStartTime(pid_t Pid) {
  const std::vector<std::string> fields = StatFields(Pid);
  return fields.size() == 20 ? std::strtoull(fields[19].c_str(), nullptr, 10) : 0;
}

bool RecordOwnerRunning(int64_t Pid, uint64_t Start) {
  if (Pid <= 0 || !ProcessRunning(static_cast<pid_t>(Pid))) return false;
  const std::vector<std::string> fields = StatFields(static_cast<pid_t>(Pid));
  // A killed program nobody has waited for yet is a zombie: it edits nothing any more.
  if (!fields.empty() && fields[0] == "Z") return false;
  const uint64_t now = ProcessStartTime(static_cast<pid_t>(Pid));
  // A start time unknown on either side counts as a match, so in doubt the owner is taken to be
  // running.
  return Start == 0 || now == 0 || now == Start;
}
