#pragma once
// Read-only byte stream over the 512-byte sectors of one drive. Every read and seek must
// be a whole number of sectors; positions are 64-bit. Nothing is ever written: the device
// is opened read-only and Write always refuses.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "sources/engine/ReadProgress.h"
#include "sources/engine/TDeviceInfo.h"
#include "sources/engine/TDevicePaths.h"

enum TSeekOrigin { soBeginning = 0, soCurrent = 1, soEnd = 2 };

// One 16-byte entry of the master boot record's partition table.
struct TPartitionTableEntry {
  uint8_t Status = 0;
  std::array<uint8_t, 3> FirstChs{};
  uint8_t Type = 0;
  std::array<uint8_t, 3> LastChs{};
  uint32_t FirstSector = 0;
  uint32_t SectorCount = 0;
};

// A run of sectors: the first one and how many.
struct TSectorExtent {
  uint64_t First = 0;
  uint64_t Count = 0;
};

class TDiskAccess {
 public:
  static constexpr int32_t SectorSize = 512;
  // Bytes moved per device read when copying out: 120 sectors.
  static constexpr int32_t CopyChunk = 61440;

  // Opens drive Drive (numbered as TDiskEnumerator numbers them), reads sector 0's
  // partition table, the size and the partition layout. EInOutError "Cannot get disk
  // access." when it does not open, "Cannot get disk geometry." when its size is unknown.
  explicit TDiskAccess(uint8_t Drive, const TDevicePaths& Paths = {});
  ~TDiskAccess();
  TDiskAccess(const TDiskAccess&) = delete;
  TDiskAccess& operator=(const TDiskAccess&) = delete;

  // Count must be a non-negative multiple of 512; returns the bytes read (fewer at the end).
  int32_t Read(void* Buffer, int32_t Count);
  // Offset must be a multiple of 512; returns the new position, or 0 for an unknown origin.
  int64_t Seek(int64_t Offset, int Origin);
  // Always raises "Read-only access granted.".
  int32_t Write(const void* Buffer, int32_t Count);

  int64_t Position() const { return FPosition; }
  uint64_t DiskSize() const { return FDiskSize; }
  uint64_t DiskSectors() const { return FDiskSectors; }
  const std::array<TPartitionTableEntry, 4>& PartitionTable() const { return FPartitionTable; }
  const TDeviceInfo& Info() const { return FInfo; }
  const std::string& DevicePath() const { return FDevicePath; }

  // The sectors Partition stands for: 0 the whole drive, n the n-th entry of the layout
  // the picker lists. EInOutError when the drive has no such partition.
  TSectorExtent Extent(uint8_t Partition) const;
  // The sectors of the drive that Count sectors from sector Start of Partition are, checked
  // against the drive or partition; EInOutError naming the limit when they do not fit.
  TSectorExtent CheckedSectors(uint8_t Partition, int64_t Start, int64_t Count) const;
  // Writes Count sectors from sector Start of Partition (0 = whole drive) to Out. The range
  // is checked (CheckedSectors) before anything is read.
  void CopySectors(uint8_t Partition, int64_t Start, int64_t Count, std::ostream& Out,
                   const TReadProgress& Progress = {});

 private:
  int FHandle = -1;
  uint64_t FDiskSize = 0;
  uint64_t FDiskSectors = 0;
  std::array<TPartitionTableEntry, 4> FPartitionTable{};
  int64_t FPosition = 0;
  TDeviceInfo FInfo;
  std::string FDevicePath;
  int FDrive = 0;
};
