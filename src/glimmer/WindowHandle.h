#pragma once

#include <cstdint>
#include <string_view>

// X window IDs are 32 bits wide. The handle is read the way the C library's unsigned
// base-16 conversion reads it where unsigned long has 32 bits: optional leading blanks,
// an optional sign, an optional "0x"/"0X", then hexadecimal digits up to the first
// character that is not one. A minus sign negates modulo 2^32; a value that does not
// fit saturates to 0xFFFFFFFF (which names no window) instead of wrapping onto some
// other window. Text without digits reads as 0.
std::uint32_t ParseWindowHandle(std::string_view text);

// The window named on the command line: only the first argument counts, and 0 means
// "no window given".
std::uint32_t WindowFromArguments(int argc, const char* const* argv);

// What the command line asks for. Only the first argument counts: "--help" or "-h"
// asks for the usage, "--version" for the version; anything else names a window (or
// none).
enum TGlimmerRequest { grProbe, grHelp, grVersion };
TGlimmerRequest RequestFromArguments(int argc, const char* const* argv);
