#pragma once
// A second local user for the tests of what another user may plant in a shared folder:
// "nobody", whose files are made by running the ordinary tools as that user through
// runuser (no shell). Only root may do that; elsewhere the tests skip with WhyNot().
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace other_user {

inline const char* const KName = "nobody";

inline uid_t Uid() {
  const passwd* pw = ::getpwnam(KName);
  return pw != nullptr ? pw->pw_uid : static_cast<uid_t>(-1);
}

inline std::string RunuserProgram() {
  for (const char* p : {"/usr/sbin/runuser", "/sbin/runuser", "/usr/bin/runuser"})
    if (::access(p, X_OK) == 0) return p;
  return {};
}

// Why the two-user tests cannot run here; empty when they can.
inline std::string WhyNot() {
  if (::geteuid() != 0) return "making another user's files needs root (run the tests as root to cover this)";
  if (RunuserProgram().empty()) return "runuser is not installed";
  if (Uid() == static_cast<uid_t>(-1)) return "there is no user 'nobody'";
  return {};
}

// Runs Argv as nobody; true when it ends with exit code 0.
inline bool Run(const std::vector<std::string>& Argv) {
  std::vector<std::string> all = {RunuserProgram(), "-u", KName, "--"};
  all.insert(all.end(), Argv.begin(), Argv.end());
  std::vector<char*> cargv;
  for (auto& a : all) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::execv(cargv[0], cargv.data());
    ::_exit(127);
  }
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline uid_t OwnerOf(const std::string& Path) {
  struct stat st {};
  return ::lstat(Path.c_str(), &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
}

// A sticky folder every user may write into, like /tmp, owned by the test's user; removed
// with everything in it.
class TSharedFolder {
 public:
  TSharedFolder() {
    std::string pattern = "/tmp/quillon-shared-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr && ::chmod(pattern.c_str(), 01777) == 0) FPath = pattern;
  }
  ~TSharedFolder() {
    std::error_code ignored;
    if (!FPath.empty()) std::filesystem::remove_all(FPath, ignored);
  }
  TSharedFolder(const TSharedFolder&) = delete;
  TSharedFolder& operator=(const TSharedFolder&) = delete;

  bool Valid() const { return !FPath.empty(); }
  const std::string& Path() const { return FPath; }
  std::string PathOf(const std::string& Name) const { return FPath + "/" + Name; }

 private:
  std::string FPath;
};

}  // namespace other_user
