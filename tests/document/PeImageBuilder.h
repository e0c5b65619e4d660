#pragma once
// Builds small PE images with a version resource, byte by byte, for the version reader
// tests: the DOS and PE headers, one resource section with the type / name / language
// directories, and the VS_VERSIONINFO block tree.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pefixture {

using TBytes = std::vector<uint8_t>;

inline void Put16(TBytes& B, size_t At, uint16_t V) {
  if (B.size() < At + 2) B.resize(At + 2);
  B[At] = static_cast<uint8_t>(V), B[At + 1] = static_cast<uint8_t>(V >> 8);
}
inline void Put32(TBytes& B, size_t At, uint32_t V) {
  Put16(B, At, static_cast<uint16_t>(V));
  Put16(B, At + 2, static_cast<uint16_t>(V >> 16));
}
inline void Pad4(TBytes& B) {
  while (B.size() % 4) B.push_back(0);
}

// UTF-16LE of UTF-8 text, with the terminating zero.
inline TBytes Utf16z(const std::string& Text) {
  TBytes out;
  for (size_t i = 0; i < Text.size();) {
    const uint8_t c = static_cast<uint8_t>(Text[i]);
    uint32_t cp = c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = cp << 6 | (static_cast<uint8_t>(Text[i + k]) & 0x3F);
    i += 1 + extra;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<uint8_t>(0xD800 + (cp >> 10))),
          out.push_back(static_cast<uint8_t>((0xD800 + (cp >> 10)) >> 8));
      out.push_back(static_cast<uint8_t>(0xDC00 + (cp & 0x3FF))),
          out.push_back(static_cast<uint8_t>((0xDC00 + (cp & 0x3FF)) >> 8));
    } else {
      out.push_back(static_cast<uint8_t>(cp)), out.push_back(static_cast<uint8_t>(cp >> 8));
    }
  }
  out.push_back(0), out.push_back(0);
  return out;
}

struct TNode {
  std::string Key;
  TBytes Value;
  bool Text = false;
  std::vector<TNode> Children;
};

inline TNode String(const std::string& Name, const std::string& Value) {
  return {Name, Utf16z(Value), true, {}};
}

inline TBytes Encode(const TNode& Node) {
  TBytes b(6, 0);
  const TBytes key = Utf16z(Node.Key);
  b.insert(b.end(), key.begin(), key.end());
  Pad4(b);
  b.insert(b.end(), Node.Value.begin(), Node.Value.end());
  for (const TNode& child : Node.Children) {
    Pad4(b);
    const TBytes c = Encode(child);
    b.insert(b.end(), c.begin(), c.end());
  }
  Put16(b, 0, static_cast<uint16_t>(b.size()));
  Put16(b, 2, static_cast<uint16_t>(Node.Text ? Node.Value.size() / 2 : Node.Value.size()));
  Put16(b, 4, Node.Text ? 1 : 0);
  return b;
}

inline TBytes FixedInfo(uint32_t MS, uint32_t LS, uint32_t Flags) {
  TBytes f(52, 0);
  Put32(f, 0, 0xFEEF04BD);
  Put32(f, 4, 0x00010000);
  Put32(f, 8, MS);
  Put32(f, 12, LS);
  Put32(f, 16, MS);
  Put32(f, 20, LS);
  Put32(f, 24, 0x3F);
  Put32(f, 28, Flags);
  Put32(f, 32, 0x40004);
  Put32(f, 36, 1);
  return f;
}

struct TVersionSpec {
  uint32_t MS = 0x00040001;  // 4.1
  uint32_t LS = 0x00020000;  // .2.0
  uint32_t Flags = 0;
  std::string TableKey = "040904B0";
  std::vector<std::pair<std::string, std::string>> Strings;
  std::vector<uint32_t> Translations = {0x04B00409};
  bool WithFixedInfo = true;
};

inline TBytes VersionBlock(const TVersionSpec& S) {
  TNode table{S.TableKey, {}, true, {}};
  for (const auto& [name, value] : S.Strings) table.Children.push_back(String(name, value));
  TNode root{"VS_VERSION_INFO", S.WithFixedInfo ? FixedInfo(S.MS, S.LS, S.Flags) : TBytes(), false, {}};
  root.Children.push_back({"StringFileInfo", {}, true, {table}});
  if (!S.Translations.empty()) {
    TBytes value;
    for (uint32_t t : S.Translations) Put32(value, value.size(), t);
    root.Children.push_back({"VarFileInfo", {}, true, {{"Translation", value, false, {}}}});
  }
  return Encode(root);
}

constexpr uint32_t SectionRva = 0x1000;
constexpr uint32_t SectionFile = 0x200;
constexpr uint32_t BlockAt = 0x58;  // the data of a lone resource, within the section

struct TResource {
  uint16_t Type;
  uint16_t Id;
  TBytes Data;
};

// The resource section: the type directory, then for each type its name directory and
// for each name its language directory (one language, 0x409) and data entry, then the
// data of every resource in the order given. Resources of one type must be adjacent.
inline TBytes ResourceSection(const std::vector<TResource>& Resources) {
  std::vector<std::pair<uint16_t, std::vector<size_t>>> types;
  for (size_t i = 0; i < Resources.size(); ++i) {
    if (types.empty() || types.back().first != Resources[i].Type) types.push_back({Resources[i].Type, {}});
    types.back().second.push_back(i);
  }
  TBytes r(16 + 8 * types.size(), 0);
  Put16(r, 14, static_cast<uint16_t>(types.size()));
  std::vector<size_t> dataEntries(Resources.size());
  for (size_t t = 0; t < types.size(); ++t) {
    const size_t nameDir = r.size();
    Put32(r, 16 + 8 * t, types[t].first), Put32(r, 20 + 8 * t, 0x80000000u | static_cast<uint32_t>(nameDir));
    r.resize(nameDir + 16 + 8 * types[t].second.size());
    Put16(r, nameDir + 14, static_cast<uint16_t>(types[t].second.size()));
    for (size_t n = 0; n < types[t].second.size(); ++n) {
      const size_t res = types[t].second[n];
      const size_t langDir = r.size();
      Put32(r, nameDir + 16 + 8 * n, Resources[res].Id);
      Put32(r, nameDir + 20 + 8 * n, 0x80000000u | static_cast<uint32_t>(langDir));
      r.resize(langDir + 24);
      Put16(r, langDir + 14, 1), Put32(r, langDir + 16, 0x409),
          Put32(r, langDir + 20, static_cast<uint32_t>(langDir + 24));
      dataEntries[res] = langDir + 24;
      r.resize(langDir + 24 + 16);
    }
  }
  for (size_t i = 0; i < Resources.size(); ++i) {
    while (r.size() % 8) r.push_back(0);
    Put32(r, dataEntries[i], SectionRva + static_cast<uint32_t>(r.size()));
    Put32(r, dataEntries[i] + 4, static_cast<uint32_t>(Resources[i].Data.size()));
    r.insert(r.end(), Resources[i].Data.begin(), Resources[i].Data.end());
  }
  while (r.size() % 0x200) r.push_back(0);
  return r;
}

// A PE image (PE32, or PE32+ when Wide) with the given resources.
inline TBytes Image(const std::vector<TResource>& Resources, bool Wide = false) {
  const TBytes r = ResourceSection(Resources);
  TBytes img(SectionFile, 0);
  img[0] = 'M', img[1] = 'Z';
  Put32(img, 0x3C, 0x40);
  Put32(img, 0x40, 0x00004550);
  const size_t coff = 0x44;
  const uint16_t optSize = Wide ? 240 : 224;
  Put16(img, coff, Wide ? 0x8664 : 0x14C), Put16(img, coff + 2, 1), Put16(img, coff + 16, optSize);
  const size_t opt = coff + 20;
  Put16(img, opt, Wide ? 0x20B : 0x10B);
  const size_t count = Wide ? 108 : 92;
  Put32(img, opt + count, 16);
  Put32(img, opt + count + 4 + 16, SectionRva),
      Put32(img, opt + count + 4 + 20, static_cast<uint32_t>(r.size()));
  const size_t sec = opt + optSize;
  std::memcpy(img.data() + sec, ".rsrc", 5);
  Put32(img, sec + 8, static_cast<uint32_t>(r.size()));
  Put32(img, sec + 12, SectionRva), Put32(img, sec + 16, static_cast<uint32_t>(r.size()));
  Put32(img, sec + 20, SectionFile);
  img.insert(img.end(), r.begin(), r.end());
  return img;
}

// A PE image whose only resource is Block as its version resource (name 1), which lies at
// BlockAt in the resource section.
inline TBytes Image(const TBytes& Block, bool Wide = false) {
  return Image(std::vector<TResource>{{16, 1, Block}}, Wide);
}

}  // namespace pefixture
