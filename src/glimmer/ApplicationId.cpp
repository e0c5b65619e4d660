/*
 * Turns the raw bytes of window properties into checked UTF-8 names. CleanApplicationId does the
 * checking, and ParseWmClass and DesktopFileId pass their bytes through it before using them. An
 * empty string is the sign of refusal, so callers cannot tell refused text from empty text.
 */
#include "glimmer/ApplicationId.h"

namespace {

// True when TEXT is well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF).
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
      // A continuation byte without a lead, or a lead of 0xF8 and above.
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: C0 AF decodes to 0x2F, below the 0x80 that two bytes
    // must reach.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

// Looking at single bytes is enough for UTF-8 too, since every byte of a multi-byte sequence is
// 0x80 or above.
bool HasControlCharacter(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace

std::string CleanApplicationId(std::string_view raw, TTextEncoding encoding) {
  const std::size_t nul = raw.find('\0');
  if (nul != std::string_view::npos) raw = raw.substr(0, nul);
  std::string text;
  if (encoding == teLatin1) {
    text.reserve(raw.size());
    for (const char c : raw) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) {
        text += c;
      } else {
        // Latin-1 bytes equal their code points, so two bytes always suffice: 0xE9 becomes C3 A9.
        text += static_cast<char>(0xC0 | (byte >> 6));
        text += static_cast<char>(0x80 | (byte & 0x3F));
      }
    }
  } else {
    text.assign(raw);
  }
  // C1 controls (U+0080..U+009F) are terminal escapes as much as C0 ones.
  if (HasControlCharacter(text) || !IsValidUtf8(text)) return {};
  // The text is valid UTF-8 by now, so C2 can only be a lead byte with one byte after it. C2 80 to
  // C2 9F are the C1 controls; C2 A0, the no-break space, passes.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      return {};
    }
  }
  return text;
}

std::string StripDesktopSuffix(std::string_view id) {
  constexpr std::string_view suffix = ".desktop";
  // The strict comparison leaves a text that is only ".desktop" unchanged rather than making it
  // empty.
  if (id.size() > suffix.size() && id.substr(id.size() - suffix.size()) == suffix) {
    id.remove_suffix(suffix.size());
  }
  return std::string(id);
}

std::optional<TWmClass> ParseWmClass(std::string_view raw, TTextEncoding encoding) {
  const std::size_t split = raw.find('\0');
  if (split == std::string_view::npos) return std::nullopt;
  // The second part still holds its terminator, which CleanApplicationId cuts off:
  // "main\0Editor\0" gives "main" and "Editor". A refused instance name just stays empty.
  TWmClass result{CleanApplicationId(raw.substr(0, split), encoding),
                  CleanApplicationId(raw.substr(split + 1), encoding)};
  if (result.FClassName.empty()) return std::nullopt;
  return result;
}

std::string DesktopFileId(std::string_view raw, TTextEncoding encoding) {
  return StripDesktopSuffix(CleanApplicationId(raw, encoding));
}
