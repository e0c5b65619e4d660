/*
 * Lists the drives found in sysfs and describes each from two sides: ReadStorageDescriptor takes
 * names and type from sysfs attributes, while ReadDeviceDetails asks an open descriptor for size,
 * geometry and partitions. Enumerate runs both for each name from DriveNames, and a drive's number
 * is its index in that sorted list. The descriptor step comes first because it returns a fresh
 * record, and the details step reads its RemovableMedia flag. The text and image functions turn
 * the resulting records into what a drive tree shows.
 */
#include "sources/engine/TDiskEnumerator.h"

#include <blkid/blkid.h>
#include <linux/fs.h>
#include <linux/hdreg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "sources/engine/PartitionTypeName.h"

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// The first line of a small sysfs attribute, trimmed; empty when it cannot be read.
std::string ReadAttribute(const fs::path& Path) {
  std::ifstream in(Path);
  if (!in) return {};
  std::string line;
  std::getline(in, line);
  return Trim(line);
}

// Leaves Value untouched on failure, so callers keep the default they set.
bool ReadNumber(const fs::path& Path, uint64_t& Value) {
  std::string text = ReadAttribute(Path);
  // The digit test is needed because stoull alone would accept a sign or stop quietly at trailing
  // text, reading "12abc" as 12.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  // After the digit test, only a number too large for 64 bits can still throw here.
  try {
    Value = std::stoull(text);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

struct TGptTypeMap {
  const char* Guid;
  uint8_t Type;
};

// GPT partitions have no type byte; the common type GUIDs get the MBR byte of the same
// kind so their names read alike, every other GUID a non-zero byte of no known name.
const TGptTypeMap GptTypes[] = {
    {"0fc63daf-8483-4772-8e79-3d69d8477de4", 0x83},  // Linux filesystem
    {"0657fd6d-a4ab-43c4-84e5-0933c84b4f4f", 0x82},  // Linux swap
    {"ebd0a0a2-b9e5-4433-87c0-68b6b72699c7", 0x07},  // Microsoft basic data
    {"c12a7328-f81f-11d2-ba4b-00a0c93ec93b", 0xEF},  // EFI system
    {"e6d6d379-f507-44c2-a23c-238f2a3df928", 0x8E},  // Linux LVM
    {"a19d880f-05fc-4d3b-a006-743f0f84911e", 0xFD},  // Linux RAID
};
constexpr uint8_t OtherGptType = 0xEE;

// Appends to Layout, so the caller passes an empty one. Any libblkid failure simply adds nothing,
// which looks the same as a drive without partitions.
void ReadLayout(int Fd, TDiskLayout& Layout) {
  blkid_probe probe = blkid_new_probe();
  if (!probe) return;
  if (blkid_probe_set_device(probe, Fd, 0, 0) == 0) {
    // libblkid probes for filesystems by default and for partitions only on request; just the
    // partition table is wanted here.
    blkid_probe_enable_superblocks(probe, 0);
    blkid_probe_enable_partitions(probe, 1);
    blkid_probe_set_partitions_flags(probe, BLKID_PARTS_ENTRY_DETAILS);
    // The list and its partitions belong to the probe, so everything needed is copied into info
    // before the probe is freed.
    if (blkid_partlist list = blkid_probe_get_partitions(probe)) {
      const char* tableType = nullptr;
      if (blkid_parttable table = blkid_partlist_get_table(list)) tableType = blkid_parttable_get_type(table);
      bool gpt = tableType && std::string(tableType) == "gpt";
      int count = blkid_partlist_numof_partitions(list);
      for (int i = 0; i < count; ++i) {
        blkid_partition part = blkid_partlist_get_partition(list, i);
        // An extended partition only contains logical ones, which the list carries as entries of
        // their own.
        if (!part || blkid_partition_is_extended(part)) continue;
        TPartitionInformation info;
        // libblkid counts in 512-byte units whatever the drive's sector size, so a start of 2048
        // becomes byte 1,048,576.
        info.StartingOffset = static_cast<int64_t>(blkid_partition_get_start(part)) * 512;
        info.PartitionLength = static_cast<int64_t>(blkid_partition_get_size(part)) * 512;
        info.HiddenSectors = static_cast<uint32_t>(blkid_partition_get_start(part));
        int number = blkid_partition_get_partno(part);
        info.PartitionNumber = number > 0 ? static_cast<uint32_t>(number) : 0;
        if (gpt) {
          const char* guid = blkid_partition_get_type_string(part);
          // The type string may be null, which std::string must not be built from. It is
          // lower-cased next because the comparison with GptTypes is exact.
          info.TypeGuid = guid ? guid : "";
          std::transform(info.TypeGuid.begin(), info.TypeGuid.end(), info.TypeGuid.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
          // A GUID outside the table keeps this non-zero type and therefore passes the filter at
          // the end of the loop.
          info.PartitionType = OtherGptType;
          for (const auto& t : GptTypes)
            if (info.TypeGuid == t.Guid) info.PartitionType = t.Type;
          if (info.TypeGuid.empty() || info.TypeGuid == "00000000-0000-0000-0000-000000000000")
            info.PartitionType = 0;
        } else {
          info.PartitionType = static_cast<uint8_t>(blkid_partition_get_type(part));
          // Bit 0x80 of the MBR status byte marks the active partition.
          info.BootIndicator = (blkid_partition_get_flags(part) & 0x80) != 0;
        }
        info.RecognizedPartition = true;
        // Unused slots and containers are not something a user can dump on its own.
        if (info.PartitionNumber >= 1 && info.PartitionType != 0) Layout.push_back(info);
      }
    }
  }
  blkid_free_probe(probe);
}

}  // namespace

TDiskEnumerator::TDiskEnumerator(TDevicePaths Paths) : FPaths(std::move(Paths)) {}

std::string TDiskEnumerator::BlockDir() const {
  return (fs::path(FPaths.SysRoot) / "block").string();
}

std::vector<std::string> TDiskEnumerator::DriveNames() const {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code forms keep a missing or unreadable directory from throwing; the names gathered
  // so far are returned.
  fs::directory_iterator it(BlockDir(), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    fs::path dir = it->path();
    std::string name = dir.filename().string();
    if (ReadAttribute(dir / "hidden") == "1") continue;
    uint64_t sectors = 0;
    // A size of zero is what a reader without a medium reports, so such a drive is left out and
    // takes no number.
    if (!ReadNumber(dir / "size", sectors) || sectors == 0) continue;
    std::error_code ec2;
    // Virtual block devices have no "device" entry and are skipped, except a loop device that has
    // a file attached.
    bool hasDevice = fs::exists(dir / "device", ec2);
    bool isBackedLoop = !ReadAttribute(dir / "loop" / "backing_file").empty();
    if (!hasDevice && !isBackedLoop) continue;
    names.push_back(name);
  }
  // Directory order is unspecified, and TDiskAccess looks drives up by index in this list, so
  // sorting is what makes both sides agree on a number. Cutting to MaxDrives comes afterwards so
  // that the same names are dropped each time.
  std::sort(names.begin(), names.end());
  if (names.size() > MaxDrives) names.resize(MaxDrives);
  return names;
}

TDeviceInfo TDiskEnumerator::ReadStorageDescriptor(const std::string& Name) const {
  TDeviceInfo info;
  fs::path dir = fs::path(BlockDir()) / Name;
  std::string vendor = ReadAttribute(dir / "device" / "vendor");
  std::string model = ReadAttribute(dir / "device" / "model");
  // Without a model file the vendor attribute is a bare bus id ("0x1af4" on virtio), which
  // tells a user nothing; the device name does.
  if (model.empty())
    info.Model = Name;
  else
    info.Model = Trim(vendor.empty() ? model : vendor + " " + model);
  info.RemovableMedia = ReadAttribute(dir / "removable") == "1";
  uint64_t scsiType = 0;
  info.DeviceType = dtDisk;
  // These are SCSI peripheral types: 5 is a CD or DVD device, 1 a tape. A missing or different
  // type leaves the drive a disk.
  if (ReadNumber(dir / "device" / "type", scsiType)) {
    if (scsiType == 5)
      info.DeviceType = dtCdRom;
    else if (scsiType == 1)
      info.DeviceType = dtTape;
  }
  return info;
}

void TDiskEnumerator::ReadDeviceDetails(int Fd, TDeviceInfo& Info) {
  uint64_t size = 0;
  struct stat st {};
  // The ioctl works on block devices only. For a regular image file the file length serves
  // instead, and for anything else the size stays 0, meaning unknown.
  if (ioctl(Fd, BLKGETSIZE64, &size) != 0) {
    size = 0;
    if (fstat(Fd, &st) == 0 && S_ISREG(st.st_mode)) size = static_cast<uint64_t>(st.st_size);
  }
  Info.Size = size;

  hd_geometry geo{};
  // Zero heads or sectors would make the cylinder division below divide by zero, so Geometry then
  // keeps its defaults. With 255 heads, 63 sectors and 512 bytes a cylinder holds 8,225,280 bytes,
  // and a drive of 1,000,204,886,016 bytes gets 121,601 cylinders.
  if (ioctl(Fd, HDIO_GETGEO, &geo) == 0 && geo.heads != 0 && geo.sectors != 0) {
    int sectorSize = 512;
    if (ioctl(Fd, BLKSSZGET, &sectorSize) != 0 || sectorSize <= 0) sectorSize = 512;
    Info.Geometry.TracksPerCylinder = geo.heads;
    Info.Geometry.SectorsPerTrack = geo.sectors;
    Info.Geometry.BytesPerSector = static_cast<uint32_t>(sectorSize);
    // The ioctl's cylinder count is 16 bits wide; the size gives the real one.
    Info.Geometry.Cylinders =
        static_cast<int64_t>(size / (uint64_t{geo.heads} * geo.sectors * static_cast<uint64_t>(sectorSize)));
    Info.Geometry.MediaType = Info.RemovableMedia ? 11 : 12;
  }

  ReadLayout(Fd, Info.Layout);
}

std::vector<TDriveEntry> TDiskEnumerator::Enumerate() const {
  std::vector<TDriveEntry> drives;
  std::vector<std::string> names = DriveNames();
  for (size_t n = 0; n < names.size(); ++n) {
    TDriveEntry entry;
    entry.Number = static_cast<int>(n);
    entry.Name = names[n];
    entry.DevicePath = (fs::path(FPaths.DevDir) / names[n]).string();
    entry.Info = ReadStorageDescriptor(names[n]);
    int fd = FPaths.Open(entry.DevicePath);
    if (fd < 0) {
      // A drive that cannot be opened stays in the list with its sysfs data and the reason, so the
      // numbers of the drives after it do not shift.
      entry.Failure = DeviceAccessFailure("Cannot get disk access.", entry.DevicePath, errno);
    } else {
      entry.Opened = true;
      ReadDeviceDetails(fd, entry.Info);
      ::close(fd);
    }
    drives.push_back(std::move(entry));
  }
  return drives;
}

std::string TDiskEnumerator::FormatThousands(uint64_t Value) {
  std::string digits = std::to_string(Value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets one
    // before the 2 and one before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Shifting by 20 divides by 1,048,576 and rounds down, so 500,107,862,016 bytes show as "476,940
// MB".
std::string TDiskEnumerator::DriveNodeText(const TDeviceInfo& Info) {
  return Trim(Info.Model + " (" + FormatThousands(Info.Size >> 20) + " MB)");
}

std::string TDiskEnumerator::PartitionNodeText(const TPartitionInformation& Partition) {
  // A negative length would turn into a huge unsigned number, so it is shown as 0.
  uint64_t length = Partition.PartitionLength > 0 ? static_cast<uint64_t>(Partition.PartitionLength) : 0;
  return Trim(PartitionTypeName(Partition.PartitionType) + " (" + FormatThousands(length >> 20) + " MB)");
}

// The optical test comes first so that a removable CD drive gets 2 and not the removable disk's 0.
// Fixed disks and unknown types fall through to 1.
int TDiskEnumerator::DriveImageIndex(const TDeviceInfo& Info) {
  if (Info.DeviceType == dtCdRom || Info.DeviceType == dtDvd) return 2;
  if (Info.DeviceType == dtDisk && Info.RemovableMedia) return 0;
  if (Info.DeviceType == dtTape) return 3;
  return 1;
}
