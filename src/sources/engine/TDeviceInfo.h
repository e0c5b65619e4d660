#pragma once
// What the drive enumeration learns about one drive.
#include <cstdint>
#include <string>
#include <vector>

// Device types as the picker tells them apart.
constexpr uint32_t dtCdRom = 2;
constexpr uint32_t dtDisk = 7;
constexpr uint32_t dtTape = 31;
constexpr uint32_t dtDvd = 51;

struct TDiskGeometry {
  int64_t Cylinders = 0;
  uint32_t MediaType = 0;  // 11 removable media, 12 fixed media, 0 unknown
  uint32_t TracksPerCylinder = 0;
  uint32_t SectorsPerTrack = 0;
  uint32_t BytesPerSector = 0;
};

// One partition of a drive. Offsets and lengths are in bytes.
struct TPartitionInformation {
  int64_t StartingOffset = 0;
  int64_t PartitionLength = 0;
  uint32_t HiddenSectors = 0;
  uint32_t PartitionNumber = 0;
  uint8_t PartitionType = 0;  // the MBR type byte; GPT type GUIDs are mapped onto it
  bool BootIndicator = false;
  bool RecognizedPartition = false;
  bool RewritePartition = false;
  std::string TypeGuid;  // lower-case GPT partition type GUID, empty on MBR disks
};

using TDiskLayout = std::vector<TPartitionInformation>;

struct TDeviceInfo {
  std::string Model;
  uint32_t DeviceType = 0;
  bool RemovableMedia = false;
  TDiskGeometry Geometry;
  uint64_t Size = 0;  // bytes, 0 when the drive would not tell
  TDiskLayout Layout;
};
