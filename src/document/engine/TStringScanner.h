#pragma once
// The string scan: runs of string characters in data, reported with the offset of their
// first character when their length lies within the chosen minimum and maximum.
//
// A string character is a printable byte, 0x20 to 0x7E (control characters are never
// text); unless non-alphanumeric characters are allowed, only a space, a digit or ":"
// (0x30 to 0x3A) or a letter. The wide
// pass reads little-endian UTF-16 units at even offsets from the data's start; a unit is
// a string character when its value is, and the run's text is made of the units' low
// bytes. A single byte left over at the end of odd-sized data is not examined.
//
// Data may be fed in pieces of any size (a run may span pieces); Finish reports a run
// still open at the end of the data like any other, so a file ending in text keeps its
// last string.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "document/engine/ScanProgress.h"
#include "hexview/engine/THexByteSource.h"

struct TStringScanOptions {
  int MinLength = 5;
  int MaxLength = 1024;
  bool AllowNonAlphanumeric = false;
};

class TStringScanner {
 public:
  // Offset: absolute data position of the run's first character (or unit).
  using TFound = std::function<void(int64_t Offset, std::string_view Text)>;

  TStringScanner(const TStringScanOptions& Options, bool Wide, TFound OnFound);

  static bool IsStringChar(uint8_t Byte, bool AllowNonAlphanumeric);

  // The next Count bytes of the data.
  void Feed(const uint8_t* Data, size_t Count);
  // The data ended.
  void Finish();

  // One whole pass over Data, with Progress called every ScanProgressStep positions.
  // Returns false when Progress stopped it; a run open at that moment is not reported.
  static bool ScanAll(const TStringScanOptions& Options, bool Wide, const uint8_t* Data, size_t Count,
                      const TFound& OnFound, const TScanProgress& Progress);
  // The same over a whole source, visited chunk by chunk.
  static bool ScanAll(const TStringScanOptions& Options, bool Wide, const THexByteSource& Source,
                      const TFound& OnFound, const TScanProgress& Progress);

 private:
  void FeedNarrow(const uint8_t* Data, size_t Count);
  void FeedWide(const uint8_t* Data, size_t Count);
  void WideUnit(uint8_t Low, uint8_t High, int64_t Offset);
  // Adds Count characters to the open run; the text is kept only while it may still be
  // reported.
  void Extend(const char* Text, size_t Count);
  void EndRun();

  std::array<bool, 256> FIsChar{};
  size_t FMin;
  size_t FMax;
  bool FWide;
  TFound FOnFound;
  int64_t FPos = 0;  // offset of the next byte fed
  int64_t FRunStart = 0;
  size_t FRunLength = 0;  // characters of the open run, 0 when none is open
  std::string FRunText;   // the open run's text while it is at most FMax long
  int FPendingLow = -1;   // wide: a unit's low byte whose high byte is still to come
};

// "  0x%4.4x: %s": the offset in at least four upper-case hexadecimal digits, then the text.
std::string StringScanLine(int64_t Offset, std::string_view Text);
// The same line, without the text and its line break, into Out (room for 24 bytes);
// returns how many bytes it wrote.
size_t WriteScanLinePrefix(char* Out, int64_t Offset);
