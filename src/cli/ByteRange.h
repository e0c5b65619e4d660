#pragma once
// The byte range a command works on, from its --start and --count options.
#include <cstdint>

#include "cli/CliArgs.h"

struct TByteRange {
  int64_t Start = 0;
  int64_t Count = 0;
  int64_t End() const { return Start + Count; }  // one past the last byte
};

// --start (default 0) and --count (default: to the end) over a file of FileSize bytes.
// Negative values are usage errors; a start beyond the end raises std::runtime_error naming
// Path; a count reaching past the end stops there, as a selection would.
TByteRange StartCountRange(const TCliArgs& Args, int64_t FileSize, const std::string& Path);
