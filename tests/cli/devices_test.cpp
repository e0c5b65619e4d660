// quillon-cli disks / disk / memory end to end, pointed at fixture sysfs trees, image
// files and a sparse file standing for physical memory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <sstream>

#include "sources/SourceFixtures.h"

using namespace fixtures;

namespace {

struct TRun {
  int Code;
  std::string Out;
  std::string Err;
};

// Reads in binary mode because the captured output may be raw sectors that are compared byte for
// byte.
std::string Slurp(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Builds a fresh set of devices for each test. Drive 0 has a partition table and stamped sectors,
// drive 1 has no partitions, and drive 2 is known to sysfs but has no device node. Mem is a 1 MB
// image whose last 64 KB hold the BIOS pattern. The tests compare the program's output with bytes
// read straight from these files.
class DevicesCli : public ::testing::Test {
 protected:
  void SetUp() override {
    Sys = Dir.Path() / "sys";
    DevDir = Dir.Path() / "dev";
    Mem = Dir.Path() / "mem";
    fs::create_directories(DevDir);

    fs::path sda = DevDir / "sda";
    MakeSparse(sda, 65536 * 512);
    // The first entry is 20480 sectors of 512 bytes, that is 10 MB. The second is an extended
    // partition at 30720, whose own table sits in its first sector. The start there is relative,
    // so the logical drive begins at 30720 + 2048 = 32768 and has 4096 sectors, or 2 MB.
    WritePartitionSector(sda, 0, {{0x07, 2048, 20480}, {0x05, 30720, 20480}});
    WritePartitionSector(sda, 30720, {{0x82, 2048, 4096}});
    // Stamping starts at sector 1 because sector 0 holds the partition table.
    StampSectors(sda, 0 + 1, 4);
    StampSectors(sda, 2048, 4);
    StampSectors(sda, 32768, 4);
    AddSysfsDrive(Dir.Path(), {.Name = "sda", .SysSize = 65536, .Vendor = "ATA", .Model = "Disk One"});
    MakeSparse(DevDir / "sdb", 3 * 1024 * 1024);
    AddSysfsDrive(Dir.Path(), {.Name = "sdb", .SysSize = 6144, .Model = "Bare"});
    AddSysfsDrive(Dir.Path(), {.Name = "sdc", .Model = "Gone"});  // no device node

    MakeSparse(Mem, 0x100000);
    Bios.resize(0x10000);
    // Neighbouring bytes differ and the pattern repeats only after 256 bytes, so a read that is
    // off by a few bytes shows up.
    for (size_t i = 0; i < Bios.size(); ++i) Bios[i] = static_cast<char>(i * 13 + 1);
    WriteAt(Mem, 0xF0000, Bios.data(), Bios.size());
  }

  // The command line goes through a shell: Env holds assignments placed before the program, and
  // paths inside Args must come quoted. Each call overwrites the same two capture files in Dir,
  // which the count of folder entries below has to include.
  TRun Cli(const std::string& Args, const std::string& Env = "") const {
    fs::path out = Dir.Path() / "stdout", err = Dir.Path() / "stderr";
    std::string command = Env + " '" QUILLON_BINARY_DIR "/src/cli/quillon-cli' " + Args + " >'" +
                          out.string() + "' 2>'" + err.string() + "'";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
  }
  std::string DiskOptions() const {
    return " --sysfs '" + Sys.string() + "' --dev '" + DevDir.string() + "'";
  }
  std::string MemOptions() const { return " --sysfs '" + Sys.string() + "' --mem '" + Mem.string() + "'"; }
  // Sector is counted from the start of the whole drive, so partition cases must add the
  // partition's start themselves.
  std::string Image(uint64_t Sector, uint64_t Count) const {
    auto b = ReadAt(DevDir / "sda", Sector * 512, Count * 512);
    return std::string(b.begin(), b.end());
  }

  TTempDir Dir;
  fs::path Sys, DevDir, Mem;
  std::string Bios;
};

TEST_F(DevicesCli, DisksPrintsThePickersTree) {
  TRun r = Cli("disks" + DiskOptions());
  EXPECT_EQ(r.Code, 0) << r.Err;
  // The extended partition is not listed itself, and the logical drive inside it becomes number 2.
  // The third drive is missing from the output and mentioned on standard error, without changing
  // the exit code.
  EXPECT_EQ(r.Out,
            "0: ATA Disk One (32 MB)\n"
            "  0.1: NTFS (10 MB)\n"
            "  0.2: Linux Swap (2 MB)\n"
            "1: Bare (3 MB)\n");
  EXPECT_NE(r.Err.find("drive 2 left out"), std::string::npos) << r.Err;

  // The environment does the same as the options.
  TRun viaEnv =
      Cli("disks", "QUILLON_SYSFS_ROOT='" + Sys.string() + "' QUILLON_DEV_DIR='" + DevDir.string() + "'");
  EXPECT_EQ(viaEnv.Out, r.Out);
}

TEST_F(DevicesCli, DiskWritesTheChosenSectors) {
  struct TCase {
    std::string Args;
    std::string Expected;
  };
  // Without --count one sector is written. --start counts from the chosen partition, so sector 2
  // of 0.1 is sector 2050 of the drive.
  const TCase cases[] = {
      {"disk 0", Image(0, 1)},
      {"disk 0 --start 1 --count 3", Image(1, 3)},
      {"disk 0.1 --start 2 --count 2", Image(2048 + 2, 2)},
      {"disk 0.2 --count 4", Image(32768, 4)},  // the logical drive, second in the list
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    TRun r = Cli(c.Args + DiskOptions());
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, c.Expected);
  }
  fs::path file = Dir.Path() / "out.bin";
  TRun r = Cli("disk 0.1 --start 0 --count 4 -o '" + file.string() + "'" + DiskOptions());
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.Out.empty());
  EXPECT_EQ(Slurp(file), Image(2048, 4));
}

TEST_F(DevicesCli, FailuresAreReportedAndLeaveTheOutputFileAlone) {
  fs::path file = Dir.Path() / "keep.bin";
  WriteText(file, "precious");
  struct TCase {
    std::string Args;
    int Code;
    std::string Expected;
  };
  // Partition 0.1 has sectors 0 to 20479, so two sectors from 20479 run one past its end. Drive 2
  // exists without a node and fails differently from drive 7, which does not exist. Code 1 stands
  // for a failed request, code 2 for a malformed command line.
  const TCase cases[] = {
      {"disk 0.1 --start 20479 --count 2", 1, "its last sector is 20479"},
      {"disk 0.3", 1, "has no partition 3"},
      {"disk 2", 1, "Cannot get disk access."},
      {"disk 7", 1, "There is no drive 7"},
      {"disk 0 --start -1", 2, "--start: must not be negative"},
      {"disk x", 2, "not a drive number"},
      {"disk 0 --count many", 2, "not a number"},
      {"disk", 2, "disk needs one drive"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    TRun r = Cli(c.Args + " -o '" + file.string() + "'" + DiskOptions());
    EXPECT_EQ(r.Code, c.Code);
    EXPECT_NE(r.Err.find(c.Expected), std::string::npos) << r.Err;
    // The newline comes from WriteText, which was given the word without one.
    EXPECT_EQ(Slurp(file), "precious\n");
  }
  // Only plain files are replaced: renaming over a device node such as /dev/null would
  // swap the node for a file. A FIFO and a folder stand for such outputs here.
  fs::path fifo = Dir.Path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& target : {fifo, Sys}) {
    TRun r = Cli("disk 0 -o '" + target.string() + "'" + DiskOptions());
    EXPECT_EQ(r.Code, 1) << target;
    EXPECT_NE(r.Err.find("is not a regular file"), std::string::npos) << r.Err;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(Sys / "block"));
  // The FIFO must go before the entries are counted, or there would be seven.
  fs::remove(fifo);

  // No temporary files are left beside the output.
  size_t entries = 0;
  for (auto it = fs::directory_iterator(Dir.Path()); it != fs::directory_iterator(); ++it) ++entries;
  EXPECT_EQ(entries, 6u);  // sys, dev, mem, stdout, stderr, keep.bin
}

TEST_F(DevicesCli, OutputFilesAreCreatedPrivateAndReplacedWithTheirModeOwnerAndLinks) {
  auto modeOf = [](const fs::path& p) {
    struct stat st {};
    stat(p.c_str(), &st);
    return st.st_mode & 07777;
  };
  // The umask belongs to the whole test process and is inherited by the program under test, so the
  // old one is put back at the end.
  const mode_t oldMask = umask(0022);
  const std::string sector = Image(0, 1);
  // New files: readable by their owner only, since sectors and memory may hold secrets;
  // the umask may take away more.
  fs::path fresh = Dir.Path() / "fresh.bin";
  TRun r = Cli("disk 0 -o '" + fresh.string() + "'" + DiskOptions());
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_EQ(modeOf(fresh), 0600u);
  // 0600 without the bits of 0277 leaves 0400. The capture files already exist from the call above
  // and keep their mode; created under this mask they would be read-only, and an ordinary user's
  // next redirection into them would fail.
  umask(0277);
  fs::path readOnly = Dir.Path() / "readonly.bin";
  r = Cli("memory 0xF0000:16 -o '" + readOnly.string() + "'" + MemOptions());
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_EQ(modeOf(readOnly), 0400u);
  umask(0022);

  // A replaced file keeps its mode, and its owner where the program may set it.
  fs::path kept = Dir.Path() / "kept.bin";
  WriteText(kept, "old");
  // 0640 differs both from the 0600 of new files and from what the umask would give, so it can
  // only come from the old file.
  ASSERT_EQ(chmod(kept.c_str(), 0640), 0);
  const bool root = geteuid() == 0;
  // Giving a file to another owner needs root, so the ownership checks are left out for ordinary
  // users.
  if (root) {
    ASSERT_EQ(chown(kept.c_str(), 4321, 4322), 0);
  }
  r = Cli("disk 0 -o '" + kept.string() + "'" + DiskOptions());
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_EQ(Slurp(kept), sector);
  EXPECT_EQ(modeOf(kept), 0640u);
  if (root) {
    struct stat st {};
    stat(kept.c_str(), &st);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
  }

  // A symbolic link is written through: the link stays, its target gets the bytes.
  fs::path target = Dir.Path() / "target.bin", link = Dir.Path() / "link.bin";
  WriteText(target, "old");
  // The link's target is relative and resolves against the link's own folder, whatever the current
  // directory is.
  fs::create_symlink("target.bin", link);
  r = Cli("disk 0 -o '" + link.string() + "'" + DiskOptions());
  EXPECT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Slurp(target), sector);

  // An empty name is a usage error, not a file-system failure.
  r = Cli("disk 0 -o ''" + DiskOptions());
  EXPECT_EQ(r.Code, 2);
  EXPECT_NE(r.Err.find("-o needs a file name"), std::string::npos) << r.Err;
  umask(oldMask);
}

TEST_F(DevicesCli, MemoryWritesWhatTheDumpDialogWouldLoad) {
  std::string video(0x7FFF, '\0');
  for (size_t i = 0; i < video.size(); ++i) video[i] = static_cast<char>(i % 251);
  WriteAt(Mem, 0xC0000, video.data(), video.size());

  struct TCase {
    std::string Args;
    std::string Expected;
  };
  const TCase cases[] = {
      {"memory bios", Bios.substr(0, 0xFFFF)},           {"memory videobios", video},
      {"memory 0xF0100:0x20", Bios.substr(0x100, 0x20)}, {"memory 0xf0001:0x0000000f", Bios.substr(1, 15)},
      {"memory 983041:15", Bios.substr(1, 15)},  // decimal
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args);
    TRun r = Cli(c.Args + MemOptions());
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, c.Expected);
  }
  TRun viaEnv = Cli("memory 0xF0100:0x20", "QUILLON_MEMORY_DEVICE='" + Mem.string() + "'");
  EXPECT_EQ(viaEnv.Out, Bios.substr(0x100, 0x20));

  TRun past = Cli("memory 0xFFFF0:0x100" + MemOptions());
  EXPECT_EQ(past.Code, 1);
  // The range reads as the dump window's title gives it: the start and the address after the end.
  EXPECT_NE(past.Err.find("Cannot read physical memory 000FFFF0-001000F0"), std::string::npos) << past.Err;
  EXPECT_EQ(Cli("memory 0x123456789:1" + MemOptions()).Code, 2);
  EXPECT_EQ(Cli("memory F0100:20" + MemOptions()).Code, 2);  // hexadecimal needs its 0x
  EXPECT_EQ(Cli("memory rom" + MemOptions()).Code, 2);
}

// A range is checked against its device before any memory is taken for it, and read in
// blocks: what the program holds stays small whatever size is asked for.
TEST_F(DevicesCli, MemoryRangesAreCheckedFirstAndReadInBoundedBlocks) {
  const std::string missing = (Dir.Path() / "no-such-device").string();
  struct TCase {
    std::string Args;
    std::string Message;
  };
  const TCase refused[] = {
      {"memory 0xFFFFFFFF:0xFFFFFFFF --mem '" + missing + "'",
       "Cannot read physical memory FFFFFFFF-1FFFFFFFE. " + missing},
      {"memory 0xFFFFFFFF:0xFFFFFFFF" + MemOptions(), Mem.string() + " holds no bytes at FFFFFFFF."},
      {"memory 0x80000:0xFFFFFFFF" + MemOptions(), Mem.string() + " holds no bytes at 00100000."},
  };
  const std::string out = (Dir.Path() / "range.bin").string();
  for (const auto& c : refused) {
    SCOPED_TRACE(c.Args);
    TRun r = Cli(c.Args + " -o '" + out + "'");
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    EXPECT_FALSE(fs::exists(out));
  }
  // 96 MiB of an endless device, streamed to a file.
  const uint64_t size = 0x6000000;
  TRun zeros = Cli("memory 0:0x6000000 --mem /dev/zero -o '" + out + "'");
  EXPECT_EQ(zeros.Code, 0) << zeros.Err;
  EXPECT_EQ(fs::file_size(out), size);
  fs::remove(out);
  // The largest child of this test, the shell included, in KiB.
  rusage children{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
  EXPECT_LT(children.ru_maxrss, 48 * 1024) << "quillon-cli held more than 48 MiB";
}

TEST_F(DevicesCli, MemorySmbiosGivesTheSystemTableOrTheOneInMemory) {
  // In memory: an entry point in the BIOS segment and its table below it.
  std::array<uint8_t, 31> ep{};
  std::memcpy(ep.data(), "_SM_", 4);
  std::memcpy(ep.data() + 16, "_DMI_", 5);
  // The entry point gives the table's length, 0x30 or 48 bytes, at offset 22 and its address,
  // 0xE0000, at offset 24. It lies at 0xF0040, on a 16-byte boundary as SMBIOS requires.
  ep[22] = 0x30;
  Put32(ep.data() + 24, 0xE0000);
  WriteAt(Mem, 0xF0040, ep.data(), ep.size());
  std::string table(0x30, 'T');
  WriteAt(Mem, 0xE0000, table.data(), table.size());
  TRun fromMemory = Cli("memory smbios" + MemOptions());
  EXPECT_EQ(fromMemory.Code, 0) << fromMemory.Err;
  EXPECT_EQ(fromMemory.Out, table);

  fs::path tables = Sys / "firmware" / "dmi" / "tables";
  // The image still holds its table, so this output shows that the system's file takes precedence
  // over a memory search.
  WriteText(tables / "DMI", "the kernel's own table");
  TRun fromSystem = Cli("memory smbios" + MemOptions());
  EXPECT_EQ(fromSystem.Out, "the kernel's own table\n");

  // Both sources have to go: the file is removed and the memory image made anew without an entry
  // point.
  fs::remove(tables / "DMI");
  MakeSparse(Mem, 0x100000);
  TRun none = Cli("memory smbios" + MemOptions());
  EXPECT_EQ(none.Code, 1);
  EXPECT_NE(none.Err.find("No SMBIOS entry point was found."), std::string::npos) << none.Err;
}

TEST_F(DevicesCli, HelpNamesTheDeviceOptions) {
  // All three commands must list the full set of options and variables, including those another
  // command uses.
  for (const char* command : {"disks --help", "disk --help", "memory --help"}) {
    TRun r = Cli(command);
    EXPECT_EQ(r.Code, 0);
    for (const char* option : {"--sysfs", "--dev", "--mem", "QUILLON_SYSFS_ROOT", "QUILLON_DEV_DIR",
                               "QUILLON_MEMORY_DEVICE", "root rights"})
      EXPECT_NE(r.Out.find(option), std::string::npos) << command << ": " << option;
  }
  EXPECT_EQ(Cli("disks extra").Code, 2);
}

}  // namespace
