// Texts other X clients put on their windows (_GTK_APPLICATION_ID, _KDE_NET_WM_DESKTOP_FILE,
// WM_CLASS, as UTF-8 or Latin-1) and the window handle of the command line. Whatever the
// bytes, an ID that comes out is one glimmer may print as it is: no control character,
// valid UTF-8, the property's own text up to its first NUL. The handle reads as the C
// library's base-16 conversion would with a 32-bit unsigned long.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "glimmer/ApplicationId.h"
#include "glimmer/WindowHandle.h"

namespace {

using fuzz::Check;

std::string_view UpToNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// Latin-1 text from its UTF-8 form, as CleanApplicationId converted it.
std::string Latin1Of(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      out += static_cast<char>(byte);
      continue;
    }
    Check(i + 1 < utf8.size() && (byte == 0xC2 || byte == 0xC3));
    out += static_cast<char>(((byte & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
  }
  return out;
}

// An ID fit to print: accepted again unchanged, and free of C0 controls and DEL.
void CheckPrintable(const std::string& id) {
  Check(CleanApplicationId(id, teUtf8) == id);
  for (char c : id) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
}

void CheckCleaned(std::string_view raw, TTextEncoding encoding) {
  const std::string id = CleanApplicationId(raw, encoding);
  CheckPrintable(id);
  if (id.empty()) return;
  Check(encoding == teUtf8 ? id == UpToNul(raw) : Latin1Of(id) == UpToNul(raw));
}

void CheckWmClass(std::string_view raw, TTextEncoding encoding) {
  const auto wmClass = ParseWmClass(raw, encoding);
  const size_t nul = raw.find('\0');
  if (!wmClass) {
    Check(nul == std::string_view::npos || CleanApplicationId(raw.substr(nul + 1), encoding).empty());
    return;
  }
  Check(nul != std::string_view::npos && !wmClass->FClassName.empty());
  CheckPrintable(wmClass->FInstanceName);
  CheckPrintable(wmClass->FClassName);
  Check(wmClass->FInstanceName == CleanApplicationId(raw.substr(0, nul), encoding));
  Check(wmClass->FClassName == CleanApplicationId(raw.substr(nul + 1), encoding));
}

void CheckDesktopFileId(std::string_view raw, TTextEncoding encoding) {
  const std::string id = DesktopFileId(raw, encoding);
  CheckPrintable(id);
  const std::string cleaned = CleanApplicationId(raw, encoding);
  Check(id == cleaned || id + ".desktop" == cleaned);
}

// The C library's conversion, narrowed to what a 32-bit unsigned long gives: a magnitude
// too large for it reads as its largest value, a sign negates modulo 2^32.
uint32_t CLibraryHandle(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) ++pos;
  const bool negative = pos < text.size() && text[pos] == '-';
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 16);
  if (errno == ERANGE) return 0xFFFFFFFFu;
  const unsigned long long magnitude = negative ? 0 - value : value;
  if (magnitude > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(negative ? 0 - magnitude : magnitude);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  const TTextEncoding encoding = in.Flag() ? teLatin1 : teUtf8;
  const std::vector<uint8_t> bytes = in.Rest();
  const std::string raw(bytes.begin(), bytes.end());

  CheckCleaned(raw, encoding);
  CheckWmClass(raw, encoding);
  CheckDesktopFileId(raw, encoding);

  const std::string argument(UpToNul(raw));
  Check(ParseWindowHandle(argument) == CLibraryHandle(argument));
  const char* argv[] = {"glimmer", argument.c_str(), nullptr};
  Check(WindowFromArguments(2, argv) == ParseWindowHandle(argument));
  return 0;
}
