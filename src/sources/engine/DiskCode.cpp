/*
 * Converts a 16-bit disk code to and from text; a partition of 0 is left out when writing, so
 * "2.0" is read as 0x0200 and written back as "2".
 */
#include "sources/engine/DiskCode.h"

#include "sources/engine/EConvertError.h"

std::string DiskCodeText(TDiskCode Code) {
  std::string text = std::to_string(DiskCodeDrive(Code));
  if (DiskCodePartition(Code) != 0) text += "." + std::to_string(DiskCodePartition(Code));
  return text;
}

static bool ParseByte(const std::string& Text, uint8_t& Value) {
  if (Text.empty() || Text.size() > 3) return false;
  unsigned v = 0;
  for (char c : Text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  if (v > 255) return false;
  Value = static_cast<uint8_t>(v);
  return true;
}

TDiskCode ParseDiskCode(const std::string& Text) {
  uint8_t drive = 0, partition = 0;
  // Only the first dot splits the text: "1.2.3" fails because its rest, "2.3", holds a dot, and
  // "1." fails on the empty part.
  auto dot = Text.find('.');
  bool ok = dot == std::string::npos
                ? ParseByte(Text, drive)
                : ParseByte(Text.substr(0, dot), drive) && ParseByte(Text.substr(dot + 1), partition);
  if (!ok) throw EConvertError("'" + Text + "' is not a drive number (N or N.P, each 0 to 255)");
  return DiskCode(drive, partition);
}
