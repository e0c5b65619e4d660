#pragma once
// The parsed form of an offset format text such as "-!10:0x|" and the offset text it gives.
//
// Grammar, read left to right: [unit part][width part]radix ":" prefix "|" suffix
//   unit part:  "R%" (bytes per row), "C%" (bytes per column), HEX "%" (1, 2, 4 or 8),
//               "%" or nothing (the ruler unit)
//   width part: "-!" (automatic width), HEX "!" (minimum digits), or nothing (1)
//   radix:      HEX, 2..16
// An empty text is valid and gives empty offsets.
#include <cstdint>
#include <string>

enum THexOffsetFormatFlag : uint8_t {
  ffAutoWidth = 1,
  ffRowUnit = 2,
  ffColumnUnit = 4,
  ffDefaultUnit = 8,
};

struct THexOffsetFormat {
  std::string Format;
  std::string Prefix;
  std::string Suffix;
  int32_t MinimumDigits = 0;
  uint8_t Flags = 0;  // THexOffsetFormatFlag bits
  uint8_t Radix = 16;
  // Bytes per counted offset step. An int, not a byte: "R%" follows BytesPerRow up to 256.
  int Unit = 1;

  bool Has(THexOffsetFormatFlag Flag) const { return (Flags & Flag) != 0; }
  bool Empty() const { return Format.empty(); }

  // Parses Text with the layout values a unit part may refer to. Raises EHexEditor with the
  // exact message of the first fault found.
  static THexOffsetFormat Parse(const std::string& Text, int BytesPerRow, int BytesPerColumn, int RulerUnit);

  // Zero padding stops at this many digits: a format asking for millions of digits would
  // otherwise make every offset a huge string.
  static constexpr int32_t MaxPaddedDigits = 256;

  // Prefix + digits of Offset div Unit + suffix; empty for an empty format. The digits are
  // empty when both the minimum digit count and Offset are 0.
  std::string Text(uint64_t Offset, bool LowerCase) const;
  // The same text appended to Out, for callers that format many offsets.
  void AppendText(std::string& Out, uint64_t Offset, bool LowerCase) const;
};
