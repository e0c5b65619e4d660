#pragma once
// Decoder for Targa pictures held in memory, with or without the version 2 footer:
// colour-mapped (8-bit indices into a 15-, 16-, 24- or 32-bit map), true colour (15, 16,
// 24 or 32 bits) and grey (8 bits), plain or run-length encoded, rows from the bottom or
// the top. Every read is bounds-checked: truncated or forged data gives nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct TTargaImage {
  uint32_t Width = 0;
  uint32_t Height = 0;
  std::vector<uint32_t> Pixels;  // 0xAARRGGBB, row by row from the top
};

inline constexpr uint64_t TargaDefaultMaxPixels = uint64_t{1} << 25;

std::optional<TTargaImage> DecodeTarga(const uint8_t* Data, size_t Size,
                                       uint64_t MaxPixels = TargaDefaultMaxPixels);
