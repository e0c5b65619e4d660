#pragma once
// Finds the SMBIOS structure table and reads it into TableReader. Sources, in order:
// the table the kernel hands out (<SysRoot>/firmware/dmi/tables/DMI with its
// smbios_entry_point), then the firmware range 0xC0000-0xFFFFF of physical memory read in
// one piece, then that range read one 64 KiB segment at a time. In memory the entry point
// is found by its anchor: "_SM3_", "_SM_" followed 16 bytes later by "_DMI_", or a lone
// "_DMI_". TableReader receives exactly the table, from its first structure on.
#include <cstdint>
#include <string>

#include "sources/engine/PhysicalMemoryReader.h"
#include "sources/engine/TDevicePaths.h"

enum TSmbiosSource { ssNone, ssSystemTable, ssFirmwareRange, ssMemoryScan };

class SmbiosTableReader {
 public:
  static constexpr uint64_t FirmwareStart = 0xC0000;
  static constexpr uint32_t FirmwareSize = 0x40000;

  explicit SmbiosTableReader(TDevicePaths Paths = {});

  void Refresh(uint32_t ScopeMask = 0x3FFFFF);

  PhysicalMemoryReader& SearchArea() { return FSearchArea; }
  PhysicalMemoryReader& TableReader() { return FTableReader; }
  const PhysicalMemoryReader& TableReader() const { return FTableReader; }

  // Off: Refresh keeps whatever table TableReader already holds.
  bool ReadLocalMemory() const { return FReadLocalMemory; }
  void SetReadLocalMemory(bool Value) { FReadLocalMemory = Value; }

  bool EntryPointFound() const { return FEntryPointFound; }
  uint64_t EntryPointAddress() const { return FEntryPointAddress; }
  uint64_t TableAddress() const { return FTableAddress; }
  uint16_t StructureCount() const { return FStructureCount; }
  uint32_t TableLength() const { return FTableLength; }
  uint8_t MajorVersion() const { return FMajorVersion; }
  uint8_t MinorVersion() const { return FMinorVersion; }
  TSmbiosSource Source() const { return FSource; }

 private:
  void Reset();
  bool ReadSystemTable(std::string& Reason);
  // Looks for an entry point in SearchArea's data and decodes it.
  bool ScanSearchArea();
  bool DecodeEntryPoint(const uint8_t* Bytes, size_t Available);

  TDevicePaths FPaths;
  PhysicalMemoryReader FSearchArea;
  PhysicalMemoryReader FTableReader;
  bool FReadLocalMemory = true;
  bool FEntryPointFound = false;
  uint64_t FEntryPointAddress = 0;
  uint64_t FTableAddress = 0;
  uint16_t FStructureCount = 0;
  uint32_t FTableLength = 0;
  uint8_t FMajorVersion = 0;
  uint8_t FMinorVersion = 0;
  TSmbiosSource FSource = ssNone;
};
