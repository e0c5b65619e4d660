#pragma once
// Fixtures for the device reader tests: a private temp folder, sysfs trees with drives in
// them, and disk images with MBR or GPT partition tables written byte by byte.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fixtures {

namespace fs = std::filesystem;

class TTempDir {
 public:
  TTempDir() {
    std::string templ = (fs::temp_directory_path() / "quillon-src-XXXXXX").string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    FPath = templ;
  }
  ~TTempDir() {
    std::error_code ec;
    fs::remove_all(FPath, ec);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const fs::path& Path() const { return FPath; }

 private:
  fs::path FPath;
};

// Bytes this process has read through read(2) and pread(2) so far (-1 without /proc).
inline int64_t BytesReadByThisProcess() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

inline void WriteText(const fs::path& Path, const std::string& Text) {
  fs::create_directories(Path.parent_path());
  std::ofstream(Path) << Text << "\n";
}

inline void WriteAt(const fs::path& Path, uint64_t Offset, const void* Bytes, size_t Count) {
  std::fstream f(Path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(Offset));
  f.write(static_cast<const char*>(Bytes), static_cast<std::streamsize>(Count));
}

inline std::vector<uint8_t> ReadAt(const fs::path& Path, uint64_t Offset, size_t Count) {
  std::vector<uint8_t> bytes(Count);
  std::ifstream f(Path, std::ios::binary);
  f.seekg(static_cast<std::streamoff>(Offset));
  f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(Count));
  return bytes;
}

// A sparse file of Size bytes.
inline void MakeSparse(const fs::path& Path, uint64_t Size) {
  fs::create_directories(Path.parent_path());
  { std::ofstream(Path, std::ios::binary | std::ios::trunc); }
  fs::resize_file(Path, Size);
}

// Fills every sector of [First, First+Count) with bytes that name the sector, so a read
// from the wrong place never passes for the right one.
inline void StampSectors(const fs::path& Path, uint64_t First, uint64_t Count) {
  std::vector<uint8_t> sector(512);
  for (uint64_t s = First; s < First + Count; ++s) {
    for (size_t i = 0; i < 512; ++i) sector[i] = static_cast<uint8_t>((s * 7 + i) & 0xFF);
    std::memcpy(sector.data(), &s, sizeof s);
    WriteAt(Path, s * 512, sector.data(), 512);
  }
}

inline void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void Put64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

struct TMbrEntry {
  uint8_t Type;
  uint32_t First;
  uint32_t Count;
  uint8_t Status = 0;
};

// Writes a partition table sector (MBR or EBR) with the given entries and the signature.
inline void WritePartitionSector(const fs::path& Image, uint64_t Sector,
                                 const std::vector<TMbrEntry>& Entries) {
  std::array<uint8_t, 512> s{};
  auto old = ReadAt(Image, Sector * 512, 512);
  std::memcpy(s.data(), old.data(), 446);
  for (size_t i = 0; i < Entries.size() && i < 4; ++i) {
    uint8_t* e = s.data() + 446 + i * 16;
    e[0] = Entries[i].Status;
    e[1] = 0xFE, e[2] = 0xFF, e[3] = 0xFF;
    e[4] = Entries[i].Type;
    e[5] = 0xFE, e[6] = 0xFF, e[7] = 0xFF;
    Put32(e + 8, Entries[i].First);
    Put32(e + 12, Entries[i].Count);
  }
  s[510] = 0x55;
  s[511] = 0xAA;
  WriteAt(Image, Sector * 512, s.data(), 512);
}

inline uint32_t Crc32(const uint8_t* Data, size_t Size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < Size; ++i) {
    crc ^= Data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

struct TGptEntry {
  std::array<uint8_t, 16> TypeGuid;  // in the on-disk (mixed-endian) order
  uint64_t First;
  uint64_t Last;
};

// On-disk bytes of a GUID written as text "aabbccdd-eeff-gghh-iijj-kkllmmnnoopp".
inline std::array<uint8_t, 16> GuidBytes(const std::string& Text) {
  std::string hex;
  for (char c : Text)
    if (c != '-') hex += c;
  std::array<uint8_t, 16> b{};
  for (int i = 0; i < 16; ++i) b[i] = static_cast<uint8_t>(std::stoul(hex.substr(i * 2, 2), nullptr, 16));
  std::array<uint8_t, 16> out = b;
  out[0] = b[3], out[1] = b[2], out[2] = b[1], out[3] = b[0];
  out[4] = b[5], out[5] = b[4];
  out[6] = b[7], out[7] = b[6];
  return out;
}

// A protective MBR, primary and backup GPT headers and 128 entries on an image of
// Sectors sectors.
inline void WriteGpt(const fs::path& Image, uint64_t Sectors, const std::vector<TGptEntry>& Entries) {
  WritePartitionSector(Image, 0, {{0xEE, 1, static_cast<uint32_t>(Sectors - 1)}});
  std::vector<uint8_t> array(128 * 128);
  for (size_t i = 0; i < Entries.size(); ++i) {
    uint8_t* e = array.data() + i * 128;
    std::memcpy(e, Entries[i].TypeGuid.data(), 16);
    for (int k = 0; k < 16; ++k) e[16 + k] = static_cast<uint8_t>(0x10 + i * 16 + k);  // unique GUID
    Put64(e + 32, Entries[i].First);
    Put64(e + 40, Entries[i].Last);
  }
  uint32_t arrayCrc = Crc32(array.data(), array.size());
  auto header = [&](uint64_t self, uint64_t other, uint64_t arrayLba) {
    std::array<uint8_t, 512> h{};
    std::memcpy(h.data(), "EFI PART", 8);
    Put32(h.data() + 8, 0x00010000);
    Put32(h.data() + 12, 92);
    Put64(h.data() + 24, self);
    Put64(h.data() + 32, other);
    Put64(h.data() + 40, 34);
    Put64(h.data() + 48, Sectors - 34);
    for (int k = 0; k < 16; ++k) h[56 + k] = static_cast<uint8_t>(0xA0 + k);
    Put64(h.data() + 72, arrayLba);
    Put32(h.data() + 80, 128);
    Put32(h.data() + 84, 128);
    Put32(h.data() + 88, arrayCrc);
    Put32(h.data() + 16, Crc32(h.data(), 92));
    return h;
  };
  auto primary = header(1, Sectors - 1, 2);
  auto backup = header(Sectors - 1, 1, Sectors - 33);
  WriteAt(Image, 512, primary.data(), 512);
  WriteAt(Image, 2 * 512, array.data(), array.size());
  WriteAt(Image, (Sectors - 33) * 512, array.data(), array.size());
  WriteAt(Image, (Sectors - 1) * 512, backup.data(), 512);
}

struct TDriveSpec {
  std::string Name = "";
  uint64_t SysSize = 2048;  // the sysfs size attribute, in sectors
  std::string Vendor = "";
  std::string Model = "";
  std::string ScsiType = "";  // empty: no type attribute
  bool Removable = false;
  bool Hidden = false;
  bool HasDevice = true;
  std::string BackingFile = "";  // loop devices
};

// A sysfs entry under Root/sys/block; the caller puts the device node in Root/dev.
inline void AddSysfsDrive(const fs::path& Root, const TDriveSpec& D) {
  fs::path dir = Root / "sys" / "block" / D.Name;
  fs::create_directories(dir);
  WriteText(dir / "size", std::to_string(D.SysSize));
  WriteText(dir / "removable", D.Removable ? "1" : "0");
  WriteText(dir / "hidden", D.Hidden ? "1" : "0");
  if (D.HasDevice) {
    fs::create_directories(dir / "device");
    if (!D.Vendor.empty()) WriteText(dir / "device" / "vendor", D.Vendor + "   ");
    if (!D.Model.empty()) WriteText(dir / "device" / "model", D.Model + "    ");
    if (!D.ScsiType.empty()) WriteText(dir / "device" / "type", D.ScsiType);
  }
  if (!D.BackingFile.empty()) WriteText(dir / "loop" / "backing_file", D.BackingFile);
}

}  // namespace fixtures
