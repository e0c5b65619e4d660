/*
 * Decodes a PCX picture in memory into 32-bit pixels. ReadPcxHeader accepts only layouts the later
 * steps can handle, DecodePcx checks the claimed size against the limit and the input length,
 * Unpack expands the scan lines, and Pixel turns each position into a colour, through the palette
 * where there is one. The helpers rely on those header checks and do not repeat them.
 */
#include "tools/engine/PcxDecoder.h"

#include <array>

namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kPaletteSize = 769;  // 0x0C, then 256 RGB triples

uint16_t Word(const uint8_t* P) {
  return static_cast<uint16_t>(P[0] | (P[1] << 8));
}

uint32_t Rgb(const uint8_t* P) {
  return 0xFF000000u | (uint32_t{P[0]} << 16) | (uint32_t{P[1]} << 8) | P[2];
}

// Pixel depends on this filter: it divides by the bit depth, and up to four 1-bit planes give an
// index of at most 15.
bool KnownLayout(uint8_t Bits, uint8_t Planes) {
  if (Bits == 1) return Planes >= 1 && Planes <= 4;
  if (Bits == 2 || Bits == 4) return Planes == 1;
  if (Bits == 8) return Planes == 1 || Planes == 3 || Planes == 4;
  return false;
}

// All scan lines, planes one after another within each line, expanded from the runs.
std::optional<std::vector<uint8_t>> Unpack(const uint8_t* Data, size_t Size, const TPcxHeader& H) {
  const size_t total = size_t{H.BytesPerLine} * H.Planes * H.Height;
  std::vector<uint8_t> out;
  out.reserve(total);
  size_t i = kHeaderSize;
  while (out.size() < total) {
    if (i >= Size) return std::nullopt;
    uint8_t b = Data[i++];
    size_t count = 1;
    // Two set top bits mark a run whose length is the low six bits: 0xC5 0x1F gives five bytes of
    // 0x1F. A literal of 0xC0 or above therefore has to be stored as a run. A run of length 0 adds
    // nothing but still consumes two bytes, so the loop always ends.
    if (H.Encoded && (b & 0xC0) == 0xC0) {
      if (i >= Size) return std::nullopt;
      count = b & 0x3F;
      b = Data[i++];
    }
    // A run may reach past a line's end; the rest of it is dropped at the picture's end.
    count = std::min(count, total - out.size());
    out.insert(out.end(), count, b);
  }
  return out;
}

// The 16-colour palette of the header, or the 256-colour one after the picture.
std::array<uint32_t, 256> Palette(const uint8_t* Data, size_t Size, const TPcxHeader& H) {
  std::array<uint32_t, 256> palette{};
  for (size_t c = 0; c < 16; ++c) palette[c] = Rgb(Data + 16 + 3 * c);
  if (H.BitsPerPixel == 1 && H.Planes == 1) {
    palette[0] = 0xFF000000u;
    palette[1] = 0xFFFFFFFFu;
  }
  // The size test comes first so that the marker's index cannot wrap below zero. Without the
  // marker the header's 16 colours stay in use.
  if (H.BitsPerPixel == 8 && H.Planes == 1 && Size >= kHeaderSize + kPaletteSize &&
      Data[Size - kPaletteSize] == 0x0C) {
    for (size_t c = 0; c < 256; ++c) palette[c] = Rgb(Data + Size - kPaletteSize + 1 + 3 * c);
  }
  return palette;
}

uint32_t Pixel(const uint8_t* Line, const TPcxHeader& H, uint32_t X,
               const std::array<uint32_t, 256>& Palette) {
  const size_t stride = H.BytesPerLine;
  if (H.BitsPerPixel == 8 && H.Planes >= 3) {
    const uint32_t alpha = H.Planes == 4 ? uint32_t{Line[3 * stride + X]} << 24 : 0xFF000000u;
    return alpha | (uint32_t{Line[X]} << 16) | (uint32_t{Line[stride + X]} << 8) | Line[2 * stride + X];
  }
  if (H.BitsPerPixel == 8) return Palette[Line[X]];
  if (H.BitsPerPixel == 1) {
    uint32_t index = 0;
    // The leftmost pixel is the highest bit: X = 10 reads bit 5 of byte 1. Plane p supplies bit p
    // of the index.
    for (uint32_t p = 0; p < H.Planes; ++p) index |= ((Line[p * stride + X / 8] >> (7 - X % 8)) & 1u) << p;
    return Palette[index];
  }
  const uint32_t perByte = 8u / H.BitsPerPixel;
  // For 2 bits and X = 5, a byte holds 4 pixels, so byte 1 is shifted right by 8 - 2 * 2 = 4.
  const uint32_t shift = 8 - H.BitsPerPixel * (X % perByte + 1);
  return Palette[(Line[X / perByte] >> shift) & ((1u << H.BitsPerPixel) - 1)];
}

}  // namespace

std::optional<TPcxHeader> ReadPcxHeader(const uint8_t* Data, size_t Size) {
  if (Data == nullptr || Size < kHeaderSize || Data[0] != 0x0A || Data[1] > 5 || Data[2] > 1)
    return std::nullopt;
  TPcxHeader h;
  const uint16_t xMin = Word(Data + 4), yMin = Word(Data + 6), xMax = Word(Data + 8), yMax = Word(Data + 10);
  if (xMax < xMin || yMax < yMin) return std::nullopt;
  // The bounds are inclusive, so 0 to 319 is 320 pixels; widening first lets 0 to 65535 give
  // 65536.
  h.Width = uint32_t{xMax} - xMin + 1;
  h.Height = uint32_t{yMax} - yMin + 1;
  h.BitsPerPixel = Data[3];
  h.Planes = Data[65];
  h.BytesPerLine = Word(Data + 66);
  h.Encoded = Data[2] == 1;
  if (!KnownLayout(h.BitsPerPixel, h.Planes)) return std::nullopt;
  // A line must hold every pixel of the picture's width.
  if (uint64_t{h.BytesPerLine} * 8 < uint64_t{h.Width} * h.BitsPerPixel) return std::nullopt;
  return h;
}

std::optional<TPcxImage> DecodePcx(const uint8_t* Data, size_t Size, uint64_t MaxPixels) {
  const std::optional<TPcxHeader> header = ReadPcxHeader(Data, Size);
  if (!header || uint64_t{header->Width} * header->Height > MaxPixels) return std::nullopt;
  const TPcxHeader& h = *header;
  // Even a perfect run-length code needs a byte pair per 63 bytes: refuse before allocating.
  const uint64_t unpacked = uint64_t{h.BytesPerLine} * h.Planes * h.Height;
  // Size is at least 128 here, so the subtraction cannot wrap. The bound is loose, allowing 63
  // bytes per input byte, and Unpack still checks every read.
  if (unpacked > (Size - kHeaderSize) * (h.Encoded ? 63u : 1u)) return std::nullopt;
  const std::optional<std::vector<uint8_t>> lines = Unpack(Data, Size, h);
  if (!lines) return std::nullopt;
  const std::array<uint32_t, 256> palette = Palette(Data, Size, h);
  TPcxImage image;
  image.Width = h.Width;
  image.Height = h.Height;
  image.Pixels.resize(size_t{h.Width} * h.Height);
  const size_t lineBytes = size_t{h.BytesPerLine} * h.Planes;
  for (uint32_t y = 0; y < h.Height; ++y) {
    // Lines are spaced by their stored length, so padding bytes beyond Width are skipped.
    const uint8_t* line = lines->data() + y * lineBytes;
    for (uint32_t x = 0; x < h.Width; ++x) image.Pixels[size_t{y} * h.Width + x] = Pixel(line, h, x, palette);
  }
  return image;
}
