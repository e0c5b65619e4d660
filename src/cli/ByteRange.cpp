/*
 * Turns the --start and --count options into a range that stays inside the file.
 */
#include "cli/ByteRange.h"

#include <algorithm>
#include <stdexcept>
#include <string>

TByteRange StartCountRange(const TCliArgs& Args, int64_t FileSize, const std::string& Path) {
  const int64_t start = Args.Number("--start", 0).value_or(0);
  const auto count = Args.Number("--count", 0);
  if (start > FileSize)
    throw std::runtime_error("--start " + std::to_string(start) + " lies beyond the end of the file (" + Path +
                             ", " + std::to_string(FileSize) + " bytes)");
  // In a 100-byte file, start 90 with count 20 gives 10 bytes; start 100 gives none.
  return {start, count ? std::min(*count, FileSize - start) : FileSize - start};
}
