// Drive enumeration, partition layouts and the sector stream, over disk images and
// sysfs trees made here; one test attaches an image to a real loop device when it can.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <sstream>
#include <tuple>

#include "sources/SourceFixtures.h"
#include "sources/engine/DiskCode.h"
#include "sources/engine/EConvertError.h"
#include "sources/engine/EInOutError.h"
#include "sources/engine/PartitionTypeName.h"
#include "sources/engine/TDiskAccess.h"
#include "sources/engine/TDiskEnumerator.h"

using namespace fixtures;

namespace {

constexpr uint64_t MbrSectors = 131072;  // 64 MiB
constexpr uint64_t GptSectors = 16384;   // 8 MiB
// The logical drive's start is stored relative to the sector that describes it, the first one of
// the container at 40960, so it lies at 43008 on the drive.
constexpr uint32_t LogicalFirst = 40960 + 2048;

// Each test gets its own tree of fake drives. Drives are numbered by name order, so tests that add
// some use names sorting after sr0; the numbers in the enum below then stay valid and the first
// added drive is number 5.
class DiskFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths.SysRoot = (Dir.Path() / "sys").string();
    Paths.DevDir = (Dir.Path() / "dev").string();
    fs::create_directories(Dir.Path() / "dev");

    // sda: two primaries, an unused slot, an extended container holding one logical drive.
    fs::path sda = Dev("sda");
    // The image has to exist before tables or stamps are written, because WriteAt opens an
    // existing file and does not create one.
    MakeSparse(sda, MbrSectors * 512);
    // Slot 2 is empty and slot 3 is the container, so the drive's list positions differ from its
    // slot numbers. The tests depend on that difference.
    WritePartitionSector(sda, 0,
                         {{0x0C, 2048, 20480, 0x80}, {0, 0, 0}, {0x05, 40960, 40960}, {0x0E, 90112, 4096}});
    WritePartitionSector(sda, 40960, {{0x83, 2048, 10240}});
    // Starts at sector 1, since stamping sector 0 would overwrite the partition table just
    // written.
    StampSectors(sda, 1, 8);
    StampSectors(sda, 2048, 8);
    StampSectors(sda, LogicalFirst, 8);
    // The last six of the partition's 4096 sectors, 4090 to 4095 counted from its start.
    StampSectors(sda, 90112 + 4090, 6);
    AddSysfsDrive(
        Dir.Path(),
        {.Name = "sda", .SysSize = MbrSectors, .Vendor = "ATA", .Model = "QEMU HARDDISK", .ScsiType = "0"});

    fs::path sdb = Dev("sdb");
    MakeSparse(sdb, GptSectors * 512);
    // The last sector is inclusive: 2048 to 6143 is 4096 sectors, or 2 MiB. The third partition
    // has just 40 sectors, 20 KiB, to show a size below one megabyte.
    WriteGpt(sdb, GptSectors,
             {{GuidBytes("0fc63daf-8483-4772-8e79-3d69d8477de4"), 2048, 6143},
              {GuidBytes("0657fd6d-a4ab-43c4-84e5-0933c84b4f4f"), 6144, 10239},
              {GuidBytes("21686148-6449-6e6f-744e-656564454649"), 10240, 10279}});
    StampSectors(sdb, 6144, 4);
    AddSysfsDrive(Dir.Path(), {.Name = "sdb", .SysSize = GptSectors, .Model = "Flash Disk"});

    // Drives that must not be counted.
    AddSysfsDrive(Dir.Path(), {.Name = "sdc", .Model = "Hidden", .Hidden = true});
    AddSysfsDrive(Dir.Path(), {.Name = "sdd", .SysSize = 0, .Model = "Empty reader"});
    // No device directory and no backing file, the same as loop1 below. These skipped drives have
    // no node in dev, but neither has sr0, which is counted; what decides is the sysfs entry.
    AddSysfsDrive(Dir.Path(), {.Name = "zram0", .HasDevice = false});
    AddSysfsDrive(Dir.Path(), {.Name = "loop1", .HasDevice = false});

    // A loop device with a backing file counts, though nothing sits behind it in sysfs.
    MakeSparse(Dev("loop3"), 3 * 1024 * 1024);
    AddSysfsDrive(Dir.Path(),
                  {.Name = "loop3", .SysSize = 6144, .HasDevice = false, .BackingFile = "/x.img"});
    // A removable disk whose size the device will not tell.
    fs::create_symlink("/dev/null", Dev("sde"));
    // The node opens, as it leads to /dev/null, but yields no size. The drive is therefore listed
    // as opened with 0 MB, even though its sysfs size attribute says 2048 sectors.
    AddSysfsDrive(
        Dir.Path(),
        {.Name = "sde", .Vendor = "Kingston", .Model = "DataTraveler", .ScsiType = "0", .Removable = true});
    // An optical drive without a device node: it does not open.
    AddSysfsDrive(Dir.Path(),
                  {.Name = "sr0", .Vendor = "QEMU", .Model = "DVD-ROM", .ScsiType = "5", .Removable = true});
  }

  fs::path Dev(const std::string& Name) const { return Dir.Path() / "dev" / Name; }

  // Start counts from the beginning of the partition, or of the drive when Partition is 0.
  static std::string Read(TDiskAccess& Disk, uint8_t Partition, int64_t Start, int64_t Count) {
    std::ostringstream out;
    Disk.CopySectors(Partition, Start, Count, out);
    return out.str();
  }
  // Takes the expected bytes straight from the image file by absolute sector, without going
  // through the class under test.
  std::string ImageBytes(const std::string& Name, uint64_t Sector, uint64_t Count) const {
    auto b = ReadAt(Dev(Name), Sector * 512, Count * 512);
    return std::string(b.begin(), b.end());
  }

  TTempDir Dir;
  TDevicePaths Paths;
};

// Gives -1 when the command did not exit normally, so 0 is the one result that means success.
int RunShell(const std::string& Command) {
  int status = std::system(Command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Positions in the sorted drive list. They must follow any change to the drives set up in the
// fixture.
enum { Loop3, Sda, Sdb, Sde, Sr0 };

TEST_F(DiskFixture, DrivesAreTheVisibleDisksInNameOrder) {
  TDiskEnumerator e(Paths);
  EXPECT_EQ(e.DriveNames(), (std::vector<std::string>{"loop3", "sda", "sdb", "sde", "sr0"}));
}

TEST_F(DiskFixture, EnumerationDescribesEachDrive) {
  auto drives = TDiskEnumerator(Paths).Enumerate();
  // The cases index into this list, so a wrong length has to end the test here.
  ASSERT_EQ(drives.size(), 5u);

  struct TCase {
    int Drive;
    bool Opened;
    std::string Text;
    int Image;
    std::vector<std::string> Partitions;
  };
  // Megabytes are units of 1048576 bytes: 20480 sectors of 512 bytes give 10 MB, and the 40-sector
  // partition shows as 0 MB. The padding spaces that the fixture writes after vendor and model
  // must not appear. Logical drives come after the primaries, even though this one starts earlier
  // on the disk than slot 4. Image 0 goes with the removable disk, 2 with the optical drive and 1
  // with the others.
  const TCase cases[] = {
      {Loop3, true, "loop3 (3 MB)", 1, {}},
      {Sda,
       true,
       "ATA QEMU HARDDISK (64 MB)",
       1,
       {"FAT32 (10 MB)", "FAT32 (2 MB)", "Linux Ext2, Ext3 or ReiserFS (5 MB)"}},
      {Sdb,
       true,
       "Flash Disk (8 MB)",
       1,
       {"Linux Ext2, Ext3 or ReiserFS (2 MB)", "Linux Swap (2 MB)", "Unknown (0 MB)"}},
      {Sde, true, "Kingston DataTraveler (0 MB)", 0, {}},
      {Sr0, false, "QEMU DVD-ROM (0 MB)", 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(drives[c.Drive].Name);
    const TDriveEntry& d = drives[c.Drive];
    EXPECT_EQ(d.Number, c.Drive);
    EXPECT_EQ(d.Opened, c.Opened) << d.Failure;
    EXPECT_EQ(TDiskEnumerator::DriveNodeText(d.Info), c.Text);
    EXPECT_EQ(TDiskEnumerator::DriveImageIndex(d.Info), c.Image);
    std::vector<std::string> parts;
    for (const auto& p : d.Info.Layout) parts.push_back(TDiskEnumerator::PartitionNodeText(p));
    EXPECT_EQ(parts, c.Partitions);
  }
  // A drive that cannot be opened stays in the list and carries the reason, including the path
  // that was tried.
  EXPECT_NE(drives[Sr0].Failure.find(Dev("sr0").string()), std::string::npos) << drives[Sr0].Failure;

  // The extended container gets no entry; the logical drive keeps its own number.
  const auto& sda = drives[Sda].Info.Layout;
  ASSERT_EQ(sda.size(), 3u);
  EXPECT_EQ(sda[0].PartitionNumber, 1u);
  EXPECT_TRUE(sda[0].BootIndicator);
  // PartitionNumber is the slot in the table, not the list position: the second entry comes from
  // slot 4, and logical drives count from 5.
  EXPECT_EQ(sda[1].PartitionNumber, 4u);
  EXPECT_EQ(sda[2].PartitionNumber, 5u);
  // The offset is in bytes from the start of the whole drive, 43008 * 512 = 22020096, not from the
  // container.
  EXPECT_EQ(sda[2].StartingOffset, int64_t{LogicalFirst} * 512);
  // The first three GUID groups are stored with their bytes reversed on disk; the text form has to
  // undo that.
  EXPECT_EQ(drives[Sdb].Info.Layout[1].TypeGuid, "0657fd6d-a4ab-43c4-84e5-0933c84b4f4f");
}

// Partitions are chosen here by their place in the list, counted from 1, with 0 for the whole
// drive. Number 3 is therefore the logical drive whose PartitionNumber is 5.
TEST_F(DiskFixture, ReadsWholeDrivesAndPartitionsThroughTheListedLayout) {
  TDiskAccess sda(Sda, Paths);
  EXPECT_EQ(sda.DiskSectors(), MbrSectors);
  EXPECT_EQ(sda.DiskSize(), MbrSectors * 512);
  // PartitionTable gives the four raw slots of sector 0, so the container shows up at index 2,
  // although the layout leaves it out.
  EXPECT_EQ(sda.PartitionTable()[0].Type, 0x0C);
  EXPECT_EQ(sda.PartitionTable()[0].FirstSector, 2048u);
  EXPECT_EQ(sda.PartitionTable()[2].Type, 0x05);
  EXPECT_EQ(sda.PartitionTable()[3].SectorCount, 4096u);

  // The picker's defaults on a drive node: exactly sector 0.
  EXPECT_EQ(Read(sda, 0, 0, 1), ImageBytes("sda", 0, 1));
  EXPECT_EQ(Read(sda, 0, 1, 3), ImageBytes("sda", 1, 3));
  // Partition 1 starts at 2048, so its sector 2 is sector 2050 of the drive.
  EXPECT_EQ(Read(sda, 1, 2, 3), ImageBytes("sda", 2048 + 2, 3));
  // The third listed partition is the logical drive inside the extended partition.
  EXPECT_EQ(Read(sda, 3, 0, 8), ImageBytes("sda", LogicalFirst, 8));
  // The last sectors of a partition are in reach, not one past them.
  EXPECT_EQ(Read(sda, 2, 4090, 6), ImageBytes("sda", 90112 + 4090, 6));

  TDiskAccess sdb(Sdb, Paths);
  EXPECT_EQ(Read(sdb, 2, 1, 3), ImageBytes("sdb", 6144 + 1, 3));
}

TEST_F(DiskFixture, StreamChecksAlignmentAndNeverWrites) {
  TDiskAccess sda(Sda, Paths);
  const std::string alignment = "Number of bytes to read must be aligned to 512 bytes.";
  std::vector<char> buffer(61440);

  struct TCase {
    const char* What;
    std::function<void()> Run;
    std::string Message;
  };
  // The two extreme offsets are multiples of 512, so they pass the alignment check and reach the
  // range checks. INT64_MAX - 511 is 2^63 - 512, and adding the 64 MiB size would overflow a
  // signed 64-bit position; this must be detected before the sum is used.
  const TCase failing[] = {
      {"read 1000 bytes", [&] { sda.Read(buffer.data(), 1000); }, alignment},
      {"read 1 byte", [&] { sda.Read(buffer.data(), 1); }, alignment},
      {"seek to 513", [&] { sda.Seek(513, soBeginning); }, alignment},
      {"seek by -1 from the end", [&] { sda.Seek(-1, soEnd); }, alignment},
      {"seek before the first sector", [&] { sda.Seek(-2048, soCurrent); },
       "Cannot move before the first sector of the drive."},
      {"seek by the most negative offset", [&] { sda.Seek(INT64_MIN, soCurrent); },
       "Cannot move before the first sector of the drive."},
      {"seek past the largest position", [&] { sda.Seek(INT64_MAX - 511, soEnd); },
       "Cannot move past the largest position a stream can hold."},
      {"write a sector", [&] { sda.Write(buffer.data(), 512); }, "Read-only access granted."},
      {"write nothing", [&] { sda.Write(buffer.data(), 0); }, "Read-only access granted."},
  };
  // A position other than zero makes any unwanted move visible. It is also why -2048 from the
  // current position lands before the start, at -1024.
  sda.Seek(1024, soBeginning);
  for (const auto& c : failing) {
    SCOPED_TRACE(c.What);
    try {
      c.Run();
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.what(), c.Message);
    }
    // A refused call leaves the position alone, so every case starts from the same place.
    EXPECT_EQ(sda.Position(), 1024);
  }

  // 120 sectors in one call.
  sda.Seek(0, soBeginning);
  EXPECT_EQ(sda.Read(buffer.data(), 61440), 61440);
  EXPECT_EQ(std::string(buffer.data(), 61440), ImageBytes("sda", 0, 120));
  EXPECT_EQ(sda.Position(), 61440);
  EXPECT_EQ(sda.Seek(-512, soCurrent), 61440 - 512);
  EXPECT_EQ(sda.Seek(-512, soEnd), static_cast<int64_t>(MbrSectors * 512 - 512));
  // The result is 0 rather than the current position, which the next check shows to be unchanged.
  EXPECT_EQ(sda.Seek(512, 7), 0);  // an unknown origin does not move
  EXPECT_EQ(sda.Position(), static_cast<int64_t>(MbrSectors * 512 - 512));
  // At the end a read returns what there is.
  EXPECT_EQ(sda.Read(buffer.data(), 1024), 512);
}

TEST_F(DiskFixture, RangesOutsideTheDriveOrPartitionAreRefusedNamingTheLimit) {
  TDiskAccess sda(Sda, Paths);
  struct TCase {
    uint8_t Partition;
    int64_t Start, Count;
    std::string Expected;  // part of the message
  };
  // Each limit is the last valid sector, counted from the start of the chosen range: partition 3
  // has 10240 sectors, and 10000 + 241 reaches one past them. Partition 4 is refused because the
  // list has three entries, even though table slot 4 is in use. With both values at INT64_MAX the
  // last sector is 2^64 - 3, which fits only an unsigned 64-bit number.
  const TCase cases[] = {
      {0, -1, 1, "before the first sector of the drive"},
      {1, -5, 10, "before the first sector of partition 1"},
      {0, int64_t(MbrSectors) - 1, 2, "its last sector is 131071"},
      {1, 20480, 1, "past the end of partition 1: its last sector is 20479"},
      {3, 10000, 241, "its last sector is 10239"},
      {4, 0, 1, "Drive 1 has no partition 4 (it lists 3)"},
      {0, 0, -1, "must not be negative"},
      // Start and Count at the top of the 64-bit range: an orderly refusal, no overflow.
      {0, INT64_MAX, INT64_MAX, "Sectors 9223372036854775807 to 18446744073709551613 lie past the end"},
      {1, 1, INT64_MAX, "past the end of partition 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expected);
    std::ostringstream out;
    try {
      sda.CopySectors(c.Partition, c.Start, c.Count, out);
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
    }
    EXPECT_TRUE(out.str().empty());
    // Opening leaves the position at 512, just past the first sector.
    EXPECT_EQ(sda.Position(), 512);  // nothing was read after opening
  }
}

TEST_F(DiskFixture, PositionsBeyondFourGigabytesKeepAllTheirBits) {
  const uint64_t sectors = (uint64_t{5} << 30) / 512;
  fs::path big = Dev("vdz");
  MakeSparse(big, sectors * 512);
  // Sector 8388611 begins at byte 4294968832, which is 2^32 + 1536. An offset cut to 32 bits would
  // read sector 3 instead, which holds zeros and cannot match the stamp.
  const uint64_t far = (uint64_t{4} << 30) / 512 + 3;
  StampSectors(big, far, 1);
  AddSysfsDrive(Dir.Path(), {.Name = "vdz", .SysSize = sectors, .Model = "Big"});

  // vdz sorts after the five fixture drives, so it is number 5.
  TDiskAccess disk(5, Paths);
  EXPECT_EQ(disk.DiskSize(), uint64_t{5} << 30);
  EXPECT_EQ(disk.Seek(static_cast<int64_t>(far * 512), soBeginning), static_cast<int64_t>(far * 512));
  std::vector<char> sector(512);
  ASSERT_EQ(disk.Read(sector.data(), 512), 512);
  EXPECT_EQ(std::string(sector.begin(), sector.end()), ImageBytes("vdz", far, 1));
  EXPECT_EQ(disk.Position(), static_cast<int64_t>((far + 1) * 512));
  EXPECT_EQ(Read(disk, 0, static_cast<int64_t>(far), 1), ImageBytes("vdz", far, 1));
}

TEST_F(DiskFixture, OpeningFailuresSayWhatWentWrong) {
  struct TCase {
    uint8_t Drive;
    int OpenErrno;  // 0: open for real
    std::vector<std::string> Expected;
  };
  // Each row fails at a different stage: the open is denied, the node is missing, the node opens
  // but reports no size, or the number is beyond the end of the list.
  const TCase cases[] = {
      {Sda, EACCES, {"Cannot get disk access.", "/dev/sda", "root rights"}},
      {Sda, EPERM, {"Cannot get disk access.", "root rights"}},
      {Sr0, 0, {"Cannot get disk access.", "sr0", "No such file"}},
      {Sde, 0, {"Cannot get disk geometry."}},
      {9, 0, {"Cannot get disk access.", "There is no drive 9"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expected.back());
    TDevicePaths paths = Paths;
    if (c.OpenErrno) {
      paths.DevDir = "/dev";
      // Stands in for the system open, so no real device is touched and the denial also appears
      // when the tests run as root. As with open itself, errno has to be set before -1 is
      // returned. The drive number is still looked up in the fake sysfs tree.
      paths.OpenReadOnly = [&](const std::string&) {
        errno = c.OpenErrno;
        return -1;
      };
    }
    try {
      TDiskAccess disk(c.Drive, paths);
      ADD_FAILURE() << "opened";
    } catch (const EInOutError& e) {
      for (const auto& part : c.Expected)
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  }
}

// sfdisk writes the tables here, so the layout is checked against a writer other than
// the test's own.
TEST_F(DiskFixture, LayoutMatchesTablesWrittenBySfdisk) {
  if (RunShell("command -v sfdisk >/dev/null 2>&1") != 0) GTEST_SKIP() << "sfdisk is not installed";
  struct TCase {
    std::string Name;
    std::string Script;
    std::vector<std::tuple<int64_t, int64_t, uint32_t, std::string>>
        Expected;  // start, sectors, number, text
  };
  // The starts in the scripts are absolute sectors. In the first table the type 5 container takes
  // slot 2 and is not listed, and the two logical drives inside it become 5 and 6. They also
  // exercise the chain from one logical drive's table to the next.
  const TCase cases[] = {
      {"vdx",
       "label: dos\nstart=2048, size=20480, type=c\nstart=30720, size=30720, type=5\n"
       "start=32768, size=4096, type=83\nstart=38912, size=2048, type=82\n",
       {{2048, 20480, 1, "FAT32 (10 MB)"},
        {32768, 4096, 5, "Linux Ext2, Ext3 or ReiserFS (2 MB)"},
        {38912, 2048, 6, "Linux Swap (1 MB)"}}},
      {"vdy",
       "label: gpt\nstart=2048, size=4096, type=0FC63DAF-8483-4772-8E79-3D69D8477DE4\n"
       "start=8192, size=2048, type=C12A7328-F81F-11D2-BA4B-00A0C93EC93B\n"
       "start=12288, size=8192, type=EBD0A0A2-B9E5-4433-87C0-68B6B72699C7\n",
       {{2048, 4096, 1, "Linux Ext2, Ext3 or ReiserFS (2 MB)"},
        {8192, 2048, 2, "Unknown (1 MB)"},
        {12288, 8192, 3, "NTFS (4 MB)"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeSparse(Dev(c.Name), MbrSectors * 512);
    fs::path script = Dir.Path() / (c.Name + ".sfdisk");
    { std::ofstream(script) << c.Script; }
    // The target is a plain file, so sfdisk is told not to check for use or inform the kernel. A
    // failure ends the test, since the layouts compared below would not exist.
    ASSERT_EQ(RunShell("sfdisk -q --no-reread --no-tell-kernel '" + Dev(c.Name).string() + "' < '" +
                       script.string() + "' >/dev/null 2>&1"),
              0);
    AddSysfsDrive(Dir.Path(), {.Name = c.Name, .SysSize = MbrSectors, .Model = "Scripted"});
  }
  auto drives = TDiskEnumerator(Paths).Enumerate();
  for (size_t k = 0; k < 2; ++k) {
    const TCase& c = cases[k];
    // vdx and vdy sort after the five fixture drives and take numbers 5 and 6; the name check
    // below confirms it.
    const TDriveEntry& d = drives[5 + k];
    ASSERT_EQ(d.Name, c.Name);
    // The lengths must agree before the loop indexes both lists.
    ASSERT_EQ(d.Info.Layout.size(), c.Expected.size());
    for (size_t i = 0; i < c.Expected.size(); ++i) {
      const auto& [start, sectors, number, text] = c.Expected[i];
      EXPECT_EQ(d.Info.Layout[i].StartingOffset, start * 512);
      EXPECT_EQ(d.Info.Layout[i].PartitionLength, sectors * 512);
      EXPECT_EQ(d.Info.Layout[i].PartitionNumber, number);
      EXPECT_EQ(TDiskEnumerator::PartitionNodeText(d.Info.Layout[i]), text);
    }
  }
}

TEST_F(DiskFixture, ASystemReadFailureCarriesItsCodeAndText) {
  // A directory opens but does not read: the system's own error comes through.
  TDevicePaths paths = Paths;
  // Opening succeeds, so the failure comes from the first read made while the object is
  // constructed. On Linux that read fails with EISDIR, which is 21, the code expected in the
  // message.
  paths.OpenReadOnly = [&](const std::string&) { return ::open(Dir.Path().c_str(), O_RDONLY | O_CLOEXEC); };
  try {
    TDiskAccess disk(Sda, paths);
    ADD_FAILURE() << "opened";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), EISDIR);
    EXPECT_NE(std::string(e.what()).find("System Error.  Code: 21."), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Is a directory"), std::string::npos) << e.what();
  }
}

TEST(PartitionTypeName, NamesTheKnownTypes) {
  // The types are in decimal: 12 is 0x0C and 131 is 0x83. Neighbouring values need not share a
  // name: 12 and 14 are FAT32, but 13 between them is unknown. Type 5, the container in the
  // fixtures, has no name of its own.
  const std::pair<int, const char*> cases[] = {
      {1, "FAT12"},
      {2, "Xenix"},
      {3, "Xenix"},
      {4, "FAT16"},
      {6, "FAT16"},
      {7, "NTFS"},
      {10, "HPFS"},
      {11, "FAT32"},
      {12, "FAT32"},
      {14, "FAT32"},
      {15, "FAT32"},
      {99, "Unix"},
      {130, "Linux Swap"},
      {131, "Linux Ext2, Ext3 or ReiserFS"},
      {133, "Linux Entended"},
      {0, "Unknown"},
      {5, "Unknown"},
      {13, "Unknown"},
      {0xEE, "Unknown"},
      {255, "Unknown"},
  };
  for (const auto& [type, name] : cases)
    EXPECT_EQ(PartitionTypeName(static_cast<uint8_t>(type)), name) << type;
}

TEST(DiskCode, PacksDriveAndPartition) {
  // The drive is in the high byte and the partition in the low one: drive 3, partition 5 is 3 *
  // 256 + 5 = 0x0305. Partition 0 means the whole drive and is left out of the text.
  EXPECT_EQ(DiskCode(2, 0), 0x0200);
  EXPECT_EQ(DiskCode(255, 3), 0xFF03);
  EXPECT_EQ(DiskCodeDrive(0x0305), 3);
  EXPECT_EQ(DiskCodePartition(0x0305), 5);
  EXPECT_EQ(DiskCodeText(0x0300), "3");
  EXPECT_EQ(DiskCodeText(0x0305), "3.5");
  EXPECT_EQ(ParseDiskCode("3.5"), 0x0305);
  EXPECT_EQ(ParseDiskCode("255"), 0xFF00);
  // Both parts must be plain decimal numbers from 0 to 255, and a dot must have digits on each
  // side.
  for (const char* bad : {"", "256", "1.", ".1", "1.256", "a", "-1", "1.2.3", "0x1"})
    EXPECT_THROW(ParseDiskCode(bad), EConvertError) << bad;
  EXPECT_EQ(TDiskEnumerator::FormatThousands(0), "0");
  EXPECT_EQ(TDiskEnumerator::FormatThousands(999), "999");
  EXPECT_EQ(TDiskEnumerator::FormatThousands(1000), "1,000");
  EXPECT_EQ(TDiskEnumerator::FormatThousands(1907729), "1,907,729");
}

// The real thing: an image on a loop device, found through /sys/block like any drive.
TEST(LoopDevice, ReadsAnAttachedImageThroughTheSystem) {
  if (geteuid() != 0) GTEST_SKIP() << "attaching a loop device needs root rights";
  TTempDir dir;
  fs::path image = dir.Path() / "disk.img";
  MakeSparse(image, MbrSectors * 512);
  WritePartitionSector(image, 0, {{0x0C, 2048, 20480}, {0x83, 40960, 4096}});
  StampSectors(image, 1, 4);
  StampSectors(image, 40960, 4);
  std::string loop;
  {
    // losetup picks a free device and prints its path, which is the only way to learn the name.
    FILE* p = popen(("losetup -f --show '" + image.string() + "' 2>/dev/null").c_str(), "r");
    if (p) {
      char line[256] = {};
      if (fgets(line, sizeof line, p)) loop = line;
      pclose(p);
    }
  }
  while (!loop.empty() && (loop.back() == '\n' || loop.back() == ' ')) loop.pop_back();
  if (loop.empty()) GTEST_SKIP() << "losetup could not attach an image here (no free loop device?)";
  // The destructor also runs when an assertion returns early. Declared after dir and before disk,
  // it detaches once the reader has closed the device and before the folder with the image is
  // removed.
  struct TDetach {
    std::string Loop;
    ~TDetach() { RunShell("losetup -d '" + Loop + "'"); }
  } detach{loop};

  // Uses the default paths, so the machine's own drives are listed too and the attached one has to
  // be found by its device path. The pointer found refers into this list, which must stay alive
  // and unchanged while it is used.
  auto drives = TDiskEnumerator().Enumerate();
  const TDriveEntry* found = nullptr;
  for (const auto& d : drives)
    if (d.DevicePath == loop) found = &d;
  ASSERT_NE(found, nullptr) << loop << " is not among the drives";
  ASSERT_TRUE(found->Opened) << found->Failure;
  EXPECT_EQ(found->Info.Size, MbrSectors * 512);
  ASSERT_EQ(found->Info.Layout.size(), 2u);
  EXPECT_EQ(TDiskEnumerator::PartitionNodeText(found->Info.Layout[1]), "Linux Ext2, Ext3 or ReiserFS (2 MB)");

  TDiskAccess disk(static_cast<uint8_t>(found->Number));
  std::ostringstream whole, part;
  disk.CopySectors(0, 0, 5, whole);
  // Sector 1 of the second partition is image sector 40961, so the read covers 40961 to 40963, all
  // of them stamped.
  disk.CopySectors(2, 1, 3, part);
  auto w = ReadAt(image, 0, 5 * 512);
  auto p = ReadAt(image, 40961 * 512, 3 * 512);
  EXPECT_EQ(whole.str(), std::string(w.begin(), w.end()));
  EXPECT_EQ(part.str(), std::string(p.begin(), p.end()));
}

}  // namespace
