#include "shell/engine/TCommandLineAccumulator.h"

#include <utility>

namespace {

bool IsBlank(char c) {
  // Every control character counts as white space, as the trimming of a command line
  // has always done; bytes of UTF-8 sequences are above 0x7F and stay.
  return static_cast<unsigned char>(c) <= ' ';
}

std::string Trimmed(const std::string& text) {
  size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  size_t last = text.size();
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace

TCommandLineAccumulator::TCommandLineAccumulator(TFileTest isFile) : FIsFile(std::move(isFile)) {}

bool TCommandLineAccumulator::Append(const std::string& parameter) {
  FPending += parameter;
  FPending += ' ';
  // A blank parameter only adds white space at the end, which trimming takes off again:
  // the text is the one already asked about.
  if (Trimmed(parameter).empty()) return false;
  const std::string candidate = Trimmed(FPending);
  if (candidate.empty() || !FIsFile(candidate)) return false;
  FPaths.push_back(candidate);
  FPending.clear();
  return true;
}

std::vector<std::string> TCommandLineAccumulator::Join(const std::vector<std::string>& parameters,
                                                       const TFileTest& isFile) {
  TCommandLineAccumulator accumulator(isFile);
  for (const auto& parameter : parameters) accumulator.Append(parameter);
  return accumulator.Paths();
}
