/*
 * Starts an Xvfb child process and learns its display number through a pipe. The constructor
 * forks, the child execs with the number of the pipe's write end behind -displayfd, and the parent
 * collects digits until a line break or the time limit. The result is either a filled FDisplay or
 * a reason in FFailure.
 */
#include "TXvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

constexpr auto kStartLimit = std::chrono::seconds(20);

}  // namespace

TXvfbServer::TXvfbServer() {
  int fds[2];
  if (pipe(fds) != 0) {
    FFailure = "cannot create a pipe for Xvfb";
    return;
  }
  const std::string fdText = std::to_string(fds[1]);
  const pid_t parent = getpid();
  FPid = fork();
  if (FPid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before prctl took effect would never trigger the death signal, so the
    // child compares parent PIDs itself.
    if (getppid() != parent) _exit(1);
    close(fds[0]);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0",
           "640x480x24", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Once this copy is closed, an Xvfb that exits early causes end of file below instead of a wait
  // for the full limit.
  close(fds[1]);
  if (FPid < 0) {
    close(fds[0]);
    FFailure = "cannot fork to start Xvfb";
    return;
  }

  // Xvfb writes the display number followed by a line break once it accepts clients.
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  bool complete = false;
  while (!complete) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fd{fds[0], POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char c = 0;
    if (read(fds[0], &c, 1) != 1) break;
    if (c == '\n') {
      complete = !number.empty();
      break;
    }
    number += c;
  }
  close(fds[0]);
  if (complete) {
    FDisplay = ":" + number;
  } else {
    FFailure = "it reported no display number (is the xvfb package installed?)";
    Stop();
  }
}

TXvfbServer::~TXvfbServer() {
  Stop();
}

void TXvfbServer::Stop() {
  if (FPid <= 0) return;
  kill(FPid, SIGTERM);
  int status = 0;
  while (waitpid(FPid, &status, 0) < 0 && errno == EINTR) {
  }
  // Turns the destructor's call after a failed start into a no-op, rather than a signal to a
  // reused PID.
  FPid = -1;
}
