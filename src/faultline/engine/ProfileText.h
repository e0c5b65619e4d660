#pragma once

#include <string>
#include <string_view>
#include <vector>

// Line-wise edits of INI-style text files that other programs share with us. They
// change only what they must: every other line, comments, odd values and the file's
// own line ends (LF, or CR LF when the file uses them) stay byte for byte.

// `text` with `key` of `section` set to `value`. Section and key names are matched
// without regard to ASCII case, around blanks. The first matching key line of the
// first matching section is replaced; a missing key goes after the section's last
// non-blank line; a missing section is added at the end, after a blank line.
std::string WithProfileEntry(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);

// `text` with an empty section added at the end for each of `sections` that has no
// "[name]" line yet (names compared exactly), in the order given.
std::string WithSections(std::string_view text, const std::vector<std::string>& sections);
