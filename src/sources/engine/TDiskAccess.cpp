#include "sources/engine/TDiskAccess.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <vector>

#include "sources/engine/EInOutError.h"
#include "sources/engine/TDiskEnumerator.h"

namespace {

const char* const AlignmentMessage = "Number of bytes to read must be aligned to 512 bytes.";

uint32_t LittleEndian32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

TDiskAccess::TDiskAccess(uint8_t Drive, const TDevicePaths& Paths) : FDrive(Drive) {
  TDiskEnumerator enumerator(Paths);
  std::vector<std::string> names = enumerator.DriveNames();
  if (Drive >= names.size())
    throw EInOutError("Cannot get disk access. There is no drive " + std::to_string(Drive) + " (" +
                      std::to_string(names.size()) + " found).");
  FDevicePath = Paths.DevDir + "/" + names[Drive];
  FHandle = Paths.Open(FDevicePath);
  if (FHandle < 0) {
    // errno is saved first because building the message may overwrite it.
    int err = errno;
    throw EInOutError(DeviceAccessFailure("Cannot get disk access.", FDevicePath, err), err);
  }
  // A constructor that throws gets no destructor call, so every failure from here on must close
  // the descriptor itself.
  try {
    uint8_t sector[SectorSize];
    Seek(0, soBeginning);
    int32_t got = Read(sector, SectorSize);
    if (got == SectorSize) {
      for (int i = 0; i < 4; ++i) {
        // The four 16-byte entries start at byte 446, so entry 2 is at 446 + 32 = 478. When sector
        // 0 could not be read in full, the table keeps its zeros.
        const uint8_t* e = sector + 446 + i * 16;
        TPartitionTableEntry& entry = FPartitionTable[i];
        entry.Status = e[0];
        std::memcpy(entry.FirstChs.data(), e + 1, 3);
        entry.Type = e[4];
        std::memcpy(entry.LastChs.data(), e + 5, 3);
        entry.FirstSector = LittleEndian32(e + 8);
        entry.SectorCount = LittleEndian32(e + 12);
      }
    }
    FInfo = enumerator.ReadStorageDescriptor(names[Drive]);
    TDiskEnumerator::ReadDeviceDetails(FHandle, FInfo);
    if (FInfo.Size == 0) throw EInOutError("Cannot get disk geometry.");
    // A trailing partial sector is cut off: an image of 1,000,000 bytes gives 1953 sectors and a
    // DiskSize of 999,936.
    FDiskSectors = FInfo.Size / SectorSize;
    FDiskSize = FDiskSectors * SectorSize;
  } catch (...) {
    ::close(FHandle);
    FHandle = -1;
    throw;
  }
}

TDiskAccess::~TDiskAccess() {
  if (FHandle >= 0) ::close(FHandle);
}

int32_t TDiskAccess::Read(void* Buffer, int32_t Count) {
  if (Count % SectorSize != 0) throw EInOutError(AlignmentMessage);
  if (Count < 0) throw EInOutError("Number of bytes to read must not be negative.");
  auto* out = static_cast<uint8_t*>(Buffer);
  int32_t done = 0;
  while (done < Count) {
    // pread may deliver less than asked, so the loop continues until Count is reached or the
    // device ends. FPosition moves only after the loop, which leaves it unchanged when an error is
    // thrown.
    ssize_t n = ::pread(FHandle, out + done, static_cast<size_t>(Count - done), FPosition + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      throw EInOutError(
          "System Error.  Code: " + std::to_string(err) + ".\n" + FDevicePath + ": " + std::strerror(err),
          err);
    }
    if (n == 0) break;
    done += static_cast<int32_t>(n);
  }
  FPosition += done;
  return done;
}

int64_t TDiskAccess::Seek(int64_t Offset, int Origin) {
  if (Offset % SectorSize != 0) throw EInOutError(AlignmentMessage);
  int64_t base;
  switch (Origin) {
    case soBeginning:
      base = 0;
      break;
    case soCurrent:
      base = FPosition;
      break;
    case soEnd:
      base = static_cast<int64_t>(FDiskSize);
      break;
    default:
      // An unknown origin leaves FPosition where it was.
      return 0;
  }
  // base is never negative, so base + Offset cannot overflow for a negative Offset (and
  // -Offset could, for the most negative one).
  if (Offset < 0 && base + Offset < 0) throw EInOutError("Cannot move before the first sector of the drive.");
  // The limit is compared by subtraction because base + Offset could itself overflow.
  if (Offset > 0 && base > INT64_MAX - Offset)
    throw EInOutError("Cannot move past the largest position a stream can hold.");
  FPosition = base + Offset;
  return FPosition;
}

int32_t TDiskAccess::Write(const void*, int32_t) {
  throw EInOutError("Read-only access granted.");
}

TSectorExtent TDiskAccess::Extent(uint8_t Partition) const {
  if (Partition == 0) return {0, FDiskSectors};
  if (Partition > FInfo.Layout.size())
    throw EInOutError("Drive " + std::to_string(FDrive) + " has no partition " + std::to_string(Partition) +
                      " (it lists " + std::to_string(FInfo.Layout.size()) + ").");
  // Partition is a 1-based index into the layout, not a PartitionNumber: with partitions 1 and 5
  // listed, Partition 2 is number 5.
  const TPartitionInformation& p = FInfo.Layout[Partition - 1];
  return {static_cast<uint64_t>(p.StartingOffset) / SectorSize,
          static_cast<uint64_t>(p.PartitionLength) / SectorSize};
}

TSectorExtent TDiskAccess::CheckedSectors(uint8_t Partition, int64_t Start, int64_t Count) const {
  TSectorExtent extent = Extent(Partition);
  std::string what = Partition == 0 ? "the drive" : "partition " + std::to_string(Partition);
  if (Start < 0)
    throw EInOutError("Start sector " + std::to_string(Start) + " lies before the first sector of " + what +
                      " (0).");
  if (Count < 0) throw EInOutError("The number of sectors to read must not be negative.");
  if (static_cast<uint64_t>(Start) > extent.Count || static_cast<uint64_t>(Count) > extent.Count - Start) {
    std::string last =
        extent.Count == 0 ? "it has no sectors" : "its last sector is " + std::to_string(extent.Count - 1);
    // Unsigned: Start and Count may both be near the largest 64-bit value.
    const uint64_t lastAsked =
        static_cast<uint64_t>(Start) + static_cast<uint64_t>(Count > 0 ? Count : 1) - 1;
    throw EInOutError("Sectors " + std::to_string(Start) + " to " + std::to_string(lastAsked) +
                      " lie past the end of " + what + ": " + last + ".");
  }
  return {extent.First + static_cast<uint64_t>(Start), static_cast<uint64_t>(Count)};
}

void TDiskAccess::CopySectors(uint8_t Partition, int64_t Start, int64_t Count, std::ostream& Out,
                              const TReadProgress& Progress) {
  const TSectorExtent sectors = CheckedSectors(Partition, Start, Count);
  Seek(static_cast<int64_t>(sectors.First) * SectorSize, soBeginning);
  std::vector<char> buffer(CopyChunk);
  const uint64_t total = sectors.Count * SectorSize;
  uint64_t left = total;
  while (left > 0) {
    int32_t want = left < static_cast<uint64_t>(CopyChunk) ? static_cast<int32_t>(left) : CopyChunk;
    int32_t got = Read(buffer.data(), want);
    if (got != want)
      throw EInOutError(FDevicePath + " ended at byte " + std::to_string(FPosition) + " before the " +
                        "requested sectors were read.");
    Out.write(buffer.data(), got);
    if (!Out) throw EInOutError("Cannot write the sectors read from " + FDevicePath + ".");
    left -= static_cast<uint64_t>(got);
    ReportRead(Progress, total - left, total);
  }
}
