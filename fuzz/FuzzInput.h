#pragma once
// Reads a fuzz input as a stream of small decisions. Past the end every read gives 0, so a
// short input still runs a whole (if dull) case instead of stopping half-way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

inline void Check(bool Condition) {
  if (!Condition) std::abort();
}

class TFuzzInput {
 public:
  TFuzzInput(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}

  bool Empty() const { return FPos >= FSize; }
  size_t Left() const { return FSize - FPos; }

  uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
  bool Flag() { return (Byte() & 1) != 0; }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{Byte()} << (8 * i);
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  // A value in Lo..Hi (inclusive); the whole int range when Hi - Lo + 1 wraps to 0.
  int Range(int Lo, int Hi) {
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(Hi) - Lo + 1);
    if (span == 0) return static_cast<int>(static_cast<uint32_t>(Lo) + U32());
    const uint32_t raw =
        span <= 256 ? Byte() : (span <= 65536 ? uint32_t{Byte()} | uint32_t{Byte()} << 8 : U32());
    return static_cast<int>(Lo + static_cast<int64_t>(raw % span));
  }
  // Up to Max bytes, the count taken from the input first.
  std::vector<uint8_t> Bytes(size_t Max) {
    size_t n = static_cast<size_t>(Range(0, static_cast<int>(Max)));
    if (n > Left()) n = Left();
    std::vector<uint8_t> out(FData + FPos, FData + FPos + n);
    FPos += n;
    return out;
  }
  // Everything not read yet.
  std::vector<uint8_t> Rest() {
    std::vector<uint8_t> out(FData + FPos, FData + FSize);
    FPos = FSize;
    return out;
  }
  // Text up to the next newline (not included) or the end.
  std::string Line() {
    std::string out;
    while (FPos < FSize && FData[FPos] != '\n') out += static_cast<char>(FData[FPos++]);
    if (FPos < FSize) ++FPos;
    return out;
  }

 private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

}  // namespace fuzz
