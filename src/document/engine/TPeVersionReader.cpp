/*
 * Walks the tree of nested blocks in an image's version resource and collects the fixed version
 * numbers, translations and string tables in a TPeVersionInfo. Read finds the resource and starts
 * the walk; ReadBlock decodes one block, and ForEachChild steps through the blocks inside it, one
 * nested walk per level. Offsets count from the start of the resource data. An out-of-bounds read
 * ends the whole walk in Read, which keeps what is already stored; the query methods then work on
 * that stored data alone.
 */
#include "document/engine/TPeVersionReader.h"

#include <cctype>

#include "document/engine/TPeBytes.h"
#include "document/engine/TPeResources.h"

namespace {

// Rounds up to a multiple of 4: 38 becomes 40, and 40 stays 40.
uint64_t Align4(uint64_t Value) {
  return (Value + 3) & ~uint64_t(3);
}

// ---- the version block tree -------------------------------------------------------------

struct TBlock {
  uint64_t End = 0;
  std::string Key;
  uint64_t Value = 0;
  uint64_t ValueBytes = 0;
  // May lie past End when the block has no children; ForEachChild then stops before its first
  // read.
  uint64_t Children = 0;
};

// The block at Offset, which must end at or before Limit.
bool ReadBlock(const TPeBytes& Bytes, uint64_t Offset, uint64_t Limit, TBlock& Block) {
  const uint16_t length = Bytes.U16(Offset);
  // The header is three 16-bit words, so 6 is the least length. Refusing less also makes every
  // step of ForEachChild move forward: a length of 0 would otherwise repeat the same block
  // forever.
  if (length < 6 || Offset + length > Limit) return false;
  const uint16_t valueLength = Bytes.U16(Offset + 2);
  const bool text = Bytes.U16(Offset + 4) == 1;
  Block.End = Offset + length;
  uint64_t keyEnd = 0;
  Block.Key = Bytes.Utf16(Offset + 6, Block.End, keyEnd);
  Block.Value = Align4(keyEnd);
  // Text values are counted in 16-bit units, others in bytes: a stored 5 means 10 bytes of text
  // but 5 of binary data.
  Block.ValueBytes = text ? uint64_t(valueLength) * 2 : valueLength;
  // This clamp must come before the next one, whose unsigned subtraction would wrap if Value lay
  // past End. With a key ending at End = 30, Value is rounded to 32 and pulled back to 30, leaving
  // 0 value bytes.
  if (Block.Value > Block.End) Block.Value = Block.End;
  if (Block.ValueBytes > Block.End - Block.Value) Block.ValueBytes = Block.End - Block.Value;
  Block.Children = Align4(Block.Value + Block.ValueBytes);
  return true;
}

template <typename TVisit>
void ForEachChild(const TPeBytes& Bytes, const TBlock& Parent, TVisit Visit) {
  uint64_t p = Parent.Children;
  TBlock child;
  while (p + 6 <= Parent.End && ReadBlock(Bytes, p, Parent.End, child)) {
    Visit(child);
    // A block's length leaves out the padding after it: one ending at 78 has its next sibling at
    // 80.
    p = Align4(child.End);
  }
}

void ReadStringTables(const TPeBytes& Bytes, const TBlock& StringFileInfo, TPeVersionInfo& Info) {
  ForEachChild(Bytes, StringFileInfo, [&](const TBlock& Table) {
    TPeStringTable table{Table.Key, {}};
    ForEachChild(Bytes, Table, [&](const TBlock& String) {
      uint64_t end = 0;
      std::string value = String.ValueBytes ? Bytes.Utf16(String.Value, String.End, end) : std::string();
      table.Strings.emplace_back(String.Key, std::move(value));
    });
    // The table is added after its strings are read, so an exception inside it drops this table
    // but keeps the earlier ones.
    Info.StringTables.push_back(std::move(table));
  });
}

void ReadTranslations(const TPeBytes& Bytes, const TBlock& VarFileInfo, TPeVersionInfo& Info) {
  ForEachChild(Bytes, VarFileInfo, [&](const TBlock& Var) {
    if (Var.Key != "Translation") return;
    // An incomplete last entry is ignored: 10 value bytes give two translations.
    for (uint64_t p = Var.Value; p + 4 <= Var.Value + Var.ValueBytes; p += 4)
      Info.Translations.push_back(Bytes.U32(p));
  });
}

void ReadVersionBlock(const TPeBytes& Bytes, uint64_t Offset, uint64_t Size, TPeVersionInfo& Info) {
  TBlock root;
  if (!ReadBlock(Bytes, Offset, Offset + Size, root) || root.Key != "VS_VERSION_INFO") return;
  // The magic number is the signature of VS_FIXEDFILEINFO, which is 52 bytes long; the size test
  // covers the fields read below, the last of which ends at byte 32.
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
  // 0x04E40409 gives "0409" from the low word, then "04E4" from the high word.
  return Hex4(Translations.front() & 0xFFFF) + Hex4(Translations.front() >> 16);
}

std::optional<std::string> TPeVersionInfo::QueryString(const std::string& Name) const {
  const std::string key = Upper(TranslationKey());
  for (const TPeStringTable& table : StringTables) {
    // Tables sharing the key are searched in turn until one holds the name, which must match in
    // case.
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
  const auto block = TPeResources(Image).Find(TPeResources::rtVersion);
  if (!block) return std::nullopt;
  TPeVersionInfo info;
  try {
    ReadVersionBlock(TPeBytes(*block), 0, block->size(), info);
  } catch (const EPeOutOfBounds&) {
    // Keep what was read before the damaged part.
  }
  return info;
}
