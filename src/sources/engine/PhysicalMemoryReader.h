#pragma once
// Copies a range of physical memory into a buffer. Methods, in order: a page-aligned
// read-only mapping of the memory device, a plain read of it, and for the first megabyte
// the DOS ROM-dump program. When none serves, DataValid is false, there is no data and
// Failure() tells why; SaveToStream then raises instead of producing an empty document.
//
// The device is opened and checked before any memory is taken: a range past the end of
// a dump file, or larger than MaxSize, is refused at once, and the bytes are read in
// blocks, so memory only grows as far as the device really delivers.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "sources/engine/ReadProgress.h"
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
  // Reads the range straight into Out block by block, holding one block at a time (a
  // range the ROM-dump program could serve goes through Refresh instead). EInOutError
  // when it cannot be read, EReadCancelled when Progress stopped it.
  void CopyToStream(std::ostream& Out);
  // Reported after every block of a read; may stop it.
  void SetProgress(TReadProgress Value) { FProgress = std::move(Value); }
  // The largest range that may be read; larger ones are refused before reading.
  void SetMaxSize(uint64_t Value) { FMaxSize = Value; }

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
  using TBlockSink = std::function<void(const uint8_t* Bytes, size_t Count)>;
  // Hands the range to Sink block by block; false with the reason when it cannot.
  bool ReadFromDevice(const TBlockSink& Sink, std::string& Reason);
  bool ReadThroughRomDump(std::string& Reason);
  std::string FailureText(const std::string& Reasons) const;

  TDevicePaths FPaths;
  bool FDataValid = false;
  uint32_t FPageSize;
  std::vector<uint8_t> FData;
  std::string FFailure;
  uint64_t FStartAddress = 0;
  uint32_t FMemorySize = 0;
  uint64_t FEndAddress = 0;
  std::string FTempFolder;
  TReadProgress FProgress;
  uint64_t FMaxSize = UINT64_MAX;
};
