#pragma once
// Finds the machine's drives and what they hold. Drive n is the n-th whole-disk block
// device under <SysRoot>/block, in name order, that has a device behind it (or is a loop
// device with a backing file), a size above 0 and is not hidden; its node is
// <DevDir>/<name>. Model, type and removability come from sysfs; size and geometry from
// the open device; partitions from libblkid. Devices are only ever opened read-only.
#include <string>
#include <vector>

#include "sources/engine/TDeviceInfo.h"
#include "sources/engine/TDevicePaths.h"

struct TDriveEntry {
  int Number = 0;
  std::string Name;        // "sda"
  std::string DevicePath;  // "/dev/sda"
  bool Opened = false;     // false: the device would not open; Failure says why
  std::string Failure;
  TDeviceInfo Info;
};

class TDiskEnumerator {
 public:
  static constexpr int MaxDrives = 256;

  explicit TDiskEnumerator(TDevicePaths Paths = {});

  // The block device names that count as drives, in drive-number order.
  std::vector<std::string> DriveNames() const;
  // Every drive, with its details when it opened.
  std::vector<TDriveEntry> Enumerate() const;
  // What sysfs says about a drive (model, type, removable); needs no device access.
  TDeviceInfo ReadStorageDescriptor(const std::string& Name) const;
  // Size, geometry and partitions read from an open descriptor of the drive. A query that
  // fails leaves its fields as they were.
  static void ReadDeviceDetails(int Fd, TDeviceInfo& Info);

  // Texts and image index of the picker's tree nodes.
  static std::string DriveNodeText(const TDeviceInfo& Info);
  static std::string PartitionNodeText(const TPartitionInformation& Partition);
  static int DriveImageIndex(const TDeviceInfo& Info);
  // A whole number with "," between groups of three digits.
  static std::string FormatThousands(uint64_t Value);

 private:
  std::string BlockDir() const;
  TDevicePaths FPaths;
};
