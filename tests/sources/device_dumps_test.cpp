// The pickers' field parsing and titles, and the one-shot dumps built on them.
#include <gtest/gtest.h>

#include <sstream>

#include "sources/SourceFixtures.h"
#include "sources/engine/DeviceDumps.h"
#include "sources/engine/EConvertError.h"
#include "sources/engine/EInOutError.h"

using namespace fixtures;

namespace {

TEST(PickerFields, DecimalFields) {
  const std::pair<const char*, int64_t> good[] = {
      {"0", 0},
      {"1", 1},
      {" 42 ", 42},
      {"+7", 7},
      {"-3", -3},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      // Sector numbers of drives past 1 TiB.
      {"2147483648", int64_t{1} << 31},
      {"4294967296", int64_t{1} << 32},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
  };
  for (const auto& [text, value] : good) EXPECT_EQ(ParseDecimalField(text), value) << text;
  for (const char* bad : {"", " ", "-", "1x", "0x10", "1 2", "9223372036854775808", "-9223372036854775809",
                          "18446744073709551616", "99999999999999999999"}) {
    try {
      ParseDecimalField(bad);
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(bad) + "' is not a valid integer value.");
    }
  }
}

TEST(PickerFields, HexFields) {
  // One to eight digits in either case, with no prefix or sign; a ninth digit would need more than
  // 32 bits.
  const std::pair<const char*, uint32_t> good[] = {
      {"00000000", 0}, {"FFF", 0xFFF}, {"fff", 0xFFF}, {"F0000", 0xF0000}, {"FFFFFFFF", 0xFFFFFFFF},
  };
  for (const auto& [text, value] : good) EXPECT_EQ(ParseHexField(text), value) << text;
  for (const char* bad : {"", "G", "0x10", "123456789", "-1", "1 2"})
    EXPECT_THROW(ParseHexField(bad), EConvertError) << bad;
}

TEST(PickerFields, Titles) {
  // The second number in a title is the plain sum of the two arguments: 100 and 20 give 120.
  EXPECT_EQ(DiskDumpTitle("Disk (10 MB)", 0, 1), "Disk (10 MB) - Sector 0-1");
  EXPECT_EQ(DiskDumpTitle("FAT32 (2 MB)", 100, 20), "FAT32 (2 MB) - Sector 100-120");
  EXPECT_EQ(MemoryDumpTitle(0, 0xFFF), "00000000-00000FFF");
  EXPECT_EQ(MemoryDumpTitle(0xC0000, 0x7FFF), "000C0000-000C7FFF");
  EXPECT_EQ(MemoryDumpTitle(0xFFFFFFFF, 1), "FFFFFFFF-100000000");  // no wrap to zero

  struct TCase {
    TMemoryChoiceKind Kind;
    uint32_t Start, Size;
    std::string Title;
  };
  // Named kinds keep their own name as title, while a custom range is titled by its bounds: 0x1000
  // + 0x20 gives 00001020.
  const TCase cases[] = {
      {mcBios, 0xF0000, 0xFFFF, "BIOS"},
      {mcSmbios, 0, 0, "SMBIOS"},
      {mcVideoBios, 0xC0000, 0x7FFF, "VideoBIOS"},
      {mcCustom, 0x1000, 0x20, "00001000-00001020"},
  };
  for (const auto& c : cases) {
    TMemoryChoice m = MemoryChoice(c.Kind, c.Start, c.Size);
    EXPECT_EQ(m.Start, c.Start);
    EXPECT_EQ(m.Size, c.Size);
    EXPECT_EQ(m.Title, c.Title);
  }
}

TEST(DeviceDumps, DiskAndMemoryDumpsWriteTheChosenBytes) {
  TTempDir dir;
  TDevicePaths paths;
  paths.SysRoot = (dir.Path() / "sys").string();
  paths.DevDir = (dir.Path() / "dev").string();
  paths.MemoryDevice = (dir.Path() / "mem").string();
  // The only drive in this tree, so it gets number 0 and DiskCode(0, 1) means its first partition.
  fs::path sda = dir.Path() / "dev" / "sda";
  MakeSparse(sda, 8192 * 512);
  WritePartitionSector(sda, 0, {{0x06, 100, 1000}});
  StampSectors(sda, 100, 4);
  AddSysfsDrive(dir.Path(), {.Name = "sda", .SysSize = 8192, .Model = "D"});
  MakeSparse(paths.MemoryDevice, 0x100000);
  WriteAt(paths.MemoryDevice, 0xF0000, "BIOS!", 5);

  std::ostringstream disk, memory;
  // Sector numbers count from the start of the partition: start 1 in a partition at sector 100 is
  // image sector 101, and two sectors make 1024 bytes.
  SaveDiskDump(DiskCode(0, 1), 1, 2, paths, disk);
  auto expected = ReadAt(sda, 101 * 512, 1024);
  EXPECT_EQ(disk.str(), std::string(expected.begin(), expected.end()));
  SaveMemoryDump(MemoryChoice(mcBios), paths, memory);
  EXPECT_EQ(memory.str().size(), 0xFFFFu);
  EXPECT_EQ(memory.str().substr(0, 5), "BIOS!");

  // Both refusals share one stream, which must stay empty: the request is rejected before any byte
  // goes out. The partition has 1000 sectors, so 999 exists but the second sector asked for does
  // not.
  std::ostringstream none;
  EXPECT_THROW(SaveMemoryDump(MemoryChoice(mcSmbios), paths, none), EInOutError);
  EXPECT_THROW(SaveDiskDump(DiskCode(0, 1), 999, 2, paths, none), EInOutError);
  EXPECT_TRUE(none.str().empty());
}

}  // namespace
