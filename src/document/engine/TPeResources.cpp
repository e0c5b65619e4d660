/*
 * Finds resources in a PE image by type and name. The constructor reads the headers, collects the
 * sections and locates the resource directory; Find then walks the tree from there. Out-of-range
 * reads throw inside the helpers and are caught in the constructor and in Find, so callers see
 * only an empty result.
 */
#include "document/engine/TPeResources.h"

#include "document/engine/TPeBytes.h"

TPeResources::TPeResources(std::span<const uint8_t> Image) : FImage(Image) {
  try {
    uint32_t resourceRva = 0;
    // ReadHeaders must run first, since it fills the sections RvaToOffset searches. The 16 bytes
    // are the size of a directory header.
    FValid = ReadHeaders(resourceRva) && RvaToOffset(resourceRva, 16, FResourceBase);
  } catch (const EPeOutOfBounds&) {
    FValid = false;
  }
}

bool TPeResources::ReadHeaders(uint32_t& ResourceRva) {
  const TPeBytes bytes(FImage);
  if (bytes.U16(0) != 0x5A4D) return false;  // "MZ"
  const uint64_t pe = bytes.U32(0x3C);
  if (bytes.U32(pe) != 0x00004550) return false;  // "PE\0\0"
  const uint64_t coff = pe + 4;
  const uint16_t sectionCount = bytes.U16(coff + 2);
  const uint16_t optionalSize = bytes.U16(coff + 16);
  const uint64_t optional = coff + 20;
  const uint16_t magic = bytes.U16(optional);
  uint64_t countAt = 0;
  if (magic == 0x10B)
    countAt = 92;
  else if (magic == 0x20B)
    countAt = 108;
  else
    return false;
  // The resource directory is entry 2 of the data directories.
  const uint64_t resourceEntry = countAt + 4 + 2 * 8;
  // Entry 2 exists only if at least three are declared and it fits in the optional header: for
  // magic 0x10B it sits at 112, so 120 bytes are needed.
  if (bytes.U32(optional + countAt) < 3 || resourceEntry + 8 > optionalSize) return false;
  ResourceRva = bytes.U32(optional + resourceEntry);
  const uint64_t table = optional + optionalSize;
  for (uint64_t i = 0; i < sectionCount; ++i) {
    const uint64_t s = table + i * 40;
    FSections.push_back({bytes.U32(s + 12), bytes.U32(s + 16), bytes.U32(s + 20)});
  }
  return ResourceRva != 0;
}

bool TPeResources::RvaToOffset(uint64_t Rva, uint64_t Count, uint64_t& Offset) const {
  for (const TSection& s : FSections) {
    // The first test keeps the unsigned subtraction from wrapping. With a section at 0x1000 stored
    // at 0x400, address 0x1010 becomes offset 0x410.
    if (Rva < s.VirtualAddress || Rva - s.VirtualAddress >= s.RawSize) continue;
    const uint64_t inSection = Rva - s.VirtualAddress;
    if (Count > s.RawSize - inSection) return false;
    Offset = uint64_t(s.RawPointer) + inSection;
    return TPeBytes(FImage).Has(Offset, Count);
  }
  return false;
}

bool TPeResources::FindEntry(uint64_t DirOffset, int Id, uint32_t& Target) const {
  const TPeBytes bytes(FImage);
  // Entries with string names and entries with numeric IDs are counted separately but stored in
  // one run.
  const uint64_t count = uint64_t(bytes.U16(DirOffset + 12)) + bytes.U16(DirOffset + 14);
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t e = DirOffset + 16 + i * 8;
    const uint32_t name = bytes.U32(e);
    // A negative Id accepts the first entry. Otherwise entries named by a string, marked by the
    // high bit, are passed over.
    if (Id >= 0 && ((name & 0x80000000u) || name != static_cast<uint32_t>(Id))) continue;
    Target = bytes.U32(e + 4);
    return true;
  }
  return false;
}

std::optional<std::span<const uint8_t>> TPeResources::Lookup(uint16_t Type, int Name) const {
  // Type, then name, then the first language; the first two lead to directories, the
  // last to a data entry. Three fixed steps, so a tree that points back at itself ends.
  const TPeBytes bytes(FImage);
  uint64_t at = FResourceBase;
  const int ids[] = {Type, Name, -1};
  uint32_t target = 0;
  for (int level = 0; level < 3; ++level) {
    if (!FindEntry(at, ids[level], target)) return std::nullopt;
    const bool subdirectory = (target & 0x80000000u) != 0;
    if (subdirectory != (level < 2)) return std::nullopt;
    // Targets are relative to the start of the resource directory, with the high bit only a flag.
    at = FResourceBase + (target & 0x7FFFFFFFu);
  }
  // Unlike the tree's own offsets, the data address is an RVA and must go through the sections.
  const uint32_t dataRva = bytes.U32(at);
  const uint32_t size = bytes.U32(at + 4);
  uint64_t offset = 0;
  if (!RvaToOffset(dataRva, size, offset)) return std::nullopt;
  return bytes.Slice(offset, size);
}

std::optional<std::span<const uint8_t>> TPeResources::Find(uint16_t Type, int Name) const {
  if (!FValid) return std::nullopt;
  try {
    return Lookup(Type, Name);
  } catch (const EPeOutOfBounds&) {
    return std::nullopt;
  }
}
