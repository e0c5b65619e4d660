// Physical memory, SMBIOS and the ROM-dump fallback, over a sparse file that stands for
// the memory device (file offset = physical address) and sysfs trees made here.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "sources/SourceFixtures.h"
#include "sources/engine/DeviceDumps.h"
#include "sources/engine/EInOutError.h"
#include "sources/engine/PhysicalMemoryReader.h"
#include "sources/engine/RomDump.h"
#include "sources/engine/SmbiosTableReader.h"

using namespace fixtures;

namespace {

// The i >> 8 term shifts every 256-byte page by one against the page before, because i * 31 alone
// repeats after 256 bytes and a read that is a whole page off would go unnoticed. With Seed 7,
// byte 0 is 7, byte 1 is 38 and byte 256 is 8. The pattern itself repeats after 65536 bytes.
std::vector<uint8_t> Pattern(size_t Size, uint8_t Seed) {
  std::vector<uint8_t> b(Size);
  for (size_t i = 0; i < Size; ++i) b[i] = static_cast<uint8_t>((i * 31 + Seed + (i >> 8)) & 0xFF);
  return b;
}

// An exception from SaveToStream passes straight through to the caller, which the failure tests
// below rely on to read the message.
std::string Saved(const PhysicalMemoryReader& Reader) {
  std::ostringstream out;
  Reader.SaveToStream(out);
  return out.str();
}

// Built from the iterator range, so zero bytes are kept and the result compares byte for byte with
// what Saved returns.
std::string Str(const std::vector<uint8_t>& B) {
  return std::string(B.begin(), B.end());
}

// Each test gets a new temporary folder, and Paths leads both sysfs and the memory device into it.
// Only 0xF0000 to 0xFFFFF is filled at first, with the bytes kept in Bios.
class MemoryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Mem = Dir.Path() / "mem";
    Paths.SysRoot = (Dir.Path() / "sys").string();
    Paths.MemoryDevice = Mem.string();
    // 0x400000 is 4 MiB, so 0x3FFFFF is the last address that can be read. The test of unreadable
    // ranges crosses this end on purpose.
    MakeSparse(Mem, 0x400000);
    Bios = Pattern(0x10000, 7);
    WriteAt(Mem, 0xF0000, Bios.data(), Bios.size());
  }

  // The reader comes back set up but not yet read: the caller has to call Refresh before there is
  // data to save.
  PhysicalMemoryReader Reader(uint64_t Start, uint32_t Size) {
    PhysicalMemoryReader r(Paths);
    r.SetTempFolder(Dir.Path().string());
    r.SetStartAddress(Start);
    r.SetMemorySize(Size);
    // The end address is inclusive: 0xF0123 with size 0x2345 ends at 0xF2467. A Size of 0 at Start
    // 0 would wrap round to the highest address.
    r.SetEndAddress(Start + Size - 1);
    return r;
  }

  TTempDir Dir;
  fs::path Mem;
  TDevicePaths Paths;
  std::vector<uint8_t> Bios;
};

TEST_F(MemoryFixture, ReadsRangesAtAnyAlignment) {
  struct TCase {
    uint64_t Start;
    uint32_t Size;
  };
  const TCase cases[] = {
      {0xF0000, 0xFFFF},  // the BIOS choice: the byte at 0xFFFFF is not part of it
      {0xF0123, 0x2345},  // not on a page boundary
      {0xFFFFF, 1},
      {0xF0FFF, 2},  // across a page boundary
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Start);
    auto r = Reader(c.Start, c.Size);
    r.Refresh();
    ASSERT_TRUE(r.DataValid()) << r.Failure();
    // Bios begins at physical 0xF0000, so the address less that base is the index: 0xF0123 starts
    // at Bios[0x123].
    auto first = Bios.begin() + static_cast<std::ptrdiff_t>(c.Start - 0xF0000);
    EXPECT_EQ(Saved(r), std::string(first, first + c.Size));
  }
  // This reader is never refreshed, so the page size has to be known before the first read.
  EXPECT_GE(Reader(0, 1).PageSize(), 4096u);

  // A size raised after the read does not make the save run past the bytes read.
  auto grown = Reader(0xF0000, 0x10);
  grown.Refresh();
  grown.SetMemorySize(0x10000);
  std::ostringstream out;
  EXPECT_THROW(grown.SaveToStream(out), EInOutError);
  // The refusal must come before the first byte goes out, otherwise a cut-off document would
  // already be in the stream.
  EXPECT_TRUE(out.str().empty());
}

// A device is read, not mapped: /dev/zero mapped at an offset past its first megabyte
// faults on the first touch instead of failing, and that must not end the program.
TEST_F(MemoryFixture, ACharacterDeviceIsReadAtAnyOffset) {
  const uint32_t starts[] = {0, 0x100000, 0xFFF00000};
  for (uint32_t start : starts) {
    SCOPED_TRACE(start);
    TDevicePaths paths = Paths;
    paths.MemoryDevice = "/dev/zero";
    std::ostringstream out;
    SaveMemoryDump({start, 0x180000, "custom"}, paths, out, [](uint64_t, uint64_t) { return true; });
    EXPECT_EQ(out.str(), std::string(0x180000, '\0'));
  }
}

TEST_F(MemoryFixture, ARangeNoMethodServesIsAClearErrorNotAnEmptyDocument) {
  struct TCase {
    uint64_t Start;
    uint32_t Size;
    int OpenErrno;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      {0x3FFF00, 0x200, 0, {"Cannot read physical memory 003FFF00-00400100.", "holds no bytes at 00400000"}},
      {0xF0000, 0xFFFF, EACCES, {"000F0000-000FFFFF", "/dev/mem: Permission denied", "root rights"}},
      {0xF0000, 0x10, ENOENT, {"/dev/mem: No such file or directory"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expected.front());
    TDevicePaths paths = Paths;
    if (c.OpenErrno) {
      paths.MemoryDevice = "/dev/mem";
      paths.OpenReadOnly = [&](const std::string&) {
        errno = c.OpenErrno;
        return -1;
      };
    }
    PhysicalMemoryReader r(paths);
    r.SetTempFolder(Dir.Path().string());
    r.SetStartAddress(c.Start);
    r.SetMemorySize(c.Size);
    r.Refresh();
    EXPECT_FALSE(r.DataValid());
    EXPECT_TRUE(r.Data().empty());
    try {
      Saved(r);
      ADD_FAILURE() << "saved without data";
    } catch (const EInOutError& e) {
      for (const auto& part : c.Expected)
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  }
}

// Large ranges go straight to the stream in blocks, reporting each; the handler may stop
// the read, and a range the device cannot have is refused before anything is read.
TEST_F(MemoryFixture, LargeRangesAreStreamedInBlocksWithProgressAndCancel) {
  const std::vector<uint8_t> pattern = Pattern(0x280000, 3);
  WriteAt(Mem, 0x100000, pattern.data(), pattern.size());
  std::vector<uint64_t> reports;
  std::ostringstream whole;
  SaveMemoryDump({0x100000, 0x280000, "custom"}, Paths, whole, [&](uint64_t Done, uint64_t Total) {
    EXPECT_EQ(Total, 0x280000u);
    reports.push_back(Done);
    return true;
  });
  EXPECT_EQ(whole.str(), Str(pattern));
  EXPECT_EQ(reports, (std::vector<uint64_t>{0x100000, 0x200000, 0x280000}));

  std::ostringstream cancelled;
  int calls = 0;
  EXPECT_THROW(SaveMemoryDump({0x100000, 0x280000, "custom"}, Paths, cancelled,
                              [&](uint64_t, uint64_t) { return ++calls < 2; }),
               EReadCancelled);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(cancelled.str().size(), 0x200000u);

  struct TCase {
    uint32_t Start, Size;
    uint64_t MaxSize;
    std::string Device, Expected;
  };
  const TCase refused[] = {
      {0x300000, 0x200000, UINT64_MAX, Mem.string(), Mem.string() + " holds no bytes at 00400000."},
      {0xFFFFFFFF, 0xFFFFFFFF, UINT64_MAX, Mem.string(),
       "FFFFFFFF-1FFFFFFFE. " + Mem.string() + " holds no bytes at FFFFFFFF."},
      {0, 0x200000, 0x100000, "/dev/zero",
       "The range is 2,097,152 bytes; at most 1,048,576 bytes can be read here."},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.Expected);
    TDevicePaths paths = Paths;
    paths.MemoryDevice = c.Device;
    std::ostringstream out;
    int progress = 0;
    try {
      SaveMemoryDump(
          {c.Start, c.Size, "custom"}, paths, out, [&](uint64_t, uint64_t) { return ++progress > 0; },
          c.MaxSize);
      ADD_FAILURE() << "read";
    } catch (const EInOutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
    }
    EXPECT_EQ(progress, 0);
    EXPECT_TRUE(out.str().empty());
  }
}

TEST(RomDump, ProgramIsByteExact) {
  const std::vector<uint8_t> expected = {
      0x31, 0xD2, 0xB6, 0xF0, 0x8E, 0xDA, 0x31, 0xD2, 0x31, 0xC9, 0x49, 0x31, 0xDB, 0x43, 0xB4, 0x40,
      0xCD, 0x21, 0x72, 0x16, 0x31, 0xD2, 0xB6, 0xF0, 0x8E, 0xDA, 0x31, 0xD2, 0x4A, 0x31, 0xC9, 0x41,
      0x89, 0xCB, 0xB4, 0x40, 0xCD, 0x21, 0x72, 0x02, 0xB0, 0x00, 0xB4, 0x4C, 0xCD, 0x21,
  };
  EXPECT_EQ(BuildRomDumpProgram(0xF0), expected);
  auto c0 = BuildRomDumpProgram(0xC0);
  ASSERT_EQ(c0.size(), RomDumpProgramSize);
  // Offsets 3 and 23 are the two places where the expected bytes above hold the selector 0xF0, so
  // another selector must show up in both.
  EXPECT_EQ(c0[3], 0xC0);
  EXPECT_EQ(c0[23], 0xC0);
  // Each of these has a nonzero low hex digit, while the selectors expected further down end in 0.
  // A refused selector gives an empty program.
  for (uint8_t bad : {0x01, 0x0C, 0xFF, 0x88}) EXPECT_TRUE(BuildRomDumpProgram(bad).empty()) << int(bad);

  TTempDir dir;
  fs::path program = dir.Path() / "RomDump.com";
  ASSERT_TRUE(WriteRomDumpProgram(0xF0, program.string()));
  EXPECT_EQ(fs::file_size(program), RomDumpProgramSize);
  EXPECT_EQ(Str(ReadAt(program, 0, 46)), Str(expected));
  fs::path refused = dir.Path() / "Refused.com";
  EXPECT_FALSE(WriteRomDumpProgram(0x0C, refused.string()));
  // The selector has to be checked before the file is created, or a useless program file would
  // stay behind.
  EXPECT_FALSE(fs::exists(refused));

  // The selector comes from the 64 KiB segment that holds the address: 0xF1234 lies in the one
  // starting at 0xF0000 and gives 0xF0. 0x100000 is the first address past the megabyte and has no
  // selector.
  const std::pair<uint64_t, std::optional<uint8_t>> selectors[] = {
      {0x00000, 0x00},          {0xC0000, 0xC0},           {0xF1234, 0xF0}, {0xFFFFF, 0xF0},
      {0x100000, std::nullopt}, {0x10F0000, std::nullopt},  // above 16 MiB the low digits alone would name
                                                            // segment F000
  };
  for (const auto& [address, selector] : selectors)
    EXPECT_EQ(RomSegmentSelector(address), selector) << address;
}

TEST(RomDump, RunsThroughTheCommandInterpreterAndCleansUp) {
  TTempDir dir;
  fs::path temp = dir.Path() / "tmp";
  // Numbers 1 and 2 are taken, so 3 is the next free one. The checks for ~RomDmp3 below depend on
  // these two folders staying in place.
  fs::create_directories(temp / "~RomDmp1");
  fs::create_directories(temp / "~RomDmp2");
  EXPECT_EQ(NextRomDumpFolder(temp.string()), (temp / "~RomDmp3").string());

  // A stand-in interpreter: checks it was handed the 46-byte program after /C and
  // prints a known segment.
  auto segment = Pattern(RomSegmentSize, 99);
  fs::path segmentFile = dir.Path() / "segment.bin";
  MakeSparse(segmentFile, 0);
  {
    std::ofstream(segmentFile, std::ios::binary).write(reinterpret_cast<const char*>(segment.data()), 65536);
  }
  fs::path shell = dir.Path() / "dos.sh";
  WriteText(shell, "#!/bin/sh\n[ \"$1\" = /C ] && [ \"$(wc -c < \"$2\")\" -eq 46 ] && cat '" +
                       segmentFile.string() + "'\n");
  fs::permissions(shell, fs::perms::owner_all);

  std::vector<uint8_t> buffer;
  ASSERT_TRUE(DumpRomSegment(0xF0, buffer, temp.string(), shell.string()));
  EXPECT_EQ(buffer, segment);
  // The working folder must be gone after a success as well as after the failures below, otherwise
  // the next dump would move on to number 4.
  EXPECT_FALSE(fs::exists(temp / "~RomDmp3"));

  struct TCase {
    const char* What;
    std::string ComSpec;
    int TimeoutMs;
  };
  fs::path slow = dir.Path() / "slow.sh";
  // With exec the shell turns into sleep instead of starting it as a child, so ending the one
  // process at the timeout leaves no sleep running.
  WriteText(slow, "#!/bin/sh\nexec sleep 30\n");
  fs::permissions(slow, fs::perms::owner_all);
  fs::path shortDump = dir.Path() / "short.sh";
  // The script runs normally but prints 1000 of the 65536 bytes, so success has to be judged by
  // the length of the output too.
  WriteText(shortDump, "#!/bin/sh\nhead -c 1000 '" + segmentFile.string() + "'\n");
  fs::permissions(shortDump, fs::perms::owner_all);
  // Only the last case sets a positive limit: 200 ms against a sleep of 30 seconds.
  const TCase failing[] = {
      {"no interpreter", "", -1},
      {"interpreter missing", (dir.Path() / "none").string(), -1},
      {"short dump", shortDump.string(), -1},
      {"timeout", slow.string(), 200},
  };
  for (const auto& c : failing) {
    SCOPED_TRACE(c.What);
    // The buffer still holds the segment from the successful run. What a failed dump leaves in it
    // is not checked, so callers should go by the result.
    EXPECT_FALSE(DumpRomSegment(0xF0, buffer, temp.string(), c.ComSpec, c.TimeoutMs));
    EXPECT_FALSE(fs::exists(temp / "~RomDmp3"));
  }

  // A plain file of the next name is not skipped: the folder cannot be made.
  WriteText(temp / "~RomDmp3", "x");
  // The interpreter is the one that worked above, so the failure can only come from the name being
  // taken by a file.
  EXPECT_FALSE(DumpRomSegment(0xF0, buffer, temp.string(), shell.string()));
  // Cleaning up must not remove something the dump did not create.
  EXPECT_TRUE(fs::is_regular_file(temp / "~RomDmp3"));
}

TEST_F(MemoryFixture, RomDumpServesTheFirstMegabyteWhenTheDeviceCannot) {
  auto segment = Pattern(RomSegmentSize, 5);
  fs::path segmentFile = Dir.Path() / "segment.bin";
  {
    std::ofstream(segmentFile, std::ios::binary).write(reinterpret_cast<const char*>(segment.data()), 65536);
  }
  fs::path shell = Dir.Path() / "dos.sh";
  // The script ignores its arguments and prints the segment on every call, so the two refusals
  // below are due to their ranges and not to the interpreter.
  WriteText(shell, "#!/bin/sh\ncat '" + segmentFile.string() + "'\n");
  fs::permissions(shell, fs::perms::owner_all);
  // Opening this path fails, which leaves the ROM dump as the way to get the bytes.
  Paths.MemoryDevice = (Dir.Path() / "no-such-device").string();
  setenv("ComSpec", shell.c_str(), 1);

  auto r = Reader(0xF0010, 0x100);
  r.Refresh();
  auto crossing = Reader(0xFFF00, 0x200);  // runs past the end of the dumped segment
  crossing.Refresh();
  auto high = Reader(0x10F0000, 0x10);  // above the first megabyte
  high.Refresh();
  // Unset before the first assertion: a failed ASSERT returns at once and would leave the variable
  // set for later tests in the same process.
  unsetenv("ComSpec");

  ASSERT_TRUE(r.DataValid()) << r.Failure();
  // The offset in the segment is the address less 0xF0000, so 0xF0010 with size 0x100 covers bytes
  // 0x10 to 0x10F.
  EXPECT_EQ(Saved(r), Str(std::vector<uint8_t>(segment.begin() + 0x10, segment.begin() + 0x110)));
  EXPECT_FALSE(crossing.DataValid());
  EXPECT_FALSE(high.DataValid());
}

// SMBIOS entry points and tables placed in the memory file.
class SmbiosFixture : public MemoryFixture {
 protected:
  // Writes a 2.8 entry point with its numbers in little-endian order: a Length of 0x123 goes in as
  // 0x23, 0x01. The table address has 32 bits here, so a higher one would be cut. WithDmi false
  // leaves zeros where the second anchor belongs.
  void PutSm(uint64_t At, uint64_t Table, uint16_t Length, uint16_t Count, bool WithDmi = true) {
    std::array<uint8_t, 31> ep{};
    std::memcpy(ep.data(), "_SM_", 4);
    ep[5] = 0x1F;
    ep[6] = 2, ep[7] = 8;
    if (WithDmi) std::memcpy(ep.data() + 16, "_DMI_", 5);
    ep[22] = static_cast<uint8_t>(Length), ep[23] = static_cast<uint8_t>(Length >> 8);
    Put32(ep.data() + 24, static_cast<uint32_t>(Table));
    ep[28] = static_cast<uint8_t>(Count), ep[29] = static_cast<uint8_t>(Count >> 8);
    WriteAt(Mem, At, ep.data(), ep.size());
  }
  // These 15 bytes are laid out like the last 15 of PutSm's entry point: length at 6 for 22,
  // address at 8 for 24, count at 12 for 28. That is why an entry point can be taken to begin 16
  // bytes earlier.
  void PutLoneDmi(uint64_t At, uint64_t Table, uint16_t Length) {
    std::array<uint8_t, 15> ep{};
    std::memcpy(ep.data(), "_DMI_", 5);
    ep[6] = static_cast<uint8_t>(Length), ep[7] = static_cast<uint8_t>(Length >> 8);
    Put32(ep.data() + 8, static_cast<uint32_t>(Table));
    ep[12] = 3;
    ep[14] = 0x21;
    WriteAt(Mem, At, ep.data(), ep.size());
  }
  static std::vector<uint8_t> Sm3(uint64_t Table, uint32_t MaxSize) {
    std::vector<uint8_t> ep(24);
    std::memcpy(ep.data(), "_SM3_", 5);
    ep[6] = 24;
    ep[7] = 3, ep[8] = 4, ep[10] = 1;
    Put32(ep.data() + 12, MaxSize);
    Put64(ep.data() + 16, Table);
    uint8_t sum = 0;
    for (auto b : ep) sum = static_cast<uint8_t>(sum + b);
    // Byte 5 was still zero while summing, so this makes the 24 bytes add up to 0 modulo 256. A
    // sum of 0x30 gives 0xD0, and a sum of 0 gives 0x100, which the cast cuts to 0.
    ep[5] = static_cast<uint8_t>(0x100 - sum);
    return ep;
  }
  // Returns the bytes it wrote for the later comparison. Different seeds keep tables apart, so
  // reading the wrong one shows.
  std::vector<uint8_t> PutTable(uint64_t At, size_t Length, uint8_t Seed) {
    auto t = Pattern(Length, Seed);
    WriteAt(Mem, At, t.data(), t.size());
    return t;
  }
  SmbiosTableReader Smbios() {
    SmbiosTableReader s(Paths);
    s.SearchArea().SetTempFolder(Dir.Path().string());
    s.TableReader().SetTempFolder(Dir.Path().string());
    return s;
  }
};

TEST_F(SmbiosFixture, FindsTheTableInTheFirmwareRange) {
  struct TCase {
    const char* What;
    // A function and not ready data, because the memory file is emptied before each case and the
    // bytes must be written after that.
    std::function<std::vector<uint8_t>()> Place;  // returns the expected table
    uint64_t EntryPoint;
    TSmbiosSource Source;
    uint64_t FileSize = 0x400000;
  };
  const TCase cases[] = {
      {"table inside the range",
       [&] {
         PutSm(0xF0010, 0xE8000, 0x40, 2);
         return PutTable(0xE8000, 0x40, 1);
       },
       0xF0010, ssFirmwareRange},
      {"table above the range is read where it lies",
       [&] {
         PutSm(0xF0010, 0x200000, 0x123, 9);
         return PutTable(0x200000, 0x123, 2);
       },
       0xF0010, ssFirmwareRange},
      {"entry point on the range's first byte",
       [&] {
         PutSm(0xC0000, 0xE0000, 0x20, 1);
         return PutTable(0xE0000, 0x20, 3);
       },
       0xC0000, ssFirmwareRange},
      {"an _SM_ without _DMI_ is skipped",
       [&] {
         // This one has the lower address, so the search has to reject it and go on to 0xF8000
         // instead of stopping at the first _SM_.
         PutSm(0xE0000, 0x1000, 0x10, 1, false);
         PutSm(0xF8000, 0xE4000, 0x30, 1);
         return PutTable(0xE4000, 0x30, 4);
       },
       0xF8000, ssFirmwareRange},
      {"a lone _DMI_ gives the entry point 16 bytes before it",
       [&] {
         PutLoneDmi(0xF0020, 0x210000, 0x50);
         return PutTable(0x210000, 0x50, 5);
       },
       0xF0010, ssFirmwareRange},
      {"a 3.x entry point with a 64-bit table address",
       [&] {
         auto ep = Sm3(0x300000, 0x77);
         WriteAt(Mem, 0xF0000, ep.data(), ep.size());
         PutSm(0xF1000, 0xE0000, 0x10, 1);  // the older entry point loses
         return PutTable(0x300000, 0x77, 6);
       },
       0xF0000, ssFirmwareRange},
      {"segment by segment when the range will not read whole",
       [&] {
         // The file is 0xFFFFF bytes long in this case, so the byte at 0xFFFFF is missing and a
         // read of the range up to there fails as a whole.
         PutSm(0xF0010, 0xE0000, 0x40, 1);
         return PutTable(0xE0000, 0x40, 7);
       },
       0xF0010, ssMemoryScan, 0xFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Going through size 0 drops the entry points and tables of the case before, which could
    // otherwise be found in place of the new ones.
    MakeSparse(Mem, 0);
    MakeSparse(Mem, c.FileSize);
    auto expected = c.Place();
    auto s = Smbios();
    s.Refresh();
    ASSERT_TRUE(s.TableReader().DataValid()) << s.TableReader().Failure();
    EXPECT_EQ(s.EntryPointAddress(), c.EntryPoint);
    EXPECT_EQ(s.Source(), c.Source);
    EXPECT_EQ(s.TableLength(), expected.size());
    EXPECT_EQ(Saved(s.TableReader()), Str(expected));
  }
}

TEST_F(SmbiosFixture, NoEntryPointIsAClearError) {
  struct TCase {
    const char* What;
    std::function<void()> Place;
    int OpenErrno;
    std::string Expected;
  };
  const TCase cases[] = {
      {"nothing there", [] {}, 0, "No SMBIOS entry point was found."},
      // An entry point cut off by the end of the area must not be read past it.
      {"anchors at the very end", [&] { WriteAt(Mem, 0xFFFF8, "_SM_\0\0\0\0", 8); }, 0,
       "No SMBIOS entry point was found."},
      {"entry point without a table", [&] { PutSm(0xF0000, 0, 0, 0); }, 0, "names no table"},
      // A 32-bit length of garbage is not allocated and read.
      {"a 3.x table of 4 GiB",
       [&] {
         // 0xFFFFFFFF is 4294967295, the number the message has to give.
         auto ep = Sm3(0x200000, 0xFFFFFFFF);
         WriteAt(Mem, 0xF0000, ep.data(), ep.size());
       },
       0, "names a table of 4294967295 bytes"},
      {"no rights for the memory device", [] {}, EACCES, "root rights"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    MakeSparse(Mem, 0);
    // The file ends at exactly 1 MiB, so the 8 bytes put at 0xFFFF8 are the last ones in it.
    MakeSparse(Mem, 0x100000);
    c.Place();
    TDevicePaths paths = Paths;
    if (c.OpenErrno)
      paths.OpenReadOnly = [&](const std::string&) {
        errno = c.OpenErrno;
        return -1;
      };
    // Built directly because Smbios() would take the fixture's Paths and miss the hook.
    SmbiosTableReader s(paths);
    s.Refresh();
    EXPECT_FALSE(s.TableReader().DataValid());
    try {
      // The search is what fails, yet the message is expected from the table reader, so the reason
      // has to be passed on to it.
      Saved(s.TableReader());
      ADD_FAILURE() << "saved without a table";
    } catch (const EInOutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(SmbiosFixture, TheSystemTableComesFirst) {
  // A good table is also placed in memory, so the first result proves the order of the sources.
  // The same table is what the fallback cases at the end must find.
  PutSm(0xF0010, 0xE8000, 0x40, 2);
  auto memoryTable = PutTable(0xE8000, 0x40, 1);
  fs::path tables = Dir.Path() / "sys" / "firmware" / "dmi" / "tables";
  fs::create_directories(tables);
  auto dmi = Pattern(0x12345, 11);  // longer than 16 bits can count
  {
    // The inner block closes the stream, so the bytes are in the file before Refresh reads it.
    std::ofstream(tables / "DMI", std::ios::binary).write(reinterpret_cast<const char*>(dmi.data()), 0x12345);
  }
  // The address lies far beyond the 4 MiB memory file, so the table can only have come from the
  // DMI file. TableAddress is then expected to be 0 and not this value.
  auto ep = Sm3(0x7FFF0000, 0x12345);
  {
    std::ofstream(tables / "smbios_entry_point", std::ios::binary)
        .write(reinterpret_cast<const char*>(ep.data()), 24);
  }

  auto s = Smbios();
  s.Refresh();
  ASSERT_TRUE(s.TableReader().DataValid()) << s.TableReader().Failure();
  EXPECT_EQ(s.Source(), ssSystemTable);
  EXPECT_EQ(s.MajorVersion(), 3);
  EXPECT_EQ(s.MinorVersion(), 4);
  EXPECT_EQ(s.TableLength(), 0x12345u);
  EXPECT_EQ(s.TableAddress(), 0u);
  EXPECT_EQ(Saved(s.TableReader()), Str(dmi));

  // Without local reading the table already held stays.
  s.SetReadLocalMemory(false);
  s.Refresh();
  EXPECT_EQ(Saved(s.TableReader()), Str(dmi));

  // An empty system table counts as none, and so does one that never ends (not read
  // forever): memory is searched instead.
  const std::function<void()> useless[] = {
      [&] { std::ofstream(tables / "DMI", std::ios::binary | std::ios::trunc); },
      [&] {
        // The old file must go first, since a link cannot be created over an existing name.
        // /dev/zero gives zeros without end, so the read needs a limit of its own.
        fs::remove(tables / "DMI");
        fs::create_symlink("/dev/zero", tables / "DMI");
      },
  };
  for (const auto& make : useless) {
    make();
    // A new reader each time, because s still holds the system table and has local reading
    // switched off.
    auto fresh = Smbios();
    fresh.Refresh();
    EXPECT_EQ(fresh.Source(), ssFirmwareRange);
    EXPECT_EQ(Saved(fresh.TableReader()), Str(memoryTable));
  }
}

}  // namespace
