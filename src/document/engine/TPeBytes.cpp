/*
 * Decodes UTF-16 text into UTF-8, joining surrogate pairs.
 */
#include "document/engine/TPeBytes.h"

#include "hexview/engine/HexTranslation.h"

std::string TPeBytes::Utf16(uint64_t Offset, uint64_t Limit, uint64_t& End) const {
  std::string out;
  uint64_t p = Offset;
  while (p + 2 <= Limit) {
    char32_t c = U16(p);
    p += 2;
    if (c == 0) break;
    if (c >= 0xD800 && c < 0xDC00 && p + 2 <= Limit) {
      const char32_t low = U16(p);
      if (low >= 0xDC00 && low < 0xE000) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired high surrogate is passed
        // on alone.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        p += 2;
      }
    }
    AppendUtf8(out, c);
  }
  End = p;
  return out;
}
