#pragma once
// The sectors a disk choice names, as the unedited bytes of a document, read on demand: only
// the blocks that are shown, searched, digested or saved are read, with pread through a
// bounded block cache, and every read starts and ends on a sector boundary. Opening costs the
// same for a sector as for a whole drive. The drive stays open read-only for the source's
// life; nothing is ever written to it, and the document's edits live in its own store.
//
// The bytes are the device's as each block is read: on a drive that changes under us (a
// mounted partition), blocks read after a change show the new bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "hexview/engine/THexBlockCache.h"
#include "hexview/engine/THexStoreSource.h"
#include "sources/engine/DiskCode.h"
#include "sources/engine/TDevicePaths.h"

class TDiskAccess;

class TDiskSectorSource : public THexStoreSource {
 public:
  static constexpr size_t DefaultBlockSize = size_t(256) << 10;
  static constexpr size_t DefaultMaxBlocks = 32;

  // Opens the drive of Code and takes Count sectors from sector Start of the drive or
  // partition it names, checked as a dump checks them (EInOutError, nothing opened then).
  // BlockSize is rounded up to whole sectors.
  TDiskSectorSource(TDiskCode Code, int64_t Start, int64_t Count, const TDevicePaths& Paths = {},
                    size_t BlockSize = DefaultBlockSize, size_t MaxBlocks = DefaultMaxBlocks);
  ~TDiskSectorSource() override;
  TDiskSectorSource(const TDiskSectorSource&) = delete;
  TDiskSectorSource& operator=(const TDiskSectorSource&) = delete;

  int64_t Size() const override { return FSize; }
  // A device that fails or ends early raises EHexEditor with the device's reason.
  bool Visit(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const override;
  const std::string& DevicePath() const;
  // How many blocks the cache holds now (never more than MaxBlocks).
  size_t CachedBlocks() const { return FCache.BlockCount(); }

 private:
  size_t FillBlock(int64_t Index, uint8_t* Dest) const;

  // Reading moves the drive's position, which is no part of the bytes a source shows.
  std::unique_ptr<TDiskAccess> FDisk;
  int64_t FFirstByte = 0;
  int64_t FSize = 0;
  mutable THexBlockCache FCache;
};
