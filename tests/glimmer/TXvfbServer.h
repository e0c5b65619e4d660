#pragma once

#include <sys/types.h>

#include <string>

// A private virtual X server for one test suite. Xvfb picks a free display number
// itself (-displayfd), so parallel test runs never collide. The server dies with the
// test process even if the test crashes.
class TXvfbServer {
 public:
  TXvfbServer();
  ~TXvfbServer();
  TXvfbServer(const TXvfbServer&) = delete;
  TXvfbServer& operator=(const TXvfbServer&) = delete;

  bool Running() const { return !FDisplay.empty(); }
  // ":N" once running.
  const std::string& Display() const { return FDisplay; }
  // Why the server is not running.
  const std::string& Failure() const { return FFailure; }

 private:
  void Stop();

  pid_t FPid = -1;
  std::string FDisplay;
  std::string FFailure;
};
