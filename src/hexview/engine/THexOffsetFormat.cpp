/*
 * Parses an offset format text into its parts and writes offsets with them. Parse runs ParseUnit,
 * ParseWidth and ParseRadix in that order over one shared position. Each moves it past what it
 * accepts; an absent unit or width leaves it in place, so the next step reads the same characters
 * again. Unit and width have defaults, while the radix, its colon and the bar are required in a
 * text that is not empty. AppendText works from the parsed fields alone, so one parsed format
 * serves many offsets.
 */
#include "hexview/engine/THexOffsetFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "hexview/engine/EHexEditor.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The longest run of hex digits at Pos: its length and its value, held at FFFFFFFFh when
// larger, so an overlong number is refused rather than wrapped into an accepted one.
struct THexRun {
  size_t Length = 0;
  uint32_t Value = 0;
};

THexRun HexRunAt(const std::string& Text, size_t Pos) {
  THexRun run;
  while (Pos + run.Length < Text.size()) {
    const int v = HexValue(Text[Pos + run.Length]);
    if (v < 0) break;
    // Above 0FFFFFFFh one more digit would overflow 32 bits. The nine digits 100000010 would wrap
    // to 10h and pass as radix 16; here they end as FFFFFFFFh and are refused.
    run.Value = run.Value > 0x0FFFFFFFu ? 0xFFFFFFFFu : run.Value * 16 + static_cast<uint32_t>(v);
    ++run.Length;
  }
  return run;
}

bool StartsWithNoCase(const std::string& Text, size_t Pos, char First, char Second) {
  if (Pos + 2 > Text.size()) return false;
  const char c = Text[Pos];
  // First has to be an upper-case letter, because its lower-case form is computed from it.
  return (c == First || c == First - 'A' + 'a') && Text[Pos + 1] == Second;
}

[[noreturn]] void MissingChar(const char* What) {
  throw EHexEditor(std::string("Missing char in offset format: ") + What);
}

// Unit part: "R%", "C%", hex digits and "%", a lone "%", or nothing (the ruler's unit).
int64_t ParseUnit(const std::string& Text, size_t& Pos, THexOffsetFormat& F, int BytesPerRow,
                  int BytesPerColumn, int RulerUnit) {
  if (StartsWithNoCase(Text, Pos, 'R', '%')) {
    F.Flags |= ffRowUnit;
    Pos += 2;
    return BytesPerRow;
  }
  // Tested before the hex run because C is itself a hex digit: "C%" would otherwise be read as a
  // unit of 12.
  if (StartsWithNoCase(Text, Pos, 'C', '%')) {
    F.Flags |= ffColumnUnit;
    Pos += 2;
    return BytesPerColumn;
  }
  const THexRun run = HexRunAt(Text, Pos);
  const size_t after = Pos + run.Length;
  // Digits without a "%" behind them belong to a later part, so Pos does not move: in "8!10:|" the
  // 8 is left for ParseWidth.
  if (after >= Text.size() || Text[after] != '%') {
    F.Flags |= ffDefaultUnit;
    return RulerUnit;
  }
  if (run.Length == 0) {
    F.Flags |= ffDefaultUnit;
    Pos += 1;
    return RulerUnit;
  }
  Pos = after + 1;
  return run.Value;
}

// Width part: "-!" (as wide as the largest offset), hex digits and "!", or nothing.
void ParseWidth(const std::string& Text, size_t& Pos, THexOffsetFormat& F) {
  if (Pos + 2 <= Text.size() && Text[Pos] == '-' && Text[Pos + 1] == '!') {
    F.Flags |= ffAutoWidth;
    F.MinimumDigits = 1;
    Pos += 2;
    return;
  }
  const THexRun run = HexRunAt(Text, Pos);
  const size_t after = Pos + run.Length;
  if (after < Text.size() && Text[after] == '!') {
    // A bare "!" means one digit. The cap keeps a value above INT32_MAX from turning negative in
    // the cast.
    F.MinimumDigits = run.Length == 0 ? 1 : static_cast<int32_t>(std::min<uint32_t>(run.Value, INT32_MAX));
    Pos = after + 1;
  } else {
    F.MinimumDigits = 1;
  }
}

// Radix part: hex digits 2..10h followed by ":".
void ParseRadix(const std::string& Text, size_t& Pos, THexOffsetFormat& F) {
  // In "10:0x|" the first two steps have already looked at 10 and left it, so it is read again
  // here, as radix 16.
  const THexRun run = HexRunAt(Text, Pos);
  if (run.Length == 0) MissingChar("number radix");
  const size_t after = Pos + run.Length;
  if (after >= Text.size() || Text[after] != ':') MissingChar(":");
  if (run.Value < 2 || run.Value > 16) {
    char value[16];
    std::snprintf(value, sizeof value, "%X", static_cast<unsigned>(run.Value));
    throw EHexEditor(std::string("Invalid radix in offset format (") + value + "h), allowed: 02h..10h");
  }
  F.Radix = static_cast<uint8_t>(run.Value);
  Pos = after + 1;
}

}  // namespace

THexOffsetFormat THexOffsetFormat::Parse(const std::string& Text, int BytesPerRow, int BytesPerColumn,
                                         int RulerUnit) {
  THexOffsetFormat f;
  f.Format = Text;
  if (Text.empty()) {
    f.MinimumDigits = 0;
    f.Flags = 0;
    f.Unit = RulerUnit;
    return f;
  }
  size_t pos = 0;
  const int64_t unit = ParseUnit(Text, pos, f, BytesPerRow, BytesPerColumn, RulerUnit);
  if (unit != 1 && unit != 2 && unit != 4 && unit != 8)
    throw EHexEditor("Invalid bytes per unit value " + std::to_string(unit) + ", allowed: 1,2,4,8");
  f.Unit = static_cast<int>(unit);
  ParseWidth(Text, pos, f);
  ParseRadix(Text, pos, f);

  // The first bar after the radix ends the prefix, and later bars stay in the suffix: "10:a|b|c"
  // gives prefix "a" and suffix "b|c".
  const size_t bar = Text.find('|', pos);
  if (bar == std::string::npos) MissingChar("|");
  f.Prefix = Text.substr(pos, bar - pos);
  f.Suffix = Text.substr(bar + 1);
  return f;
}

std::string THexOffsetFormat::Text(uint64_t Offset, bool LowerCase) const {
  std::string text;
  AppendText(text, Offset, LowerCase);
  return text;
}

void THexOffsetFormat::AppendText(std::string& Out, uint64_t Offset, bool LowerCase) const {
  if (Format.empty()) return;
  Out += Prefix;
  if (!(MinimumDigits == 0 && Offset == 0)) {
    // The fields are public and may not come from Parse, so a unit or radix that would break the
    // divisions below is replaced by 1 or 16.
    const uint64_t step = Unit > 0 ? static_cast<uint64_t>(Unit) : 1u;
    const uint64_t radix = Radix >= 2 && Radix <= 16 ? Radix : 16;
    const char* digitChars = LowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    // Enough for the longest case, a 64-bit value in radix 2.
    char digits[64];
    int n = 0;
    // Digits come out lowest first and are appended in reverse. Offset 100 with unit 2 and radix
    // 16 is 50, stored as "2", "3" and written as "32", or "0032" for four minimum digits. Testing
    // n == 0 gives a zero value its one digit.
    for (uint64_t value = Offset / step; n == 0 || value != 0; value /= radix)
      digits[n++] = digitChars[value % radix];
    const int padded = std::min(MinimumDigits, MaxPaddedDigits);
    if (padded > n) Out.append(static_cast<size_t>(padded - n), '0');
    while (n > 0) Out += digits[--n];
  }
  Out += Suffix;
}
