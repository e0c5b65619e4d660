/*
 * Starts a child process with its two output streams on pipes, collects both until they close or
 * the time limit passes, and turns the way it ended into one status number. Reading both pipes in
 * a single poll loop keeps the child from stalling on a full pipe while the other is awaited.
 */
#include "RunProgram.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace {

constexpr auto kTimeLimit = std::chrono::seconds(30);

std::vector<std::string> ChildEnvironment(const std::map<std::string, std::optional<std::string>>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    if (!changes.contains(name)) result.push_back(text);
  }
  // Changed names were left out of the copy above, so each appears once here, or not at all for
  // nullopt.
  for (const auto& [name, value] : changes) {
    if (value) result.push_back(name + "=" + *value);
  }
  return result;
}

// The pointers refer into TEXTS, which must stay alive and unchanged until execve; the final null
// marks the end of the array.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (std::string& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

}  // namespace

TProgramResult RunProgram(const std::vector<std::string>& argv, const TRunOptions& options) {
  TProgramResult result;
  std::vector<std::string> args = argv;
  std::vector<std::string> environment = ChildEnvironment(options.FEnvironment);
  std::vector<char*> argPointers = Pointers(args);
  std::vector<char*> envPointers = Pointers(environment);

  int out[2];
  int err[2];
  if (pipe(out) != 0) return result;
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  if (options.FStdoutReaderGone) {
    close(out[0]);
    // -1 makes poll and the read loop skip this stream.
    out[0] = -1;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    if (out[0] >= 0) close(out[0]);
    close(err[0]);
    close(out[1]);
    close(err[1]);
    execve(argPointers[0], argPointers.data(), envPointers.data());
    // Reached only when execve fails; _exit avoids flushing output buffers copied from the parent.
    _exit(127);
  }
  // While the parent held a write end, the pipes would never report their end.
  close(out[1]);
  close(err[1]);
  if (pid < 0) {
    if (out[0] >= 0) close(out[0]);
    close(err[0]);
    return result;
  }

  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.FOut, &result.FErr};
  bool timedOut = false;
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    const int ready = poll(fds, 2, static_cast<int>(left.count()));
    // An interrupted poll is retried with the time left computed afresh.
    if (ready < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
      }
    }
  }
  for (pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  // The kill must precede waitpid, which would otherwise wait for a hanging child.
  if (timedOut) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut) {
    result.FStatus = -1;
  } else if (WIFEXITED(status)) {
    result.FStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    // A child ended by SIGPIPE, number 13, yields 141.
    result.FStatus = 128 + WTERMSIG(status);
  }
  return result;
}
