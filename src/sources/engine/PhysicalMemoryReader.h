#pragma once
// Copies a range of physical memory into a buffer. Methods, in order: a page-aligned
// read-only mapping of the memory device, a plain read of it, and for the first megabyte
// the DOS ROM-dump program. When none serves, DataValid is false, there is no data and
// Failure() tells why; SaveToStream then raises instead of producing an empty document.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "sources/engine/TDevicePaths.h"

class PhysicalMemoryReader {
 public:
  explicit PhysicalMemoryReader(TDevicePaths Paths = {});

  // Reads MemorySize bytes from StartAddress. The mask is accepted for symmetry with the
  // other system-information readers and ignored.
  void Refresh(uint32_t ScopeMask = 0x3FFFFF);
  // Writes the MemorySize bytes read to Out at its current put position (a fresh stream
  // receives exactly the data). EInOutError when the last Refresh produced nothing.
  void SaveToStream(std::ostream& Out) const;

  // Takes bytes obtained some other way (a table handed out by the system) as this
  // reader's data, as if read from StartAddress on.
  void Assign(uint64_t StartAddress, std::vector<uint8_t> Bytes);
  // Drops the data and records why there is none.
  void Invalidate(const std::string& Failure);

  bool DataValid() const { return FDataValid; }
  uint32_t PageSize() const { return FPageSize; }
  const std::vector<uint8_t>& Data() const { return FData; }
  const std::string& Failure() const { return FFailure; }

  uint64_t StartAddress() const { return FStartAddress; }
  void SetStartAddress(uint64_t Value) { FStartAddress = Value; }
  uint32_t MemorySize() const { return FMemorySize; }
  void SetMemorySize(uint32_t Value) { FMemorySize = Value; }
  // Last address of the range, kept for callers that scan it.
  uint64_t EndAddress() const { return FEndAddress; }
  void SetEndAddress(uint64_t Value) { FEndAddress = Value; }
  // Where the ROM-dump fallback may create its folder; empty = the system's temp folder.
  void SetTempFolder(const std::string& Value) { FTempFolder = Value; }

 private:
  bool ReadFromDevice(std::string& Reason);
  bool ReadThroughRomDump(std::string& Reason);

  TDevicePaths FPaths;
  bool FDataValid = false;
  uint32_t FPageSize;
  std::vector<uint8_t> FData;
  std::string FFailure;
  uint64_t FStartAddress = 0;
  uint32_t FMemorySize = 0;
  uint64_t FEndAddress = 0;
  std::string FTempFolder;
};
