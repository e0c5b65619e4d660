#pragma once

#include <string>
#include <string_view>

// How the bytes of a text property are encoded.
enum TTextEncoding { teUtf8, teLatin1 };

// Turns a window's text property into an ID fit to print for shell scripts: the text
// ends at the first NUL (many clients store a terminator), Latin-1 is converted to
// UTF-8, and text with control characters or broken UTF-8 is refused (empty result) so
// that a stray line break or escape sequence never reaches the caller's output.
std::string CleanApplicationId(std::string_view raw, TTextEncoding encoding);

// "org.kde.dolphin.desktop" -> "org.kde.dolphin"; anything else is returned as is.
std::string StripDesktopSuffix(std::string_view id);
