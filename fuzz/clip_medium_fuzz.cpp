// Outside data as the clipboard or a drop delivers it: every format's block through
// MediumToBytes, and text through the file-list and text readers. Nothing may read past a
// block, and what comes out is bounded by what went in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "hexview/engine/HexClipFormats.h"

namespace {

using fuzz::Check;

void CheckBlock(const std::vector<uint8_t>& Block, uint16_t Format, bool BigEndian) {
  // A copy of exactly the block's size, so that the sanitizer sees any read past it.
  const std::vector<uint8_t> bytes =
      MediumToBytes(Block.empty() ? nullptr : Block.data(), Block.size(), Format, BigEndian);
  const size_t limit = Format == cfDib ? Block.size() + 14 : Block.size();
  Check(bytes.size() <= limit);
  if (Format == cfOwnFormat && !bytes.empty()) {
    Check(bytes.size() + 12 <= Block.size());
    Check(OwnFormatBlock(bytes.data(), bytes.size()) ==
          std::vector<uint8_t>(Block.begin(), Block.begin() + 12 + static_cast<long>(bytes.size())));
  }
  if (Format == cfUnicodeText) Check(bytes.size() % 2 == 0);
}

void CheckUriList(std::string_view Text) {
  const TUriList list = ParseUriList(Text);
  for (const std::string& path : list.Paths) {
    Check(!path.empty() && path.front() == '/');
    Check(path.find('\0') == std::string::npos);
    // A path written as a URI reads back as itself.
    const TUriList again = ParseUriList(FileUri(path));
    Check(again.Paths.size() == 1 && again.Paths.front() == path);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  static const uint16_t formats[] = {cfText,      cfBitmap,         cfTiff,     cfOemText,     cfDib,
                                     cfPalette,   cfRiff,           cfWave,     cfUnicodeText, cfLocale,
                                     cfOwnFormat, cfRegEditHexData, cfRichText, cfHtml};
  const uint16_t format = formats[in.Range(0, static_cast<int>(std::size(formats)) - 1)];
  const bool bigEndian = in.Flag();
  const std::vector<uint8_t> rest = in.Rest();
  CheckBlock(rest, format, bigEndian);
  const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
  CheckUriList(text);
  Check(Utf8ToAnsiBytes(text).size() <= rest.size());
  return 0;
}
