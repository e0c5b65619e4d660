#pragma once

#include <optional>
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

// The WM_CLASS hint of a window, both names already checked and in UTF-8.
struct TWmClass {
  std::string FInstanceName;
  std::string FClassName;
};

// Reads a WM_CLASS property: two NUL-terminated strings, the instance name, then the
// class name, each checked as CleanApplicationId checks an ID. Nothing when there is
// no NUL to split at or the class name is refused or empty.
std::optional<TWmClass> ParseWmClass(std::string_view raw, TTextEncoding encoding);

// The ID a _KDE_NET_WM_DESKTOP_FILE property names: checked, without ".desktop".
std::string DesktopFileId(std::string_view raw, TTextEncoding encoding);
