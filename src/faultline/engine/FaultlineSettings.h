#pragma once

#include <cstdint>

// The window options the pages read and update, kept between runs.
struct FaultlineSettings {
  std::int32_t Top = 35;
  std::int32_t Left = 35;
  std::int32_t Height = 200;  // recorded, not applied
  std::int32_t Width = 350;   // recorded, not applied
  std::int32_t Show = 1;      // read and written back unchanged
  std::uint32_t Error = 0;    // the last code looked up
  std::int32_t Save = 1;      // 0 or 1: reopen the window where it was left
  std::int32_t TopMost = 1;   // 0 or 1: keep the window above other windows

  bool operator==(const FaultlineSettings&) const = default;
};
