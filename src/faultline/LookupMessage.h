#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The highest code (exclusive) the code list scans.
inline constexpr std::uint32_t KListCodeEnd = 11000;

// Removes every line feed and turns every carriage return into a blank, so a text
// that ended in a line break ends in a blank.
std::string CleanMessage(std::string text);

// The C library's message for `code` in the current locale, cleaned. Nothing when the
// C library does not know the code (code 0 is known). Text is in the locale's
// encoding, which is UTF-8 on every locale we ship for.
std::optional<std::string> LookupMessage(std::uint32_t code);

// One row of the code list: the code as the list shows it ("%d ") and its message.
struct TCodeRow {
  std::string Code;
  std::string Message;
  bool operator==(const TCodeRow&) const = default;
};

// Every code in [0, end) that has a message, in ascending order.
std::vector<TCodeRow> ErrorCodeList(std::uint32_t end = KListCodeEnd);

// Reads the code field: an unsigned decimal number; empty text and text that is not a
// number read as 0. A number above 4,294,967,295 reads as 4,294,967,295, a code no
// system message has, so it shows as unknown rather than as some smaller code's text.
std::uint32_t ParseErrorCode(const std::string& text);
