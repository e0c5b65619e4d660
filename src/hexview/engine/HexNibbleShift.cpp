/*
 * Shifts the tail of a document by half a byte in two phases: the shifted tail goes into a
 * temporary file while Data is only read, then Data is overwritten from that file. Both directions
 * use the same right-shifted copy: insert reads it from offset 0, delete from offset 1, which
 * amounts to a left shift. The nibbles the copy cannot supply are patched in from the old first
 * and last bytes.
 */
#include "hexview/engine/HexNibbleShift.h"

#include <algorithm>
#include <cstdint>

#include "hexview/engine/THexShiftFile.h"

namespace {

// The tail from Pos with every nibble moved one place to the right, into File.
void WriteShiftedCopy(const THexMemoryStream& Data, int Pos, THexShiftFile& File) {
  const int n = static_cast<int>(Data.Size());
  uint8_t carry = 0;
  uint8_t block[512];
  for (int at = Pos; at < n; at += static_cast<int>(sizeof block)) {
    const int len = std::min<int>(sizeof block, n - at);
    const uint8_t* src = Data.PointerAt(at, len);
    for (int i = 0; i < len; ++i) {
      const uint8_t b = src[i];
      block[i] = static_cast<uint8_t>((b >> 4) | (carry << 4));
      // Carries over between blocks too; 12 34 becomes 01 23, and the final 4 is not written.
      carry = b & 0x0F;
    }
    File.Write(block, static_cast<size_t>(len));
  }
  File.Flush();
}

}  // namespace

void ShiftNibbles(THexMemoryStream& Data, int Pos, bool Insert, bool AtHighNibble,
                  const std::function<void()>& BeforeChange) {
  const int n = static_cast<int>(Data.Size());
  THexShiftFile file;
  WriteShiftedCopy(Data, Pos, file);
  // Growing comes before BeforeChange, so a failure here still leaves Data untouched.
  if (Insert) Data.EnsureCapacity(int64_t(n) + 1);
  if (BeforeChange) BeforeChange();
  // Saved now because the reads below overwrite them.
  const uint8_t first = *Data.PointerAt(Pos, 1);
  const uint8_t last = *Data.PointerAt(n - 1, 1);
  if (Insert) {
    Data.SetSize(int64_t(n) + 1);
    file.ReadAt(0, Data.PointerAt(Pos, n - Pos), static_cast<size_t>(n - Pos));
    *Data.PointerAt(Pos, 1) =
        AtHighNibble ? static_cast<uint8_t>(first >> 4) : static_cast<uint8_t>(first & 0xF0);
    *Data.PointerAt(n, 1) = static_cast<uint8_t>(last << 4);
    return;
  }
  // From 12 34 at Pos 0 this gives 23 34, then 23 40; deleting the low nibble restores the 1,
  // giving 13 40.
  file.ReadAt(1, Data.PointerAt(Pos, n - Pos - 1), static_cast<size_t>(n - Pos - 1));
  uint8_t* end = Data.PointerAt(n - 1, 1);
  *end = static_cast<uint8_t>(*end << 4);
  if (!AtHighNibble) {
    uint8_t* p = Data.PointerAt(Pos, 1);
    *p = static_cast<uint8_t>((first & 0xF0) | (*p & 0x0F));
  }
}
