// The program-image resource readers (version and icon) over arbitrary bytes, and over a
// valid program image that the input patches (pairs of a 16-bit offset and a byte value),
// so that damage deep inside the resource tree is reached too. Nothing may be read outside
// the bytes, the label built from whatever is found must be well-formed, and an icon
// never grows past its bounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "../tests/document/PeImageBuilder.h"
#include "FuzzInput.h"
#include "document/engine/FileLabelText.h"
#include "document/engine/TPeIconReader.h"
#include "document/engine/TPeVersionReader.h"

namespace {

// Lead bytes and continuation bytes in their places (the reader writes only whole
// characters, and cutting the type name must not split one).
bool IsUtf8(const std::string& Text) {
  for (size_t i = 0; i < Text.size();) {
    const auto c = static_cast<unsigned char>(Text[i]);
    const size_t extra = c < 0x80             ? 0
                         : (c & 0xE0) == 0xC0 ? 1
                         : (c & 0xF0) == 0xE0 ? 2
                         : (c & 0xF8) == 0xF0 ? 3
                                              : 9;
    if (extra == 9 || i + extra >= Text.size() + (extra ? 0 : 1)) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(Text[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

void ReadAndDescribe(std::span<const uint8_t> Bytes) {
  const auto info = TPeVersionReader::Read(Bytes);
  if (info) {
    (void)info->FileVersionText();
    (void)info->QueryString("FileDescription");
  }
  fuzz::Check(IsUtf8(FileLabelText(info, "type \xE5\x9E\x8B")));
  const std::vector<uint8_t> icon = TPeIconReader::FirstIcon(Bytes);
  fuzz::Check(icon.size() <= TPeIconReader::MaxBytes + 6 + 16 * TPeIconReader::MaxImages);
}

const pefixture::TBytes& Template() {
  static const pefixture::TBytes image = [] {
    pefixture::TVersionSpec spec;
    spec.Flags = 2;
    spec.Strings = {{"FileDescription", "Tool"}, {"LegalCopyright", "(c)"}, {"ProductName", "Quillon"}};
    pefixture::TBytes group = {0, 0, 1, 0, 2, 0};
    for (uint8_t id : {1, 2}) {
      const pefixture::TBytes entry = {16, 16, 0, 0, 1, 0, 32, 0, 8, 0, 0, 0, id, 0};
      group.insert(group.end(), entry.begin(), entry.end());
    }
    return pefixture::Image(std::vector<pefixture::TResource>{{3, 1, pefixture::TBytes(8, 1)},
                                                              {3, 2, pefixture::TBytes(8, 2)},
                                                              {14, 1, group},
                                                              {16, 1, pefixture::VersionBlock(spec)}});
  }();
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  ReadAndDescribe(std::span<const uint8_t>(Data, Size));
  pefixture::TBytes patched = Template();
  for (size_t i = 0; i + 3 <= Size; i += 3)
    patched[(Data[i] | size_t(Data[i + 1]) << 8) % patched.size()] = Data[i + 2];
  // Cut the image short when the input asks for it (its length's low bits).
  if (Size % 7 == 3) patched.resize(patched.size() * (Size % 64) / 64);
  ReadAndDescribe(patched);
  return 0;
}
