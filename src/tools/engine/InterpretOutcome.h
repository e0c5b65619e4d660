#pragma once
// What the interpreter viewer shows once its attempts are done: the status line, which
// of its two pages (picture, inflated data) have tabs, which page is active and whether
// the page area shows at all.
#include <cstdint>
#include <optional>
#include <string>

#include "tools/engine/PictureHeaders.h"

struct TInterpretOutcome {
  std::string Status = "No data";
  bool ImageTab = false;
  bool ZlibTab = false;
  bool ZlibActive = false;  // else the picture page
  bool PagesVisible = false;
};

struct TInflatedSize {
  uint64_t Bytes = 0;
  bool Truncated = false;  // cut at the size limit
};

// A picture counts only with a width above 0; inflated data, when there is any, wins
// the status line and the active page while the picture's tab stays available.
TInterpretOutcome InterpretOutcome(const std::optional<TPictureProbe>& Picture,
                                   const std::optional<TInflatedSize>& Inflated);

// "Data size: 1024 B", with " (truncated)" when cut at the limit.
std::string InflatedStatusText(const TInflatedSize& Inflated);
