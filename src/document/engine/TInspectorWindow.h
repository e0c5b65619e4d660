#pragma once
// The 16 bytes the inspector reads at the caret, and the numbers it reads them as.
//
// Bytes past the end of the data are 0. Swapped readings are big-endian: the 16-, 32-
// and 64-bit values read the bytes in file order from the most significant end, and the
// GUID block is the 16 bytes reversed. The 8-bit value and the instruction always use
// the bytes in file order.
#include <array>
#include <cstdint>

#include "hexview/engine/THexByteSource.h"

struct TInspectorWindow {
  std::array<uint8_t, 16> Bytes{};

  // The bytes of Data[0 .. Size) from Pos on; Pos outside the data gives all zeros.
  static TInspectorWindow Read(const uint8_t* Data, int64_t Size, int64_t Pos);
  // The same, reading only those bytes of Source.
  static TInspectorWindow Read(const THexByteSource& Source, int64_t Pos);

  uint8_t Byte() const { return Bytes[0]; }
  uint16_t Word(bool Swap) const { return static_cast<uint16_t>(Unsigned(2, Swap)); }
  uint32_t DWord(bool Swap) const { return static_cast<uint32_t>(Unsigned(4, Swap)); }
  uint64_t QWord(bool Swap) const { return Unsigned(8, Swap); }
  std::array<uint8_t, 16> Block(bool Swap) const;

 private:
  uint64_t Unsigned(int Width, bool Swap) const;
};
