#pragma once
// The address typed into the go-to box. Text holding an "x" or "X" anywhere is read as
// hexadecimal from its third character on (so "0x1F" and "0X1f" are 31); any other text
// as a 64-bit integer: decimal, or hexadecimal after a "$", with an optional sign. Offsets
// are 64-bit, so a document of any size can be reached by typing.
// Blanks around the text are ignored; anything else that is not a digit makes it invalid.
#include <cstdint>
#include <optional>
#include <string_view>

// The number typed, or nothing when the text is not one (or does not fit 64 bits; a
// hexadecimal "x" number counts as unsigned and may not pass the largest signed value).
std::optional<int64_t> ParseGotoAddress(std::string_view Text);

// The position to go to: the number typed when it is a byte of the data (0 .. DataSize-1),
// else nothing.
std::optional<int64_t> GotoTarget(std::string_view Text, int64_t DataSize);
