#pragma once
// Runs the built quillon-cli without a shell and captures what it writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace clitest {

inline const std::string CliProgram = std::string(QUILLON_BINARY_DIR) + "/src/cli/quillon-cli";

struct TRunResult {
  int ExitCode = -1;  // 128 + signal number when the program was killed
  std::string Out;
  std::string Err;
};

inline std::string ReadWholeFile(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A private temporary folder, removed with everything in it.
class TTempDir {
 public:
  explicit TTempDir(const std::string& Tag = "quillon-cli-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (Tag + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
    FPath = pattern;
  }
  ~TTempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::string& Path() const { return FPath; }
  std::string PathOf(const std::string& Name) const { return FPath + "/" + Name; }
  void Write(const std::string& Name, const std::string& Content) const {
    std::ofstream out(PathOf(Name), std::ios::binary);
    out << Content;
  }

 private:
  std::string FPath;
};

// Runs quillon-cli with Args (the sub-command first); standard output and error go
// through files in a folder of its own so that large outputs never block. A program still
// running after TimeoutSeconds is killed (exit code 128 + 9), so a hang fails the test
// instead of stalling the run. Standard input is the file StdinPath when one is given.
inline TRunResult RunCli(const std::vector<std::string>& Args, int TimeoutSeconds = 120,
                         const std::string& StdinPath = std::string()) {
  TTempDir capture("quillon-cli-capture");
  std::vector<std::string> argv = {CliProgram};
  argv.insert(argv.end(), Args.begin(), Args.end());
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  const std::string outPath = capture.PathOf("stdout"), errPath = capture.PathOf("stderr");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!StdinPath.empty()) posix_spawn_file_actions_addopen(&actions, 0, StdinPath.c_str(), O_RDONLY, 0);
  pid_t pid = 0;
  TRunResult result;
  const int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    ADD_FAILURE() << "cannot start " << CliProgram;
    return result;
  }
  int status = 0;
  for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
    if (waited == TimeoutSeconds * 100) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "quillon-cli did not end within " << TimeoutSeconds << " s";
      break;
    }
    usleep(10000);
  }
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.Out = ReadWholeFile(outPath);
  result.Err = ReadWholeFile(errPath);
  return result;
}

}  // namespace clitest
