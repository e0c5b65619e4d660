/*
 * Turns messages into single lines for standard error and pushes buffered standard output through,
 * so that a failed write surfaces as an exception instead of passing unnoticed.
 */
#include "cli/CliOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

std::string OneLine(const std::string& Message) {
  std::string line;
  line.reserve(Message.size());
  for (size_t i = 0; i < Message.size(); ++i) {
    if (Message[i] == '\r' || Message[i] == '\n') {
      if (Message[i] == '\r' && i + 1 < Message.size() && Message[i + 1] == '\n') ++i;
      line += ' ';
    } else {
      line += Message[i];
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

void ReportFailure(const std::string& Command, const std::string& Message) {
  std::fflush(stdout);  // keep the order of output and messages when both go to one place
  std::fprintf(stderr, "quillon-cli %s: %s\n", Command.c_str(), OneLine(Message).c_str());
}

void FlushStandardOutput() {
  // ferror also catches a write that failed earlier, which a flush with nothing left to write may
  // not report.
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    throw std::runtime_error(std::string("cannot write to standard output: ") + std::strerror(errno));
}
