#pragma once
// The icon a Windows program or library carries in its resources, as an .ico file that
// any icon decoder reads: the first icon group with every image of it (at most MaxImages
// images and MaxBytes bytes of them, so a file naming one huge resource many times cannot
// blow the icon up). Images the group lists but the file lacks are left out.
#include <cstdint>
#include <span>
#include <vector>

class TPeIconReader {
 public:
  static constexpr int MaxImages = 64;
  static constexpr uint64_t MaxBytes = 16 << 20;

  // The .ico bytes, or nothing (empty) when the image has no usable icon.
  static std::vector<uint8_t> FirstIcon(std::span<const uint8_t> Image);
};
