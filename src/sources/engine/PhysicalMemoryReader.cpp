/*
 * Fills a buffer with a range of physical memory and hands it to a stream. Refresh sizes the
 * buffer, tries the memory device and then the ROM dump, and records either valid data or a
 * failure text. It does not throw for an unreadable range itself; SaveToStream raises the stored
 * text later. Assign and Invalidate set the same state without reading. The range comes from the
 * start address and the size; the end address plays no part in reading.
 */
#include "sources/engine/PhysicalMemoryReader.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "sources/engine/EInOutError.h"
#include "sources/engine/RomDump.h"

namespace {

std::string Hex8(uint64_t Value) {
  char text[24];
  std::snprintf(text, sizeof text, "%08llX", static_cast<unsigned long long>(Value));
  return text;
}

}  // namespace

PhysicalMemoryReader::PhysicalMemoryReader(TDevicePaths Paths) : FPaths(std::move(Paths)) {
  long page = sysconf(_SC_PAGESIZE);
  FPageSize = page > 0 ? static_cast<uint32_t>(page) : 4096;
}

void PhysicalMemoryReader::Refresh(uint32_t) {
  // Both read methods copy straight into this buffer, so it must have its full size before they
  // run.
  FData.assign(FMemorySize, 0);
  std::string deviceReason, romReason;
  // The ROM dump runs only if the device failed. It overwrites the whole range, so bytes left by a
  // partial device read do not survive a success.
  bool ok = ReadFromDevice(deviceReason) || ReadThroughRomDump(romReason);
  FDataValid = ok;
  if (ok) {
    FFailure.clear();
    return;
  }
  FData.clear();
  FData.shrink_to_fit();
  FFailure = "Cannot read physical memory " + Hex8(FStartAddress) + "-" +
             Hex8(FStartAddress + FMemorySize - (FMemorySize ? 1 : 0)) + ". " + deviceReason;
  if (!romReason.empty()) FFailure += " " + romReason;
}

bool PhysicalMemoryReader::ReadFromDevice(std::string& Reason) {
  const std::string& path = FPaths.MemoryDevice;
  int fd = FPaths.Open(path);
  if (fd < 0) {
    Reason = DeviceAccessFailure("", path, errno);
    return false;
  }
  // An empty range succeeds as soon as the device opens; mmap would refuse a length of 0.
  if (FMemorySize == 0) {
    ::close(fd);
    return true;
  }
  const uint64_t end = FStartAddress + FMemorySize;
  // A mapping that reaches past the end of a regular file faults on access instead of
  // failing, so a dump file too short for the range is left to the plain read.
  struct stat st {};
  bool mappable = fstat(fd, &st) == 0 && (!S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) >= end);
  if (mappable) {
    // The file offset of a mapping must be a multiple of the page size, so it starts at the page
    // holding the first byte. With 4096-byte pages, start 0xC0010 gives base 0xC0000, and the copy
    // skips the first 0x10 bytes of the view.
    uint64_t base = FStartAddress - FStartAddress % FPageSize;
    size_t length = static_cast<size_t>(end - base);
    void* view = mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(base));
    if (view != MAP_FAILED) {
      std::memcpy(FData.data(), static_cast<const uint8_t*>(view) + (FStartAddress - base), FMemorySize);
      munmap(view, length);
      ::close(fd);
      return true;
    }
  }
  // Reached when the range was not mappable or mmap failed. pread may return fewer bytes than
  // asked, so the loop continues from what is done. A return of 0 means the end of the data and
  // leaves err at 0, which selects the message naming the first missing address.
  size_t done = 0;
  int err = 0;
  while (done < FMemorySize) {
    ssize_t n =
        ::pread(fd, FData.data() + done, FMemorySize - done, static_cast<off_t>(FStartAddress + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : 0;
      break;
    }
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (done == FMemorySize) return true;
  if (err != 0)
    Reason = DeviceAccessFailure("", path, err);
  else
    Reason = path + " holds no bytes at " + Hex8(FStartAddress + done) + ".";
  return false;
}

bool PhysicalMemoryReader::ReadThroughRomDump(std::string& Reason) {
  std::optional<uint8_t> selector = RomSegmentSelector(FStartAddress);
  if (!selector) return false;
  // The position inside the 64 KiB segment. Start 0xC8000 gives 0x8000, so at most 0x8000 bytes
  // can be served from there.
  uint64_t offset = FStartAddress & 0xFFFF;
  // The program dumps one segment; a range running past its end cannot be served by it.
  if (offset + FMemorySize > RomSegmentSize) return false;
  std::string folder = FTempFolder;
  if (folder.empty()) {
    // With an error code the lookup does not throw; on failure the folder stays empty, and
    // DumpRomSegment refuses an empty folder.
    std::error_code ec;
    folder = std::filesystem::temp_directory_path(ec).string();
  }
  const char* comSpec = std::getenv("ComSpec");
  if (!comSpec || !*comSpec) return false;
  std::vector<uint8_t> segment;
  if (!DumpRomSegment(*selector, segment, folder, comSpec)) {
    Reason = "The ROM dump program did not run.";
    return false;
  }
  std::memcpy(FData.data(), segment.data() + offset, FMemorySize);
  return true;
}

// A MemorySize lowered since the read writes only the first part of the data.
void PhysicalMemoryReader::SaveToStream(std::ostream& Out) const {
  if (!FDataValid) throw EInOutError(FFailure.empty() ? "No physical memory has been read." : FFailure);
  // MemorySize may have been raised since the data was read; never copy past the data.
  if (FMemorySize > FData.size())
    throw EInOutError("Only " + std::to_string(FData.size()) +
                      " bytes of physical memory have been read, not " + std::to_string(FMemorySize) + ".");
  Out.write(reinterpret_cast<const char*>(FData.data()), static_cast<std::streamsize>(FMemorySize));
  if (!Out) throw EInOutError("Cannot write the memory read.");
}

void PhysicalMemoryReader::Assign(uint64_t StartAddress, std::vector<uint8_t> Bytes) {
  FStartAddress = StartAddress;
  // The size and end address are taken before the move, after which Bytes can no longer be relied
  // on. An empty vector still counts as valid data.
  FMemorySize = static_cast<uint32_t>(Bytes.size());
  FEndAddress = StartAddress + Bytes.size() - (Bytes.empty() ? 0 : 1);
  FData = std::move(Bytes);
  FDataValid = true;
  FFailure.clear();
}

void PhysicalMemoryReader::Invalidate(const std::string& Failure) {
  FData.clear();
  FDataValid = false;
  FFailure = Failure;
}
