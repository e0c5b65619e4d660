#pragma once
// printf-style formatting of the program's own texts, so a translated text keeps working
// with its numbers: %d (signed decimal), %x (upper-case hexadecimal), %s (text) and %%,
// each with an optional "-" (left-align), width and ".precision" (minimum digits for
// numbers, maximum characters for text). A directive without an argument, or with one of
// the wrong kind, prints nothing; an unknown directive is copied as it stands.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

using TFormatArg = std::variant<int64_t, std::string>;

std::string FormatText(std::string_view Format, std::initializer_list<TFormatArg> Args);
