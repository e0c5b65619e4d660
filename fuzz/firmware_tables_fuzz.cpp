// The input as what the device readers parse: the kernel's SMBIOS table files, a
// physical-memory device holding an entry point in the firmware range, a disk image with
// its partition table, and the picker fields that name what is read. The readers must
// describe exactly the bytes they were given or refuse with EInOutError (the fields with
// EConvertError); nothing else may escape.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "sources/engine/DeviceDumps.h"
#include "sources/engine/DiskCode.h"
#include "sources/engine/EConvertError.h"
#include "sources/engine/EInOutError.h"
#include "sources/engine/SmbiosTableReader.h"
#include "sources/engine/TDevicePaths.h"
#include "sources/engine/TDiskAccess.h"
#include "sources/engine/TDiskEnumerator.h"

namespace fs = std::filesystem;

namespace {

using fuzz::Check;

// A memory device reaching just past the firmware range, so entry points may name tables
// inside it, at its end or beyond it.
constexpr uint64_t MemorySize = 0x110000;
constexpr size_t MaxImageSize = 64 * 1024;

// The fixture tree, made once per process and removed at exit.
struct TTree {
  fs::path Root;
  TDevicePaths Paths;
  fs::path TablesDir, DmiFile, EntryPointFile, MemoryFile, ImageFile, SizeFile;

  TTree() {
    std::string templ = (fs::temp_directory_path() / "quillon-fuzz-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    Root = templ;
    Paths.SysRoot = (Root / "sys").string();
    Paths.DevDir = (Root / "dev").string();
    Paths.MemoryDevice = (Root / "mem").string();
    TablesDir = Root / "sys" / "firmware" / "dmi" / "tables";
    DmiFile = TablesDir / "DMI";
    EntryPointFile = TablesDir / "smbios_entry_point";
    MemoryFile = Paths.MemoryDevice;
    fs::create_directories(TablesDir);
    fs::create_directories(Root / "dev");
    const fs::path drive = Root / "sys" / "block" / "fz0";
    fs::create_directories(drive / "device");
    std::ofstream(drive / "removable") << "0\n";
    std::ofstream(drive / "hidden") << "0\n";
    std::ofstream(drive / "device" / "model") << "Fuzz disk\n";
    SizeFile = drive / "size";
    ImageFile = Root / "dev" / "fz0";
  }
  ~TTree() {
    std::error_code ec;
    fs::remove_all(Root, ec);
  }
};

TTree& Tree() {
  static TTree tree;
  return tree;
}

void WriteFile(const fs::path& Path, const std::vector<uint8_t>& Bytes) {
  int fd = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  if (!Bytes.empty() && ::write(fd, Bytes.data(), Bytes.size()) != static_cast<ssize_t>(Bytes.size()))
    std::abort();
  ::close(fd);
}

void RemoveFile(const fs::path& Path) {
  std::error_code ec;
  fs::remove(Path, ec);
}

// ---- SMBIOS from the kernel's files ---------------------------------------------------------

void FuzzSystemTable(fuzz::TFuzzInput& In) {
  TTree& tree = Tree();
  const std::vector<uint8_t> entryPoint = In.Bytes(64);
  const bool withEntryPoint = In.Flag();
  const std::vector<uint8_t> table = In.Rest();
  WriteFile(tree.DmiFile, table);
  if (withEntryPoint)
    WriteFile(tree.EntryPointFile, entryPoint);
  else
    RemoveFile(tree.EntryPointFile);
  // No memory device: an empty table file must not fall through to reading memory.
  RemoveFile(tree.MemoryFile);

  SmbiosTableReader reader(tree.Paths);
  reader.Refresh();
  if (table.empty()) {
    Check(reader.Source() == ssNone && !reader.TableReader().DataValid());
    return;
  }
  Check(reader.Source() == ssSystemTable);
  Check(reader.TableReader().DataValid() && reader.TableReader().Data() == table);
  Check(reader.TableLength() == table.size() && reader.TableAddress() == 0);
  std::ostringstream out;
  reader.TableReader().SaveToStream(out);
  Check(out.str().size() == table.size());
}

// ---- SMBIOS from physical memory ------------------------------------------------------------

void FuzzMemory(fuzz::TFuzzInput& In) {
  TTree& tree = Tree();
  RemoveFile(tree.DmiFile);
  RemoveFile(tree.EntryPointFile);
  // The device is a sparse file; the input lands at an offset of its choosing, most
  // often in the firmware range, and the file may end anywhere after it.
  uint64_t at = SmbiosTableReader::FirmwareStart + static_cast<uint64_t>(In.Range(0, 0x3FFFF));
  if (In.Range(0, 7) == 0) at = static_cast<uint64_t>(In.Range(0, MemorySize - 1));
  uint64_t fileSize = MemorySize;
  if (In.Flag()) fileSize = SmbiosTableReader::FirmwareStart + static_cast<uint64_t>(In.Range(0, 0x4FFFF));
  std::vector<uint8_t> bytes = In.Rest();
  if (bytes.size() > 0x10000) bytes.resize(0x10000);

  std::vector<uint8_t> memory(std::max<uint64_t>(fileSize, at + bytes.size()));
  if (!bytes.empty()) std::memcpy(memory.data() + at, bytes.data(), bytes.size());
  {
    int fd = ::open(tree.MemoryFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(fileSize)) != 0) std::abort();
    if (!bytes.empty() && ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)) !=
                              static_cast<ssize_t>(bytes.size()))
      std::abort();
    ::close(fd);
  }

  SmbiosTableReader reader(tree.Paths);
  reader.Refresh();
  const PhysicalMemoryReader& table = reader.TableReader();
  if (!reader.EntryPointFound()) {
    Check(reader.Source() == ssNone && !table.DataValid());
    return;
  }
  Check(reader.Source() == ssFirmwareRange || reader.Source() == ssMemoryScan);
  Check(reader.EntryPointAddress() < SmbiosTableReader::FirmwareStart + SmbiosTableReader::FirmwareSize);
  if (!table.DataValid()) return;
  // What was taken is exactly the device's bytes at the address the entry point names.
  Check(reader.TableAddress() != 0 && reader.TableLength() != 0);
  Check(table.Data().size() == reader.TableLength() && table.StartAddress() == reader.TableAddress());
  Check(reader.TableAddress() + reader.TableLength() <= memory.size());
  Check(std::memcmp(table.Data().data(), memory.data() + reader.TableAddress(), reader.TableLength()) == 0);
}

// ---- a disk image and its partition table ---------------------------------------------------

void FuzzDisk(fuzz::TFuzzInput& In) {
  TTree& tree = Tree();
  const uint8_t sizeMode = In.Byte() % 4;
  const std::string sizeText = sizeMode == 0 ? In.Line() : std::string("128");
  const int64_t copyStart = In.Flag() ? In.Range(-2, 200) : In.I32();
  const int64_t copyCount = In.Flag() ? In.Range(-2, 200) : In.I32();
  const int partition = In.Range(0, 6);
  // Sector multiples near the ends of the 64-bit range as well as small ones.
  int64_t seekOffset = static_cast<int64_t>(In.I32()) * (In.Flag() ? 512 : 1);
  if (In.Range(0, 3) == 0)
    seekOffset = static_cast<int64_t>((uint64_t{In.U32()} << 32 | In.U32()) & ~uint64_t{511});
  const int seekOrigin = In.Range(0, 3);
  std::vector<uint8_t> image = In.Rest();
  if (image.size() > MaxImageSize) image.resize(MaxImageSize);
  // Partition tables are read from the first sector on: put the input's start there and,
  // when it is long enough, its end into the signature bytes.
  if (sizeMode == 3 && image.size() < 1024) image.resize(1024);
  std::ofstream(tree.SizeFile, std::ios::trunc) << sizeText << "\n";
  WriteFile(tree.ImageFile, image);

  TDiskEnumerator enumerator(tree.Paths);
  for (const TDriveEntry& drive : enumerator.Enumerate()) {
    TDiskEnumerator::DriveNodeText(drive.Info);
    for (const TPartitionInformation& p : drive.Info.Layout) TDiskEnumerator::PartitionNodeText(p);
  }

  try {
    TDiskAccess disk(0, tree.Paths);
    Check(disk.DiskSize() == image.size() / 512 * 512 && disk.DiskSectors() == image.size() / 512);
    if (image.size() >= 512) {
      for (int i = 0; i < 4; ++i) {
        const uint8_t* e = image.data() + 446 + i * 16;
        const TPartitionTableEntry& entry = disk.PartitionTable()[static_cast<size_t>(i)];
        Check(entry.Status == e[0] && entry.Type == e[4]);
        Check(entry.FirstSector ==
              (uint32_t{e[8]} | uint32_t{e[9]} << 8 | uint32_t{e[10]} << 16 | uint32_t{e[11]} << 24));
      }
    }
    try {
      // A short read at the end of an image that is not whole sectors leaves the position
      // off a sector boundary, so only whole-sector images promise aligned positions.
      const int64_t pos = disk.Seek(seekOffset, seekOrigin);
      Check(pos >= 0 && (image.size() % 512 != 0 || pos % 512 == 0));
      std::vector<uint8_t> buffer(2048);
      const int32_t got = disk.Read(buffer.data(), 2048);
      Check(got >= 0 && got <= 2048);
      if (seekOrigin <= 2 && pos < static_cast<int64_t>(image.size()))
        Check(got == std::min<int64_t>(2048, static_cast<int64_t>(image.size()) - pos) &&
              std::memcmp(buffer.data(), image.data() + pos, static_cast<size_t>(got)) == 0);
    } catch (const EInOutError&) {
    }
    const TSectorExtent extent = disk.Extent(static_cast<uint8_t>(partition));
    std::ostringstream out;
    disk.CopySectors(static_cast<uint8_t>(partition), copyStart, copyCount, out);
    // A copy that returns delivered every sector asked for, from inside the image.
    Check(copyStart >= 0 && copyCount >= 0);
    const std::string copied = out.str();
    Check(copied.size() == static_cast<uint64_t>(copyCount) * 512);
    const uint64_t from = (extent.First + static_cast<uint64_t>(copyStart)) * 512;
    Check(from + copied.size() <= image.size());
    Check(std::memcmp(copied.data(), image.data() + from, copied.size()) == 0);
  } catch (const EInOutError&) {
  }
}

// ---- the pickers' fields, which name what is read ---------------------------------------------

void FuzzFields(fuzz::TFuzzInput& In) {
  const std::vector<uint8_t> rest = In.Rest();
  const std::string text(rest.begin(), rest.end());
  try {
    const int32_t value = ParseDecimalField(text);
    Check(ParseDecimalField(std::to_string(value)) == value);
  } catch (const EConvertError&) {
  }
  try {
    const uint32_t value = ParseHexField(text);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(value));
    Check(ParseHexField(hex) == value);
  } catch (const EConvertError&) {
  }
  try {
    const TDiskCode code = ParseDiskCode(text);
    Check(ParseDiskCode(DiskCodeText(code)) == code);
  } catch (const EConvertError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  switch (in.Byte() % 4) {
    case 0:
      FuzzSystemTable(in);
      break;
    case 1:
      FuzzMemory(in);
      break;
    case 2:
      FuzzDisk(in);
      break;
    default:
      FuzzFields(in);
      break;
  }
  return 0;
}
