#pragma once
// Which data cells the document window's cell hooks colour, and in which colours: the
// date-time hits of the last scan, every zero byte, or the bytes that differ from a
// comparison partner's byte at the same position. Colours are 0xRRGGBB.
#include <cstdint>
#include <optional>

// chAligned: the differences of an aligned comparison with the partner.
enum TCellHook : uint8_t { chNone, chDateHits, chMarkZeros, chCompare, chAligned };

struct TCellHighlight {
  uint32_t Background;
  uint32_t Text;
};

// Date-time hits and zero bytes: maroon with white text when selected, else money green
// with grey text.
constexpr TCellHighlight ScanHighlight(bool Selected) {
  return Selected ? TCellHighlight{0x800000, 0xFFFFFF} : TCellHighlight{0xC0DCC0, 0x808080};
}
// Differences: black with white text when selected, else money green with black text.
constexpr TCellHighlight CompareHighlight(bool Selected) {
  return Selected ? TCellHighlight{0x000000, 0xFFFFFF} : TCellHighlight{0xC0DCC0, 0x000000};
}

// Inserted and deleted bytes of an aligned comparison (the side that has them): navy with
// white text when selected, else pale blue with black text, apart from changed bytes.
constexpr TCellHighlight GapHighlight(bool Selected) {
  return Selected ? TCellHighlight{0x000080, 0xFFFFFF} : TCellHighlight{0xC0D8F0, 0x000000};
}

// Whether a zero-byte cell at Pos is marked: Pos lies inside the data and its byte is 0.
inline bool ZeroMarked(int64_t Pos, int64_t Size, uint8_t Byte) {
  return Pos >= 0 && Pos < Size && Byte == 0;
}
// Whether a compared cell at Pos is marked: Pos lies below both sizes and the bytes differ.
inline bool DifferenceMarked(int64_t Pos, int64_t Size, int64_t PartnerSize, uint8_t Byte,
                             uint8_t PartnerByte) {
  return Pos >= 0 && Pos < Size && Pos < PartnerSize && Byte != PartnerByte;
}
