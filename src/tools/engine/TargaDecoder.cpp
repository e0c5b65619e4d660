/*
 * Turns a Targa file held in memory into top-down 0xAARRGGBB pixels. ReadHeader first rejects
 * unsupported combinations, so the later steps can rely on nonzero dimensions and a known pixel
 * size. DecodeTarga then locates the colour map and the pixel data behind the header, Unpack
 * brings plain and run-length data into one flat layout, and the final loop converts each pixel
 * and moves it to its place. A failed check at any stage yields nullopt, not a partial picture.
 */
#include "tools/engine/TargaDecoder.h"

namespace {

constexpr size_t kHeaderSize = 18;

struct THeader {
  uint8_t IdLength, MapType, Type;
  uint16_t MapFirst, MapLength;
  uint8_t MapBits;
  uint16_t Width, Height;
  uint8_t Depth, Descriptor;
  bool Mapped() const { return (Type & 7) == 1; }
  bool Grey() const { return (Type & 7) == 3; }
  bool Packed() const { return (Type & 8) != 0; }
};

uint16_t Word(const uint8_t* P) {
  return static_cast<uint16_t>(P[0] | (P[1] << 8));
}

bool ValidColourBits(uint8_t Bits) {
  return Bits == 15 || Bits == 16 || Bits == 24 || Bits == 32;
}

std::optional<THeader> ReadHeader(const uint8_t* D, size_t Size) {
  if (D == nullptr || Size < kHeaderSize) return std::nullopt;
  const THeader h{D[0], D[1], D[2], Word(D + 3), Word(D + 5), D[7], Word(D + 12), Word(D + 14), D[16], D[17]};
  const uint8_t kind = h.Type & 7;
  // Bit 3 only marks run-length packing, so it is masked out of the range check: types 2 and 10
  // both pass as true colour, while 4 and 12 fail.
  if ((h.Type & ~uint8_t{8}) > 3 || kind == 0 || h.MapType > 1 || h.Width == 0 || h.Height == 0)
    return std::nullopt;
  if (h.Mapped() && (h.MapType != 1 || h.Depth != 8 || !ValidColourBits(h.MapBits))) return std::nullopt;
  if (h.Grey() && h.Depth != 8) return std::nullopt;
  if (kind == 2 && !ValidColourBits(h.Depth)) return std::nullopt;
  // A true colour or grey picture may carry a map it does not use; the entry size must still be
  // valid, because DecodeTarga skips the map by it.
  if (h.MapType == 1 && !ValidColourBits(h.MapBits)) return std::nullopt;
  return h;
}

// One pixel of Bits bits (little-endian) as 0xAARRGGBB.
uint32_t Colour(const uint8_t* P, uint8_t Bits) {
  if (Bits == 24) return 0xFF000000u | (uint32_t{P[2]} << 16) | (uint32_t{P[1]} << 8) | P[0];
  if (Bits == 32) return (uint32_t{P[3]} << 24) | (uint32_t{P[2]} << 16) | (uint32_t{P[1]} << 8) | P[0];
  const uint16_t v = Word(P);
  // Repeating the top bits at the bottom spreads five bits over the full byte range: 31 gives 248
  // | 7 = 255, and 16 gives 128 | 4 = 132.
  const auto scale = [](uint32_t Five) { return (Five << 3) | (Five >> 2); };
  return 0xFF000000u | (scale((v >> 10) & 31) << 16) | (scale((v >> 5) & 31) << 8) | scale(v & 31);
}

// The pixels in file order, each as its raw bytes expanded from the runs.
std::optional<std::vector<uint8_t>> Unpack(const uint8_t* D, size_t Size, size_t At, const THeader& H) {
  const size_t bytesPer = (H.Depth + 7u) / 8u;
  const size_t total = size_t{H.Width} * H.Height * bytesPer;
  if (!H.Packed()) {
    // At is compared first because Size - At would wrap around if At were larger.
    if (At > Size || Size - At < total) return std::nullopt;
    return std::vector<uint8_t>(D + At, D + At + total);
  }
  std::vector<uint8_t> out;
  out.reserve(total);
  while (out.size() < total) {
    if (At >= Size) return std::nullopt;
    const uint8_t packet = D[At++];
    const size_t count = (packet & 0x7Fu) + 1u;
    // A packet byte of 0x83 repeats one stored pixel four times; 0x03 is followed by four separate
    // pixels, 12 bytes at 24 bits.
    const size_t take = (packet & 0x80) != 0 ? bytesPer : count * bytesPer;
    if (Size - At < take) return std::nullopt;
    for (size_t i = 0; i < ((packet & 0x80) != 0 ? count : 1); ++i)
      out.insert(out.end(), D + At, D + At + take);
    At += take;
  }
  // The last packet may run past the end of the picture; the surplus is cut off.
  out.resize(total);
  return out;
}

}  // namespace

std::optional<TTargaImage> DecodeTarga(const uint8_t* Data, size_t Size, uint64_t MaxPixels) {
  const std::optional<THeader> header = ReadHeader(Data, Size);
  if (!header || uint64_t{header->Width} * header->Height > MaxPixels) return std::nullopt;
  const THeader& h = *header;
  const size_t mapBytes = h.MapType == 1 ? size_t{h.MapLength} * ((h.MapBits + 7u) / 8u) : 0;
  const size_t mapAt = kHeaderSize + h.IdLength;
  if (Size < mapAt + mapBytes) return std::nullopt;
  // Even the best run-length code needs a byte per 128 pixels: refuse before allocating.
  const uint64_t pixels = uint64_t{h.Width} * h.Height;
  if (h.Packed() && pixels > (Size - mapAt - mapBytes) * 128) return std::nullopt;
  const auto raw = Unpack(Data, Size, mapAt + mapBytes, h);
  if (!raw) return std::nullopt;
  TTargaImage image;
  image.Width = h.Width;
  image.Height = h.Height;
  image.Pixels.resize(static_cast<size_t>(pixels));
  const size_t bytesPer = (h.Depth + 7u) / 8u, mapEntry = (h.MapBits + 7u) / 8u;
  const bool fromTop = (h.Descriptor & 0x20) != 0, fromRight = (h.Descriptor & 0x10) != 0;
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* p = raw->data() + i * bytesPer;
    uint32_t colour;
    if (h.Mapped()) {
      // Map entries are numbered from MapFirst: with MapFirst 16, pixel value 18 takes entry 2. A
      // value below MapFirst would wrap in the subtraction and is refused.
      const size_t index = size_t{p[0]} - h.MapFirst;
      if (p[0] < h.MapFirst || index >= h.MapLength) return std::nullopt;
      colour = Colour(Data + mapAt + index * mapEntry, h.MapBits);
    } else {
      colour = h.Grey() ? 0xFF000000u | (uint32_t{p[0]} * 0x010101u) : Colour(p, h.Depth);
    }
    const size_t x = i % h.Width, y = i / h.Width;
    // Without the 0x20 bit the first row in the file is the bottom one: at height 10, y 0 lands in
    // row 9.
    const size_t row = fromTop ? y : h.Height - 1 - y, column = fromRight ? h.Width - 1 - x : x;
    image.Pixels[row * h.Width + column] = colour;
  }
  return image;
}
