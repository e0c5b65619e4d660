#pragma once
// Little-endian reads from the bytes of a program image, each checked against their end.
// A read outside raises EPeOutOfBounds, which the readers built on it turn into "not
// found", so no offset taken from a file is ever followed unchecked.
#include <cstdint>
#include <span>
#include <string>

struct EPeOutOfBounds {};

class TPeBytes {
 public:
  explicit TPeBytes(std::span<const uint8_t> Bytes) : FBytes(Bytes) {}
  uint64_t Size() const { return FBytes.size(); }
  bool Has(uint64_t Offset, uint64_t Count) const {
    return Offset <= FBytes.size() && Count <= FBytes.size() - Offset;
  }
  uint8_t U8(uint64_t Offset) const {
    if (!Has(Offset, 1)) throw EPeOutOfBounds{};
    return FBytes[Offset];
  }
  uint16_t U16(uint64_t Offset) const {
    if (!Has(Offset, 2)) throw EPeOutOfBounds{};
    return static_cast<uint16_t>(FBytes[Offset] | FBytes[Offset + 1] << 8);
  }
  uint32_t U32(uint64_t Offset) const {
    return static_cast<uint32_t>(U16(Offset)) | static_cast<uint32_t>(U16(Offset + 2)) << 16;
  }
  // Count bytes from Offset.
  std::span<const uint8_t> Slice(uint64_t Offset, uint64_t Count) const {
    if (!Has(Offset, Count)) throw EPeOutOfBounds{};
    return FBytes.subspan(Offset, Count);
  }
  // A zero-terminated UTF-16 string (as UTF-8) from Offset, read no further than Limit;
  // End receives the offset after its terminator (or Limit).
  std::string Utf16(uint64_t Offset, uint64_t Limit, uint64_t& End) const;

 private:
  std::span<const uint8_t> FBytes;
};
