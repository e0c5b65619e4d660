#include "hexview/engine/HexNibbleShift.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "hexview/engine/THexShiftFile.h"

namespace {

// The tail from Pos with every nibble moved one place to the right, into File.
void WriteShiftedCopy(const THexByteStore& Data, int64_t Pos, THexShiftFile& File) {
  uint8_t carry = 0;
  std::vector<uint8_t> block;
  Data.Visit(Pos, Data.Size() - Pos, [&](const uint8_t* Src, size_t N) {
    block.resize(N);
    for (size_t i = 0; i < N; ++i) {
      block[i] = static_cast<uint8_t>((Src[i] >> 4) | (carry << 4));
      carry = Src[i] & 0x0F;
    }
    File.Write(block.data(), N);
    return true;
  });
  File.Flush();
}

uint8_t ByteAt(const THexByteStore& Data, int64_t Pos) {
  uint8_t b = 0;
  Data.Read(Pos, &b, 1);
  return b;
}

}  // namespace

void ShiftNibbles(THexByteStore& Data, int64_t Pos, bool Insert, bool AtHighNibble,
                  const std::function<void()>& BeforeChange) {
  const int64_t n = Data.Size();
  const uint8_t first = ByteAt(Data, Pos), last = ByteAt(Data, n - 1);
  THexShiftFile file;
  WriteShiftedCopy(Data, Pos, file);
  // The new tail: insert keeps the whole shifted copy and adds a byte for the last low
  // nibble; delete drops the copy's first byte (the nibble that goes) and keeps the size.
  const int64_t length = Insert ? n - Pos + 1 : n - Pos;
  const int64_t skip = Insert ? 0 : 1;
  Data.Reserve(length);
  if (BeforeChange) BeforeChange();
  std::vector<uint8_t> block;
  int64_t start = -1;
  for (int64_t done = 0; done < length;) {
    const int64_t chunk = std::min<int64_t>(length - done, 65536);
    block.resize(static_cast<size_t>(chunk));
    // The shifted copy holds n - Pos bytes; past it comes the byte that ends the tail.
    const int64_t fromFile = std::clamp<int64_t>(n - Pos - skip - done, 0, chunk);
    if (fromFile > 0)
      file.ReadAt(static_cast<size_t>(skip + done), block.data(), static_cast<size_t>(fromFile));
    if (done + chunk == length) block.back() = static_cast<uint8_t>(last << 4);
    if (done == 0 && Insert)
      block[0] = AtHighNibble ? static_cast<uint8_t>(first >> 4) : static_cast<uint8_t>(first & 0xF0);
    else if (done == 0 && !AtHighNibble)
      block[0] = static_cast<uint8_t>((first & 0xF0) | (block[0] & 0x0F));
    const int64_t at = Data.AppendAdded(block.data(), chunk);
    if (start < 0) start = at;
    done += chunk;
  }
  Data.TakePieces(Pos, n - Pos);
  Data.InsertPieces(Pos, {THexPiece{psAdded, start, length}});
}
