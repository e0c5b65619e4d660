#pragma once
// Small pictures and picture headers written byte by byte for the interpreter's tests.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace quillontest {

using TBytes = std::vector<uint8_t>;

inline void PutLe(TBytes& B, size_t At, uint32_t Value, size_t Length) {
  if (B.size() < At + Length) B.resize(At + Length);
  for (size_t i = 0; i < Length; ++i) B[At + i] = static_cast<uint8_t>(Value >> (8 * i));
}

inline void PutBe(TBytes& B, size_t At, uint32_t Value, size_t Length) {
  if (B.size() < At + Length) B.resize(At + Length);
  for (size_t i = 0; i < Length; ++i) B[At + i] = static_cast<uint8_t>(Value >> (8 * (Length - 1 - i)));
}

// A PCX header for Width x Height with the given layout; the picture data follows.
inline TBytes PcxHeader(uint16_t Width, uint16_t Height, uint8_t Bits, uint8_t Planes,
                        uint16_t BytesPerLine) {
  TBytes b(128, 0);
  b[0] = 0x0A;
  b[1] = 5;
  b[2] = 1;
  b[3] = Bits;
  PutLe(b, 8, Width - 1u, 2);
  PutLe(b, 10, Height - 1u, 2);
  b[65] = Planes;
  PutLe(b, 66, BytesPerLine, 2);
  return b;
}

// A 256-colour PCX whose pixel x of row y has colour index (x + y) & 0xFF; colour i is
// (i, 255 - i, 7).
inline TBytes Pcx256(uint16_t Width, uint16_t Height) {
  TBytes b = PcxHeader(Width, Height, 8, 1, Width);
  for (uint16_t y = 0; y < Height; ++y) {
    for (uint16_t x = 0; x < Width; ++x) {
      const uint8_t v = static_cast<uint8_t>(x + y);
      if ((v & 0xC0) == 0xC0) b.push_back(0xC1);  // a run of one keeps the value literal
      b.push_back(v);
    }
  }
  b.push_back(0x0C);
  for (int i = 0; i < 256; ++i)
    b.insert(b.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7});
  return b;
}

// A placeable Windows metafile header with a bounding box and units per inch, followed
// by the standard header and the closing record.
inline TBytes PlaceableMetafile(int16_t Left, int16_t Top, int16_t Right, int16_t Bottom, uint16_t Inch) {
  TBytes b;
  PutLe(b, 0, 0x9AC6CDD7u, 4);
  PutLe(b, 6, static_cast<uint16_t>(Left), 2);
  PutLe(b, 8, static_cast<uint16_t>(Top), 2);
  PutLe(b, 10, static_cast<uint16_t>(Right), 2);
  PutLe(b, 12, static_cast<uint16_t>(Bottom), 2);
  PutLe(b, 14, Inch, 2);
  b.resize(46, 0);
  uint32_t sum = 0;
  for (size_t i = 0; i < 10; ++i) sum ^= static_cast<uint32_t>(b[2 * i] | (b[2 * i + 1] << 8));
  PutLe(b, 20, sum, 2);
  PutLe(b, 22, 1, 2);       // in memory
  PutLe(b, 24, 9, 2);       // header words
  PutLe(b, 26, 0x0300, 2);  // version
  PutLe(b, 28, 12, 4);      // size in words
  PutLe(b, 32, 0, 2);       // objects
  PutLe(b, 34, 3, 4);       // largest record
  PutLe(b, 38, 0, 2);
  PutLe(b, 40, 3, 4);  // the closing record
  PutLe(b, 44, 0, 2);
  return b;
}

// An enhanced metafile of only its header and end record, framed in 0.01 mm units.
inline TBytes EnhancedMetafile(int32_t FrameRight, int32_t FrameBottom) {
  TBytes b;
  PutLe(b, 0, 1, 4);
  PutLe(b, 4, 108, 4);
  PutLe(b, 32, static_cast<uint32_t>(FrameRight), 4);
  PutLe(b, 36, static_cast<uint32_t>(FrameBottom), 4);
  PutLe(b, 40, 0x464D4520u, 4);
  PutLe(b, 44, 0x10000, 4);
  PutLe(b, 48, 108 + 20, 4);
  PutLe(b, 52, 2, 4);
  PutLe(b, 56, 1, 2);
  PutLe(b, 72, 1920, 4);
  PutLe(b, 76, 1080, 4);
  PutLe(b, 80, 508, 4);
  PutLe(b, 84, 286, 4);
  PutLe(b, 108, 14, 4);  // EMR_EOF
  PutLe(b, 112, 20, 4);
  PutLe(b, 124, 20, 4);
  return b;
}

}  // namespace quillontest
