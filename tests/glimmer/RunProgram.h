#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct TProgramResult {
  std::string FOut;
  std::string FErr;
  // The exit code, or 128 + the signal number when a signal ended the program, or -1
  // when it had to be killed because it did not finish in time.
  int FStatus = -1;
};

struct TRunOptions {
  // Environment changes on top of ours: a value sets the variable, nullopt removes it.
  std::map<std::string, std::optional<std::string>> FEnvironment;
  // Give the child a standard output whose reader is already gone.
  bool FStdoutReaderGone = false;
};

// Runs ARGV[0] (a path) with ARGV and collects what it writes. Never blocks longer than
// a generous limit: a hanging child is killed and reported with status -1.
TProgramResult RunProgram(const std::vector<std::string>& argv, const TRunOptions& options = {});
