#include "sources/engine/TDiskSectorSource.h"

#include <algorithm>

#include "hexview/engine/EHexEditor.h"
#include "sources/engine/EInOutError.h"
#include "sources/engine/TDiskAccess.h"

namespace {

size_t WholeSectors(size_t Bytes) {
  const auto sector = static_cast<size_t>(TDiskAccess::SectorSize);
  return std::max<size_t>((Bytes + sector - 1) / sector, 1) * sector;
}

}  // namespace

TDiskSectorSource::TDiskSectorSource(TDiskCode Code, int64_t Start, int64_t Count, const TDevicePaths& Paths,
                                     size_t BlockSize, size_t MaxBlocks)
    : FDisk(std::make_unique<TDiskAccess>(DiskCodeDrive(Code), Paths)),
      FCache(WholeSectors(BlockSize), MaxBlocks) {
  const TSectorExtent sectors = FDisk->CheckedSectors(DiskCodePartition(Code), Start, Count);
  FFirstByte = static_cast<int64_t>(sectors.First) * TDiskAccess::SectorSize;
  FSize = static_cast<int64_t>(sectors.Count) * TDiskAccess::SectorSize;
}

TDiskSectorSource::~TDiskSectorSource() = default;

const std::string& TDiskSectorSource::DevicePath() const {
  return FDisk->DevicePath();
}

size_t TDiskSectorSource::FillBlock(int64_t Index, uint8_t* Dest) const {
  // Both the start and the length are whole sectors: the block size is, and so is the size.
  const int64_t start = Index * static_cast<int64_t>(FCache.BlockSize());
  const auto want = static_cast<int32_t>(std::min<int64_t>(FSize - start, FCache.BlockSize()));
  try {
    FDisk->Seek(FFirstByte + start, soBeginning);
    if (FDisk->Read(Dest, want) != want)
      throw EInOutError(FDisk->DevicePath() + " ended at byte " + std::to_string(FDisk->Position()) +
                        " before the sectors shown were read.");
  } catch (const EInOutError& Error) {
    // The document's readers expect its own error for bytes that cannot be had.
    throw EHexEditor(std::string("Cannot read the sectors: ") + Error.what());
  }
  return static_cast<size_t>(want);
}

bool TDiskSectorSource::Visit(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const {
  return FCache.Visit(
      Pos, Count, [this](int64_t Index, uint8_t* Dest) { return FillBlock(Index, Dest); }, Visitor);
}
