/*
 * Copies up to 16 bytes into a zero-filled window, from which the numbers are then assembled
 * without going back to the data.
 */
#include "document/engine/TInspectorWindow.h"

#include <algorithm>
#include <cstring>

TInspectorWindow TInspectorWindow::Read(const uint8_t* Data, int64_t Size, int64_t Pos) {
  TInspectorWindow window;
  if (Pos < 0 || Pos >= Size) return window;
  // Three bytes before the end, 3 are copied and the other 13 stay 0.
  const auto count = static_cast<size_t>(std::min<int64_t>(16, Size - Pos));
  std::memcpy(window.Bytes.data(), Data + Pos, count);
  return window;
}

TInspectorWindow TInspectorWindow::Read(const THexByteSource& Source, int64_t Pos) {
  TInspectorWindow window;
  if (Pos < 0 || Pos >= Source.Size()) return window;
  Source.Read(Pos, window.Bytes.data(), std::min<int64_t>(16, Source.Size() - Pos));
  return window;
}

uint64_t TInspectorWindow::Unsigned(int Width, bool Swap) const {
  uint64_t value = 0;
  for (int i = 0; i < Width; ++i) {
    // Bytes 12 34 with Width 2: unswapped takes index 1 first and gives 0x3412, swapped gives
    // 0x1234.
    const int from = Swap ? i : Width - 1 - i;
    value = value << 8 | Bytes[static_cast<size_t>(from)];
  }
  return value;
}

std::array<uint8_t, 16> TInspectorWindow::Block(bool Swap) const {
  std::array<uint8_t, 16> block = Bytes;
  if (Swap) std::reverse(block.begin(), block.end());
  return block;
}
