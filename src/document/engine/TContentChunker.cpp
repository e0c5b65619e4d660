#include "document/engine/TContentChunker.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// One fixed pseudo-random value per byte value (splitmix64 from a fixed seed), so the cuts
// are the same in every run and on every machine.
const std::array<uint64_t, 256>& GearTable() {
  static const std::array<uint64_t, 256> table = [] {
    std::array<uint64_t, 256> t{};
    uint64_t state = 0x51ED2701F3A5C6B9ull;
    for (auto& v : t) {
      uint64_t z = (state += 0x9E3779B97F4A7C15ull);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      v = z ^ (z >> 31);
    }
    return t;
  }();
  return table;
}

constexpr size_t HashWindow = 64;  // bytes that still count in the rolling hash
constexpr size_t BlockSize = size_t(1) << 20;

inline uint64_t Load64(const uint8_t* P) {
  uint64_t v;
  std::memcpy(&v, P, 8);
  return v;
}

inline uint64_t Mix(uint64_t Lane, uint64_t Word) {
  Lane = (Lane ^ Word) * 0x9E3779B97F4A7C15ull;
  return Lane ^ (Lane >> 29);
}

}  // namespace

TContentChunker::TContentChunker(int AverageBits) {
  AverageBits = std::clamp(AverageBits, 6, 24);
  FMin = size_t(1) << (AverageBits - 1);
  FMax = size_t(1) << (AverageBits + 2);
  // The top bits of the rolling hash depend on all of its 64 bytes; clearing AverageBits - 1
  // of them comes about once every 2^(AverageBits - 1) bytes past the minimum length.
  FMask = ~uint64_t(0) << (64 - (AverageBits - 1));
}

int TContentChunker::AverageBitsFor(int64_t Size, int MinAverageBits, int64_t MaxChunks) {
  int bits = std::clamp(MinAverageBits, 6, 24);
  while (bits < 24 && (Size >> bits) > MaxChunks) ++bits;
  return bits;
}

size_t TContentChunker::NextCut(const uint8_t* Data, size_t Count) const {
  const auto& gear = GearTable();
  const size_t limit = std::min(Count, FMax);
  // Bytes before the minimum length decide no cut; only the last 64 of them feed the hash.
  size_t i = FMin > HashWindow ? FMin - HashWindow : 0;
  uint64_t hash = 0;
  for (; i + 1 < FMin && i < limit; ++i) hash = (hash << 1) + gear[Data[i]];
  for (; i < limit; ++i) {
    hash = (hash << 1) + gear[Data[i]];
    if ((hash & FMask) == 0) return i + 1;
  }
  return limit == FMax ? FMax : 0;
}

bool TContentChunker::Split(const TByteSource& Source, std::vector<TContentChunk>& Out,
                            const std::function<bool(int64_t Done)>& Advance) const {
  Out.clear();
  const int64_t size = Source.Size();
  Out.reserve(static_cast<size_t>(size / static_cast<int64_t>(FMin + FMin)) + 1);
  std::vector<uint8_t> buffer(static_cast<size_t>(
      std::min<int64_t>(static_cast<int64_t>(std::max(BlockSize, FMax) + FMax), std::max<int64_t>(size, 1))));
  int64_t bufferPos = 0;  // source position of buffer[0]
  size_t have = 0, start = 0;
  for (;;) {
    if (have - start < FMax && bufferPos + static_cast<int64_t>(have) < size) {
      // Keep the open chunk whole at the front, then fill the rest.
      std::memmove(buffer.data(), buffer.data() + start, have - start);
      bufferPos += static_cast<int64_t>(start);
      have -= start;
      start = 0;
      const auto n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(buffer.size() - have),
                                                           size - bufferPos - static_cast<int64_t>(have)));
      Source.Read(bufferPos + static_cast<int64_t>(have), buffer.data() + have, n);
      have += n;
      if (!Advance(bufferPos + static_cast<int64_t>(have))) return false;
    }
    if (start == have) return true;
    size_t length = NextCut(buffer.data() + start, have - start);
    if (length == 0) length = have - start;  // the source's last chunk
    Out.push_back({HashBytes(buffer.data() + start, length), bufferPos + static_cast<int64_t>(start),
                   static_cast<uint32_t>(length)});
    start += length;
  }
}

uint64_t TContentChunker::HashBytes(const uint8_t* Data, size_t Count) {
  // Four independent lanes so the multiplications overlap.
  uint64_t lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                       0x082EFA98EC4E6C89ull};
  size_t i = 0;
  for (; i + 32 <= Count; i += 32)
    for (int l = 0; l < 4; ++l) lanes[l] = Mix(lanes[l], Load64(Data + i + 8 * l));
  for (int l = 0; i + 8 <= Count; i += 8, ++l) lanes[l] = Mix(lanes[l], Load64(Data + i));
  uint64_t tail = 0;
  for (int shift = 0; i < Count; ++i, shift += 8) tail |= uint64_t{Data[i]} << shift;
  uint64_t h = Mix(lanes[0], tail ^ Count);
  for (int l = 1; l < 4; ++l) h = Mix(h, lanes[l]);
  return h ^ (h >> 32);
}
