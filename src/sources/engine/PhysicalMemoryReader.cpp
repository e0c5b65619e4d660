#include "sources/engine/PhysicalMemoryReader.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "hexview/engine/ByteCountText.h"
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
  FData.clear();
  FData.shrink_to_fit();
  std::string deviceReason, romReason;
  const auto append = [this](const uint8_t* Bytes, size_t Count) {
    FData.insert(FData.end(), Bytes, Bytes + Count);
  };
  bool ok = ReadFromDevice(append, deviceReason);
  if (!ok) {
    FData.clear();
    ok = ReadThroughRomDump(romReason);
  }
  FDataValid = ok;
  if (ok) {
    FFailure.clear();
    return;
  }
  FData.clear();
  FData.shrink_to_fit();
  FFailure = FailureText(deviceReason + (romReason.empty() ? "" : " " + romReason));
}

void PhysicalMemoryReader::CopyToStream(std::ostream& Out) {
  if (FMemorySize <= RomSegmentSize) {
    Refresh();
    SaveToStream(Out);
    return;
  }
  std::string reason;
  const auto write = [&](const uint8_t* Bytes, size_t Count) {
    Out.write(reinterpret_cast<const char*>(Bytes), static_cast<std::streamsize>(Count));
    if (!Out) throw EInOutError("Cannot write the memory read.");
  };
  if (!ReadFromDevice(write, reason)) throw EInOutError(FailureText(reason));
}

// The range as the dump's title shows it: the start and the address just past the end.
std::string PhysicalMemoryReader::FailureText(const std::string& Reasons) const {
  return "Cannot read physical memory " + Hex8(FStartAddress) + "-" + Hex8(FStartAddress + FMemorySize) +
         ". " + Reasons;
}

namespace {

constexpr size_t ReadBlockSize = size_t{1} << 20;

struct TDescriptor {
  int Fd;
  ~TDescriptor() { ::close(Fd); }
};

// A plain read. Returns the bytes obtained; Error is set when the system refused.
size_t ReadPlain(int Fd, uint64_t Address, uint8_t* Into, size_t Count, int& Error) {
  size_t done = 0;
  while (done < Count) {
    const ssize_t n = ::pread(Fd, Into + done, Count - done, static_cast<off_t>(Address + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Error = n < 0 ? errno : 0;
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

// One block from the device. Reading comes first because a mapping cannot report a
// failure: touching a page a file or device cannot back raises SIGBUS (a dump shortened
// while it is read, /dev/zero mapped at an offset). Only a memory device that refuses the
// read, as /dev/mem does for device memory above the RAM, is mapped instead.
size_t ReadBlock(int Fd, bool MayMap, uint64_t Address, uint8_t* Into, size_t Count, uint32_t PageSize,
                 int& Error) {
  const size_t done = ReadPlain(Fd, Address, Into, Count, Error);
  if (done == Count || Error == 0 || !MayMap) return done;
  const uint64_t from = Address + done;
  const uint64_t base = from - from % PageSize;
  const size_t length = static_cast<size_t>(Address + Count - base);
  void* view = mmap(nullptr, length, PROT_READ, MAP_SHARED, Fd, static_cast<off_t>(base));
  if (view == MAP_FAILED) return done;
  std::memcpy(Into + done, static_cast<const uint8_t*>(view) + (from - base), Count - done);
  munmap(view, length);
  Error = 0;
  return Count;
}

}  // namespace

bool PhysicalMemoryReader::ReadFromDevice(const TBlockSink& Sink, std::string& Reason) {
  const std::string& path = FPaths.MemoryDevice;
  const int fd = FPaths.Open(path);
  if (fd < 0) {
    Reason = DeviceAccessFailure("", path, errno);
    return false;
  }
  const TDescriptor closer{fd};
  const uint64_t end = FStartAddress + FMemorySize;
  // A dump file says how much it holds: a range past its end is refused before anything is read.
  struct stat st {};
  const bool statted = fstat(fd, &st) == 0;
  if (statted && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) < end) {
    Reason = path + " holds no bytes at " + Hex8(std::max<uint64_t>(st.st_size, FStartAddress)) + ".";
    return false;
  }
  if (FMemorySize > FMaxSize) {
    Reason = "The range is " + ByteCountText(FMemorySize) + " bytes; at most " +
             ByteCountText(int64_t(FMaxSize)) + " bytes can be read here.";
    return false;
  }
  const bool mayMap = statted && S_ISCHR(st.st_mode);
  std::vector<uint8_t> block(std::min<size_t>(FMemorySize, ReadBlockSize));
  uint64_t done = 0;
  while (done < FMemorySize) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(block.size(), FMemorySize - done));
    int error = 0;
    const size_t got = ReadBlock(fd, mayMap, FStartAddress + done, block.data(), want, FPageSize, error);
    if (got < want) {
      Reason = error != 0 ? DeviceAccessFailure("", path, error)
                          : path + " holds no bytes at " + Hex8(FStartAddress + done + got) + ".";
      return false;
    }
    Sink(block.data(), want);
    done += want;
    ReportRead(FProgress, done, FMemorySize);
  }
  return true;
}

bool PhysicalMemoryReader::ReadThroughRomDump(std::string& Reason) {
  std::optional<uint8_t> selector = RomSegmentSelector(FStartAddress);
  if (!selector) return false;
  uint64_t offset = FStartAddress & 0xFFFF;
  // The program dumps one segment; a range running past its end cannot be served by it.
  if (offset + FMemorySize > RomSegmentSize) return false;
  std::string folder = FTempFolder;
  if (folder.empty()) {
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
  FData.assign(segment.begin() + static_cast<std::ptrdiff_t>(offset),
               segment.begin() + static_cast<std::ptrdiff_t>(offset + FMemorySize));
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
