#pragma once
// Decoder for PCX pictures held in memory: 1 bit per pixel in 1 to 4 planes, 2 or 4 bits
// in one plane, 8 bits in one plane (256 colours, palette after the picture) or in 3 or
// 4 planes (true colour, with alpha for 4). Run-length or plain encoding. Every read is
// bounds-checked: truncated or forged data gives nothing, never a read past the end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct TPcxImage {
  uint32_t Width = 0;
  uint32_t Height = 0;
  std::vector<uint32_t> Pixels;  // 0xAARRGGBB, row by row from the top
};

// Pictures of more than MaxPixels pixels are refused before anything is allocated.
inline constexpr uint64_t PcxDefaultMaxPixels = uint64_t{1} << 25;

// The 128-byte header's picture size and layout, when it describes one we decode.
struct TPcxHeader {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint8_t BitsPerPixel = 0;
  uint8_t Planes = 0;
  uint16_t BytesPerLine = 0;
  bool Encoded = true;
};
std::optional<TPcxHeader> ReadPcxHeader(const uint8_t* Data, size_t Size);

std::optional<TPcxImage> DecodePcx(const uint8_t* Data, size_t Size,
                                   uint64_t MaxPixels = PcxDefaultMaxPixels);
