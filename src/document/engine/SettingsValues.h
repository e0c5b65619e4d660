#pragma once
// How stored settings read as values. Booleans are kept as text: "TRUE", "YES" and "Y"
// read as true, "FALSE", "NO" and "N" as false (any case, surrounding blanks ignored);
// anything else is not a boolean, and the caller keeps its default.
#include <optional>
#include <string>
#include <string_view>

std::optional<bool> ParseSettingsBool(std::string_view Text);
// The text a boolean is written as: "TRUE" or "FALSE".
const char* SettingsBoolText(bool Value);
// A decimal integer (optional sign, surrounding blanks ignored) within Min..Max, or nothing.
std::optional<int> ParseSettingsInt(std::string_view Text, int Min, int Max);
