// The sectors of a drive or partition read on demand as a document's source, over disk
// images and sysfs trees made here: the right bytes from any place, reads only of what is
// asked for, and the refusals a dump makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hexview/engine/EHexEditor.h"
#include "sources/SourceFixtures.h"
#include "sources/engine/EInOutError.h"
#include "sources/engine/TDiskSectorSource.h"

using namespace fixtures;

namespace {

constexpr uint64_t DiskSectors = 8192;

std::vector<uint8_t> Visited(const TDiskSectorSource& Source, int64_t Pos, int64_t Count) {
  std::vector<uint8_t> bytes;
  Source.Visit(Pos, Count, [&](const uint8_t* Data, size_t Size) {
    bytes.insert(bytes.end(), Data, Data + Size);
    return true;
  });
  return bytes;
}

class DiskSectorSource : public ::testing::Test {
 protected:
  TTempDir Dir;
  TDevicePaths Paths;
  fs::path Disk = Dir.Path() / "dev" / "sda";

  void SetUp() override {
    Paths.SysRoot = (Dir.Path() / "sys").string();
    Paths.DevDir = (Dir.Path() / "dev").string();
    MakeSparse(Disk, DiskSectors * 512);
    StampSectors(Disk, 0, 16);
    WritePartitionSector(Disk, 0, {{0x06, 100, 1000}, {0x83, 2000, 4000}});
    StampSectors(Disk, 100, 16);
    StampSectors(Disk, 5990, 10);
    AddSysfsDrive(Dir.Path(), {.Name = "sda", .SysSize = DiskSectors, .Model = "Disk"});
  }
};

TEST_F(DiskSectorSource, HandsOutTheSectorsOfTheDriveOrPartitionFromAnyPlace) {
  struct {
    const char* Name;
    TDiskCode Code;
    int64_t Start, Count;
    uint64_t FirstOnDisk;
  } const cases[] = {
      {"sectors of the drive", DiskCode(0, 0), 2, 3, 2},
      {"the whole drive", DiskCode(0, 0), 0, DiskSectors, 0},
      {"sectors of a partition", DiskCode(0, 1), 1, 12, 101},
      {"the end of a partition", DiskCode(0, 2), 3990, 10, 5990},
      {"no sectors at all", DiskCode(0, 1), 5, 0, 105},
  };
  // Blocks of 1000 bytes become two sectors; three of them at most are kept.
  for (const size_t blockSize : {size_t(1000), TDiskSectorSource::DefaultBlockSize}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + ", blocks of " + std::to_string(blockSize));
      const TDiskSectorSource source(c.Code, c.Start, c.Count, Paths, blockSize, 3);
      ASSERT_EQ(source.Size(), c.Count * 512);
      const std::vector<uint8_t> expected =
          ReadAt(Disk, c.FirstOnDisk * 512, static_cast<size_t>(c.Count) * 512);
      // Whole, and in odd pieces that start and end inside sectors and blocks.
      EXPECT_EQ(Visited(source, 0, source.Size()), expected);
      for (int64_t pos = 0; pos < std::min<int64_t>(source.Size(), 6000); pos += 777) {
        const int64_t count = std::min<int64_t>(1500, source.Size() - pos);
        EXPECT_EQ(Visited(source, pos, count),
                  std::vector<uint8_t>(expected.begin() + pos, expected.begin() + pos + count))
            << pos;
      }
      EXPECT_LE(source.CachedBlocks(), 3u);
    }
  }
}

TEST_F(DiskSectorSource, OpensAtOnceAndReadsOnlyTheBlocksAskedFor) {
  const uint64_t sectors = (uint64_t{1} << 30) / 512;
  const fs::path big = Dir.Path() / "dev" / "sdb";
  MakeSparse(big, sectors * 512);
  StampSectors(big, 1400000, 1);
  AddSysfsDrive(Dir.Path(), {.Name = "sdb", .SysSize = sectors, .Model = "Big"});

  const int64_t before = BytesReadByThisProcess();
  ASSERT_GE(before, 0) << "no /proc/self/io";
  const TDiskSectorSource source(DiskCode(1, 0), 0, static_cast<int64_t>(sectors), Paths);
  EXPECT_EQ(source.Size(), int64_t{1} << 30);
  const int64_t opened = BytesReadByThisProcess();
  // Sector 0, the partition probe and the sysfs attributes, not the gigabyte.
  EXPECT_LT(opened - before, 1 << 20);
  const std::vector<uint8_t> far = Visited(source, 1400000 * 512 + 100, 16);
  const int64_t read = BytesReadByThisProcess() - opened;
  EXPECT_GE(read, 16);
  // One block, and the reading of /proc/self/io itself.
  EXPECT_LE(read, static_cast<int64_t>(TDiskSectorSource::DefaultBlockSize) + 4096);
  EXPECT_EQ(far, ReadAt(big, 1400000 * 512 + 100, 16));
}

TEST_F(DiskSectorSource, RefusesWhatADumpRefusesAndFailsReadsWithTheDocumentsError) {
  struct {
    TDiskCode Code;
    int64_t Start, Count;
    const char* Expected;
  } const cases[] = {
      {DiskCode(0, 0), int64_t(DiskSectors) - 1, 2, "its last sector is 8191"},
      {DiskCode(0, 1), 999, 2, "past the end of partition 1: its last sector is 999"},
      {DiskCode(0, 3), 0, 1, "has no partition 3"},
      {DiskCode(0, 0), 0, -1, "must not be negative"},
      {DiskCode(0, 0), -1, 1, "before the first sector of the drive"},
      {DiskCode(4, 0), 0, 1, "Cannot get disk access."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expected);
    try {
      TDiskSectorSource source(c.Code, c.Start, c.Count, Paths);
      ADD_FAILURE() << "opened";
    } catch (const EInOutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
    }
  }

  // A medium that goes away under an open source: what was read stays readable, what was
  // not raises the document's own error.
  const TDiskSectorSource source(DiskCode(0, 0), 0, DiskSectors, Paths, 512, 2);
  const std::vector<uint8_t> first = Visited(source, 0, 512);
  fs::resize_file(Disk, 1024 * 512);
  EXPECT_EQ(Visited(source, 0, 512), first);
  try {
    Visited(source, 5000 * 512, 10);
    ADD_FAILURE() << "read past the end of the medium";
  } catch (const EHexEditor& e) {
    EXPECT_NE(std::string(e.what()).find("ended at byte"), std::string::npos) << e.what();
  }
}

}  // namespace
