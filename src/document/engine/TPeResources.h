#pragma once
// The resource tree of a Windows program image (PE32 or PE32+): where the data of a
// resource lies in the file's bytes. Every header field, directory entry and address is
// checked against the bytes before it is used; an image that is not a PE image, or whose
// tree leads outside its bytes, simply has no resources.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class TPeResources {
 public:
  static constexpr uint16_t rtIcon = 3;
  static constexpr uint16_t rtGroupIcon = 14;
  static constexpr uint16_t rtVersion = 16;

  explicit TPeResources(std::span<const uint8_t> Image);

  // The data of the resource of type Type and name Name (a numeric ID; -1: the first one
  // listed, whatever its name), in its first language; nothing when missing or damaged.
  std::optional<std::span<const uint8_t>> Find(uint16_t Type, int Name = -1) const;

 private:
  struct TSection {
    uint32_t VirtualAddress;
    uint32_t RawSize;
    uint32_t RawPointer;
  };
  bool ReadHeaders(uint32_t& ResourceRva);
  bool RvaToOffset(uint64_t Rva, uint64_t Count, uint64_t& Offset) const;
  // The entry with the ID Id of the directory at DirOffset (the first entry when Id < 0).
  bool FindEntry(uint64_t DirOffset, int Id, uint32_t& Target) const;
  std::optional<std::span<const uint8_t>> Lookup(uint16_t Type, int Name) const;

  std::span<const uint8_t> FImage;
  std::vector<TSection> FSections;
  bool FValid = false;
  uint64_t FResourceBase = 0;
};
