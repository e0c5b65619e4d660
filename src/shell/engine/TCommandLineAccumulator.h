#pragma once
// Turns command-line parameters into file paths. A path with spaces given without
// quotes reaches the program split into several parameters; the accumulator glues the
// parameters back together, one space between each, until the text names an existing
// file. Parameters that never complete a path are dropped without a word.
#include <functional>
#include <string>
#include <vector>

class TCommandLineAccumulator {
 public:
  // Answers whether TEXT names an existing file (folders are not files).
  using TFileTest = std::function<bool(const std::string& text)>;

  explicit TCommandLineAccumulator(TFileTest isFile);

  // Appends one parameter followed by a space. Returns true when the accumulated text
  // (without its surrounding white space) now names an existing file; that path is
  // then added to Paths() and the accumulator starts empty again.
  bool Append(const std::string& parameter);

  const std::vector<std::string>& Paths() const { return FPaths; }
  // What is left over: text that has not (yet) formed a path.
  const std::string& Pending() const { return FPending; }

  // The paths that PARAMETERS form, in their order.
  static std::vector<std::string> Join(const std::vector<std::string>& parameters, const TFileTest& isFile);

 private:
  TFileTest FIsFile;
  std::string FPending;
  std::vector<std::string> FPaths;
};
