#pragma once
// The description shown under a document's file icon: the program's own description
// (FileDescription) or else the type name of the file (at most 80 characters), then the
// file version, then the copyright, each trimmed. Lines are separated by "\n"; empty
// lines at the end are left out.
#include <optional>
#include <string>
#include <string_view>

#include "document/engine/TPeVersionReader.h"

std::string FileLabelText(const std::optional<TPeVersionInfo>& Version, std::string_view TypeName);
// Text without blanks (space, tab, CR, LF) at either end.
std::string TrimBlanks(std::string_view Text);
// At most Count characters of UTF-8 Text (never cutting a character in two).
std::string Utf8Prefix(std::string_view Text, size_t Count);
