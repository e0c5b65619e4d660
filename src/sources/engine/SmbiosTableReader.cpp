#include "sources/engine/SmbiosTableReader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Le32(const uint8_t* p) {
  return uint32_t{Le16(p)} | uint32_t{Le16(p + 2)} << 16;
}
uint64_t Le64(const uint8_t* p) {
  return uint64_t{Le32(p)} | uint64_t{Le32(p + 4)} << 32;
}

bool Matches(const uint8_t* Bytes, size_t Available, size_t At, const char* Anchor) {
  size_t n = std::strlen(Anchor);
  return At + n <= Available && std::memcmp(Bytes + At, Anchor, n) == 0;
}

// The largest table taken, from the system or from memory: far above any real one, and a
// bound for a file that never ends (a link to a character device, say) or an entry point
// whose 32-bit length is garbage.
constexpr size_t MaxTableSize = size_t{64} << 20;
// An entry point is at most a few dozen bytes.
constexpr size_t MaxEntryPointSize = 4096;

// The bytes of a whole file of at most Limit bytes through the device opener; false with
// the reason otherwise.
bool ReadWholeFile(const TDevicePaths& Paths, const std::string& Path, size_t Limit,
                   std::vector<uint8_t>& Bytes, std::string& Reason) {
  Bytes.clear();
  int fd = Paths.Open(Path);
  if (fd < 0) {
    if (errno != ENOENT) Reason = DeviceAccessFailure("", Path, errno);
    return false;
  }
  uint8_t chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Reason = DeviceAccessFailure("", Path, errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    if (static_cast<size_t>(n) > Limit - Bytes.size()) {
      Reason = Path + " holds more than " + std::to_string(Limit) + " bytes; it is not taken as a table.";
      Bytes.clear();
      ::close(fd);
      return false;
    }
    Bytes.insert(Bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return true;
}

// Entry point sizes needed before its fields can be read.
constexpr size_t Sm3Size = 24;
constexpr size_t SmSize = 31;
constexpr size_t DmiSize = 15;

}  // namespace

SmbiosTableReader::SmbiosTableReader(TDevicePaths Paths)
    : FPaths(Paths), FSearchArea(Paths), FTableReader(std::move(Paths)) {}

void SmbiosTableReader::Reset() {
  FEntryPointFound = false;
  FEntryPointAddress = FTableAddress = 0;
  FTableLength = 0;
  FStructureCount = 0;
  FMajorVersion = FMinorVersion = 0;
  FSource = ssNone;
}

bool SmbiosTableReader::DecodeEntryPoint(const uint8_t* Bytes, size_t Available) {
  if (Matches(Bytes, Available, 0, "_SM3_") && Available >= Sm3Size) {
    FMajorVersion = Bytes[7];
    FMinorVersion = Bytes[8];
    FTableLength = Le32(Bytes + 12);
    FTableAddress = Le64(Bytes + 16);
    FStructureCount = 0;  // a 3.x entry point does not count the structures
    return true;
  }
  if (Matches(Bytes, Available, 0, "_SM_") && Matches(Bytes, Available, 16, "_DMI_") && Available >= SmSize) {
    FMajorVersion = Bytes[6];
    FMinorVersion = Bytes[7];
    FTableLength = Le16(Bytes + 22);
    FTableAddress = Le32(Bytes + 24);
    FStructureCount = Le16(Bytes + 28);
    return true;
  }
  if (Matches(Bytes, Available, 0, "_DMI_") && Available >= DmiSize) {
    FMajorVersion = Bytes[14] >> 4;
    FMinorVersion = Bytes[14] & 0x0F;
    FTableLength = Le16(Bytes + 6);
    FTableAddress = Le32(Bytes + 8);
    FStructureCount = Le16(Bytes + 12);
    return true;
  }
  return false;
}

bool SmbiosTableReader::ScanSearchArea() {
  const std::vector<uint8_t>& data = FSearchArea.Data();
  const size_t size = data.size();
  const uint8_t* bytes = data.data();
  const uint64_t start = FSearchArea.StartAddress();
  auto found = [&](size_t at, uint64_t entryPoint) {
    if (!DecodeEntryPoint(bytes + at, size - at)) return false;
    FEntryPointFound = true;
    FEntryPointAddress = entryPoint;
    return true;
  };
  // A 3.x entry point has no second anchor; its checksum keeps stray text from counting.
  for (size_t i = 0; i + Sm3Size <= size; ++i) {
    if (!Matches(bytes, size, i, "_SM3_")) continue;
    size_t length = bytes[i + 6];
    if (length < Sm3Size || i + length > size) continue;
    uint8_t sum = 0;
    for (size_t k = 0; k < length; ++k) sum = static_cast<uint8_t>(sum + bytes[i + k]);
    if (sum == 0 && found(i, start + i)) return true;
  }
  for (size_t i = 0; i + SmSize <= size; ++i)
    if (Matches(bytes, size, i, "_SM_") && Matches(bytes, size, i + 16, "_DMI_") && found(i, start + i))
      return true;
  for (size_t i = 0; i + DmiSize <= size; ++i)
    if (Matches(bytes, size, i, "_DMI_") && start + i >= 16 && found(i, start + i - 16)) return true;
  return false;
}

bool SmbiosTableReader::ReadSystemTable(std::string& Reason) {
  fs::path dir = fs::path(FPaths.SysRoot) / "firmware" / "dmi" / "tables";
  std::vector<uint8_t> table, entryPoint;
  if (!ReadWholeFile(FPaths, (dir / "DMI").string(), MaxTableSize, table, Reason) || table.empty())
    return false;
  std::string ignored;
  if (ReadWholeFile(FPaths, (dir / "smbios_entry_point").string(), MaxEntryPointSize, entryPoint, ignored))
    DecodeEntryPoint(entryPoint.data(), entryPoint.size());
  // The kernel's table is authoritative for its own length and lies at no address of ours.
  FTableLength = static_cast<uint32_t>(table.size());
  FTableAddress = 0;
  FSearchArea.Assign(0, std::move(table));
  FTableReader.Assign(0, FSearchArea.Data());
  FSource = ssSystemTable;
  return true;
}

void SmbiosTableReader::Refresh(uint32_t) {
  Reset();
  if (!FReadLocalMemory) return;

  std::string systemReason;
  if (ReadSystemTable(systemReason)) return;

  // The firmware range in one read, then segment by segment where that fails or finds
  // nothing (the segments already covered are not read again).
  uint64_t segment = FirmwareStart;
  FSearchArea.SetStartAddress(FirmwareStart);
  FSearchArea.SetMemorySize(FirmwareSize);
  FSearchArea.SetEndAddress(FirmwareStart + FirmwareSize - 1);
  FSearchArea.Refresh();
  std::string memoryReason;
  if (FSearchArea.DataValid()) {
    if (ScanSearchArea()) FSource = ssFirmwareRange;
    segment = FirmwareStart + FirmwareSize;
  } else {
    memoryReason = FSearchArea.Failure();
  }
  for (; !FEntryPointFound && segment <= 0xFFFFF; segment += 0x10000) {
    FSearchArea.SetStartAddress(segment);
    FSearchArea.SetEndAddress(segment + 0xFFFF);
    FSearchArea.SetMemorySize(0xFFFF);
    FSearchArea.Refresh();
    if (!FSearchArea.DataValid()) {
      memoryReason = FSearchArea.Failure();
      continue;
    }
    if (ScanSearchArea()) FSource = ssMemoryScan;
  }

  if (!FEntryPointFound || FTableAddress == 0 || FTableLength == 0) {
    std::string text =
        FEntryPointFound ? "The SMBIOS entry point names no table." : "No SMBIOS entry point was found.";
    if (!systemReason.empty()) text += " " + systemReason;
    if (!FEntryPointFound && !memoryReason.empty()) text += " " + memoryReason;
    FTableReader.Invalidate(text);
    return;
  }
  if (FTableLength > MaxTableSize) {
    FTableReader.Invalidate("The SMBIOS entry point names a table of " + std::to_string(FTableLength) +
                            " bytes, more than the " + std::to_string(MaxTableSize) + " taken.");
    return;
  }

  const uint64_t areaStart = FSearchArea.StartAddress();
  const uint64_t areaSize = FSearchArea.Data().size();
  if (FSource == ssFirmwareRange && FTableAddress >= areaStart && FTableAddress - areaStart <= areaSize &&
      FTableLength <= areaSize - (FTableAddress - areaStart)) {
    auto first = FSearchArea.Data().begin() + static_cast<std::ptrdiff_t>(FTableAddress - areaStart);
    FTableReader.Assign(FTableAddress, std::vector<uint8_t>(first, first + FTableLength));
    return;
  }
  // Tables usually lie outside the range searched; they are read where the entry point says.
  FTableReader.SetStartAddress(FTableAddress);
  FTableReader.SetMemorySize(FTableLength);
  FTableReader.SetEndAddress(FTableAddress + FTableLength - 1);
  FTableReader.Refresh();
}
