#include "sources/engine/DeviceDumps.h"

#include <cctype>
#include <cstdio>

#include "sources/engine/EConvertError.h"
#include "sources/engine/PhysicalMemoryReader.h"
#include "sources/engine/SmbiosTableReader.h"
#include "sources/engine/TDiskAccess.h"

namespace {

std::string Trimmed(const std::string& Text) {
  size_t b = 0, e = Text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(Text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(Text[e - 1]))) --e;
  return Text.substr(b, e - b);
}

[[noreturn]] void NotAnInteger(const std::string& Text) {
  throw EConvertError("'" + Text + "' is not a valid integer value.");
}

}  // namespace

int64_t ParseDecimalField(const std::string& Text) {
  std::string t = Trimmed(Text);
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  if (i == t.size()) NotAnInteger(Text);
  // Accumulated as a magnitude so that the most negative value has room too.
  const uint64_t limit = negative ? uint64_t{1} << 63 : uint64_t{INT64_MAX};
  uint64_t value = 0;
  for (; i < t.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) NotAnInteger(Text);
    const auto digit = static_cast<uint64_t>(t[i] - '0');
    if (value > (limit - digit) / 10) NotAnInteger(Text);
    value = value * 10 + digit;
  }
  return negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
}

uint32_t ParseHexField(const std::string& Text) {
  std::string t = Trimmed(Text);
  // Eight digits fill 32 bits exactly, so no shift below loses a digit; leading zeros count
  // towards the eight. For example, "1f" gives 1, then 1 << 4 | 15 = 31.
  if (t.empty() || t.size() > 8) NotAnInteger(Text);
  uint32_t value = 0;
  for (char c : t) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) NotAnInteger(Text);
    value = value << 4 | static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
  }
  return value;
}

std::string DiskDumpTitle(const std::string& NodeText, int64_t Start, int64_t Count) {
  return NodeText + " - Sector " + std::to_string(Start) + "-" + std::to_string(Start + Count);
}

std::string MemoryDumpTitle(uint64_t Start, uint64_t Size) {
  char text[48];
  std::snprintf(text, sizeof text, "%08llX-%08llX", static_cast<unsigned long long>(Start),
                static_cast<unsigned long long>(Start + Size));
  return text;
}

TMemoryChoice MemoryChoice(TMemoryChoiceKind Kind, uint32_t Start, uint32_t Size) {
  switch (Kind) {
    case mcBios:
      return {0xF0000, 0xFFFF, "BIOS"};
    case mcSmbios:
      return {0, 0, "SMBIOS"};
    case mcVideoBios:
      return {0xC0000, 0x7FFF, "VideoBIOS"};
    case mcCustom:
      break;
  }
  // The title adds in 64 bits, so Start FFFFFFFF with Size 1 shows 100000000 as its end instead of
  // wrapping to 0.
  return {Start, Size, MemoryDumpTitle(Start, Size)};
}

void SaveDiskDump(TDiskCode Code, int64_t Start, int64_t Count, const TDevicePaths& Paths, std::ostream& Out,
                  const TReadProgress& Progress) {
  TDiskAccess disk(DiskCodeDrive(Code), Paths);
  disk.CopySectors(DiskCodePartition(Code), Start, Count, Out, Progress);
}

void SaveMemoryDump(const TMemoryChoice& Choice, const TDevicePaths& Paths, std::ostream& Out,
                    const TReadProgress& Progress, uint64_t MaxSize) {
  if (Choice.Title.find("SMBIOS") != std::string::npos) {
    SmbiosTableReader reader(Paths);
    reader.Refresh(0x3FFFFF);
    reader.TableReader().SaveToStream(Out);
    return;
  }
  PhysicalMemoryReader reader(Paths);
  reader.SetStartAddress(Choice.Start);
  reader.SetMemorySize(Choice.Size);
  reader.SetEndAddress(uint64_t{Choice.Start} + Choice.Size - (Choice.Size ? 1 : 0));
  reader.SetProgress(Progress);
  reader.SetMaxSize(MaxSize);
  reader.CopyToStream(Out);
}
