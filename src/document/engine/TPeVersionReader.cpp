#include "document/engine/TPeVersionReader.h"

#include <cctype>

#include "hexview/engine/HexTranslation.h"

namespace {

// Raised by any read outside the bytes; Read turns it into "nothing (more) found".
struct EOutOfBounds {};

class TBytes {
 public:
  explicit TBytes(std::span<const uint8_t> Bytes) : FBytes(Bytes) {}
  bool Has(uint64_t Offset, uint64_t Count) const {
    return Offset <= FBytes.size() && Count <= FBytes.size() - Offset;
  }
  uint16_t U16(uint64_t Offset) const {
    if (!Has(Offset, 2)) throw EOutOfBounds{};
    return static_cast<uint16_t>(FBytes[Offset] | FBytes[Offset + 1] << 8);
  }
  uint32_t U32(uint64_t Offset) const {
    return static_cast<uint32_t>(U16(Offset)) | static_cast<uint32_t>(U16(Offset + 2)) << 16;
  }
  // A zero-terminated UTF-16 string from Offset, read no further than Limit; End receives
  // the offset after its terminator (or Limit).
  std::string Utf16(uint64_t Offset, uint64_t Limit, uint64_t& End) const;

 private:
  std::span<const uint8_t> FBytes;
};

std::string TBytes::Utf16(uint64_t Offset, uint64_t Limit, uint64_t& End) const {
  std::string out;
  uint64_t p = Offset;
  while (p + 2 <= Limit) {
    char32_t c = U16(p);
    p += 2;
    if (c == 0) break;
    if (c >= 0xD800 && c < 0xDC00 && p + 2 <= Limit) {
      const char32_t low = U16(p);
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        p += 2;
      }
    }
    AppendUtf8(out, c);
  }
  End = p;
  return out;
}

uint64_t Align4(uint64_t Value) {
  return (Value + 3) & ~uint64_t(3);
}

// ---- locating the version resource ------------------------------------------------------

struct TSection {
  uint32_t VirtualAddress;
  uint32_t RawSize;
  uint32_t RawPointer;
};

class TPeImage {
 public:
  explicit TPeImage(const TBytes& Bytes) : FBytes(Bytes) {}
  // Offset and size of the version resource's data in the file, or false.
  bool FindVersionResource(uint64_t& Offset, uint64_t& Size);

 private:
  bool ReadHeaders(uint32_t& ResourceRva);
  bool RvaToOffset(uint64_t Rva, uint64_t Count, uint64_t& Offset) const;
  // The entry of the directory at DirOffset with the ID Id (any entry when Id < 0).
  bool FindEntry(uint64_t DirOffset, int Id, uint32_t& Target) const;

  const TBytes& FBytes;
  std::vector<TSection> FSections;
  uint64_t FResourceBase = 0;
};

bool TPeImage::ReadHeaders(uint32_t& ResourceRva) {
  if (FBytes.U16(0) != 0x5A4D) return false;  // "MZ"
  const uint64_t pe = FBytes.U32(0x3C);
  if (FBytes.U32(pe) != 0x00004550) return false;  // "PE\0\0"
  const uint64_t coff = pe + 4;
  const uint16_t sectionCount = FBytes.U16(coff + 2);
  const uint16_t optionalSize = FBytes.U16(coff + 16);
  const uint64_t optional = coff + 20;
  const uint16_t magic = FBytes.U16(optional);
  uint64_t countAt = 0;
  if (magic == 0x10B)
    countAt = 92;
  else if (magic == 0x20B)
    countAt = 108;
  else
    return false;
  // The resource directory is entry 2 of the data directories.
  const uint64_t resourceEntry = countAt + 4 + 2 * 8;
  if (FBytes.U32(optional + countAt) < 3 || resourceEntry + 8 > optionalSize) return false;
  ResourceRva = FBytes.U32(optional + resourceEntry);
  const uint64_t table = optional + optionalSize;
  for (uint64_t i = 0; i < sectionCount; ++i) {
    const uint64_t s = table + i * 40;
    FSections.push_back({FBytes.U32(s + 12), FBytes.U32(s + 16), FBytes.U32(s + 20)});
  }
  return ResourceRva != 0;
}

bool TPeImage::RvaToOffset(uint64_t Rva, uint64_t Count, uint64_t& Offset) const {
  for (const TSection& s : FSections) {
    if (Rva < s.VirtualAddress || Rva - s.VirtualAddress >= s.RawSize) continue;
    const uint64_t inSection = Rva - s.VirtualAddress;
    if (Count > s.RawSize - inSection) return false;
    Offset = uint64_t(s.RawPointer) + inSection;
    return FBytes.Has(Offset, Count);
  }
  return false;
}

bool TPeImage::FindEntry(uint64_t DirOffset, int Id, uint32_t& Target) const {
  const uint64_t count = uint64_t(FBytes.U16(DirOffset + 12)) + FBytes.U16(DirOffset + 14);
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t e = DirOffset + 16 + i * 8;
    const uint32_t name = FBytes.U32(e);
    if (Id >= 0 && ((name & 0x80000000u) || name != static_cast<uint32_t>(Id))) continue;
    Target = FBytes.U32(e + 4);
    return true;
  }
  return false;
}

bool TPeImage::FindVersionResource(uint64_t& Offset, uint64_t& Size) {
  uint32_t resourceRva = 0;
  if (!ReadHeaders(resourceRva) || !RvaToOffset(resourceRva, 16, FResourceBase)) return false;
  // Type RT_VERSION (16), then the first name, then the first language.
  uint64_t dir = FResourceBase;
  const int ids[] = {16, -1, -1};
  uint32_t target = 0;
  for (int level = 0; level < 3; ++level) {
    if (!FindEntry(dir, ids[level], target)) return false;
    const bool subdirectory = (target & 0x80000000u) != 0;
    if (subdirectory != (level < 2)) return false;
    dir = FResourceBase + (target & 0x7FFFFFFFu);
  }
  const uint32_t dataRva = FBytes.U32(dir);
  Size = FBytes.U32(dir + 4);
  return RvaToOffset(dataRva, Size, Offset);
}

// ---- the version block tree -------------------------------------------------------------

struct TBlock {
  uint64_t End = 0;
  std::string Key;
  uint64_t Value = 0;
  uint64_t ValueBytes = 0;
  uint64_t Children = 0;
};

// The block at Offset, which must end at or before Limit.
bool ReadBlock(const TBytes& Bytes, uint64_t Offset, uint64_t Limit, TBlock& Block) {
  const uint16_t length = Bytes.U16(Offset);
  if (length < 6 || Offset + length > Limit) return false;
  const uint16_t valueLength = Bytes.U16(Offset + 2);
  const bool text = Bytes.U16(Offset + 4) == 1;
  Block.End = Offset + length;
  uint64_t keyEnd = 0;
  Block.Key = Bytes.Utf16(Offset + 6, Block.End, keyEnd);
  Block.Value = Align4(keyEnd);
  Block.ValueBytes = text ? uint64_t(valueLength) * 2 : valueLength;
  if (Block.Value > Block.End) Block.Value = Block.End;
  if (Block.ValueBytes > Block.End - Block.Value) Block.ValueBytes = Block.End - Block.Value;
  Block.Children = Align4(Block.Value + Block.ValueBytes);
  return true;
}

template <typename TVisit>
void ForEachChild(const TBytes& Bytes, const TBlock& Parent, TVisit Visit) {
  uint64_t p = Parent.Children;
  TBlock child;
  while (p + 6 <= Parent.End && ReadBlock(Bytes, p, Parent.End, child)) {
    Visit(child);
    p = Align4(child.End);
  }
}

void ReadStringTables(const TBytes& Bytes, const TBlock& StringFileInfo, TPeVersionInfo& Info) {
  ForEachChild(Bytes, StringFileInfo, [&](const TBlock& Table) {
    TPeStringTable table{Table.Key, {}};
    ForEachChild(Bytes, Table, [&](const TBlock& String) {
      uint64_t end = 0;
      std::string value = String.ValueBytes ? Bytes.Utf16(String.Value, String.End, end) : std::string();
      table.Strings.emplace_back(String.Key, std::move(value));
    });
    Info.StringTables.push_back(std::move(table));
  });
}

void ReadTranslations(const TBytes& Bytes, const TBlock& VarFileInfo, TPeVersionInfo& Info) {
  ForEachChild(Bytes, VarFileInfo, [&](const TBlock& Var) {
    if (Var.Key != "Translation") return;
    for (uint64_t p = Var.Value; p + 4 <= Var.Value + Var.ValueBytes; p += 4)
      Info.Translations.push_back(Bytes.U32(p));
  });
}

void ReadVersionBlock(const TBytes& Bytes, uint64_t Offset, uint64_t Size, TPeVersionInfo& Info) {
  TBlock root;
  if (!ReadBlock(Bytes, Offset, Offset + Size, root) || root.Key != "VS_VERSION_INFO") return;
  if (root.ValueBytes >= 52 && Bytes.U32(root.Value) == 0xFEEF04BDu) {
    Info.HasFixedInfo = true;
    Info.FileVersionMS = Bytes.U32(root.Value + 8);
    Info.FileVersionLS = Bytes.U32(root.Value + 12);
    Info.FileFlags = Bytes.U32(root.Value + 28);
  }
  ForEachChild(Bytes, root, [&](const TBlock& Child) {
    if (Child.Key == "StringFileInfo") ReadStringTables(Bytes, Child, Info);
    if (Child.Key == "VarFileInfo") ReadTranslations(Bytes, Child, Info);
  });
}

std::string Upper(std::string Text) {
  for (char& c : Text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Text;
}

std::string Hex4(uint32_t Value) {
  std::string out;
  for (int shift = 12; shift >= 0; shift -= 4) out += "0123456789ABCDEF"[(Value >> shift) & 0xF];
  return out;
}

}  // namespace

std::string TPeVersionInfo::TranslationKey() const {
  if (Translations.empty()) return "040904E4";
  return Hex4(Translations.front() & 0xFFFF) + Hex4(Translations.front() >> 16);
}

std::optional<std::string> TPeVersionInfo::QueryString(const std::string& Name) const {
  const std::string key = Upper(TranslationKey());
  for (const TPeStringTable& table : StringTables) {
    if (Upper(table.Key) != key) continue;
    for (const auto& [name, value] : table.Strings)
      if (name == Name) return value;
  }
  return std::nullopt;
}

std::string TPeVersionInfo::FileVersionText() const {
  if (!HasFixedInfo) return {};
  const uint32_t build = FileVersionLS & 0xFFFF;
  std::string text = std::to_string(FileVersionMS >> 16) + "." + std::to_string(FileVersionMS & 0xFFFF) +
                     "." + std::to_string(FileVersionLS >> 16) + "." + std::to_string(build);
  constexpr uint32_t PreReleaseFlag = 0x2;
  if (FileFlags & PreReleaseFlag) text += build ? " BETA " + std::to_string(build) : std::string(" BETA");
  return text;
}

std::optional<TPeVersionInfo> TPeVersionReader::Read(std::span<const uint8_t> Image) {
  const TBytes bytes(Image);
  uint64_t offset = 0;
  uint64_t size = 0;
  try {
    TPeImage image(bytes);
    if (!image.FindVersionResource(offset, size)) return std::nullopt;
  } catch (const EOutOfBounds&) {
    return std::nullopt;
  }
  TPeVersionInfo info;
  try {
    ReadVersionBlock(bytes, offset, size, info);
  } catch (const EOutOfBounds&) {
    // Keep what was read before the damaged part.
  }
  return info;
}
