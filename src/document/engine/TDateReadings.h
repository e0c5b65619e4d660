#pragma once
// The five date-time readings of eight data bytes, as the date-time scan tries them, and
// the date-times they give: the inspector's readings (InspectorDates) as stamps, counts of
// milliseconds since 1899-12-30 00:00 (the zero of the OLE date) that order and compare as
// plain numbers.
//
// A reading the conversion refuses gives no value: a system-time record or DOS date and
// time with a field out of range, an OLE date outside 100-01-01..9999-12-31 (or not a
// number), a date after 9999 (a file time with the high bit set among them). An OLE date
// before 1601, which the file-time step cannot take, gives the date-time 0 instead.
#include <cstdint>
#include <optional>
#include <string>

enum TDateReadingKind : uint8_t { drWinSys64, drWinFile64, drUnix32, drDos32, drOle64 };

class TDateReadings {
 public:
  static constexpr int64_t MillisPerDay = 86400000;

  // Reading Kind of the bytes: Value32 is bytes 0..3 and Value64 bytes 0..7, both
  // little-endian. LocalTime turns the file-time readings (file time, DOS, OLE) from UTC
  // into local time with the C library's time-zone rules, each at its own moment.
  static std::optional<int64_t> Read(TDateReadingKind Kind, uint32_t Value32, uint64_t Value64,
                                     bool LocalTime);
  // How many bytes the reading covers: 4 or 8.
  static int Length(TDateReadingKind Kind);
  // "WIN SYS 64", "WIN FILE 64", "UNIX 32", "DOS 32", "OLE 64".
  static const char* Name(TDateReadingKind Kind);

  // The date-time of a civil date and time; nullopt for a field out of range (years
  // 1..9999).
  static std::optional<int64_t> Encode(int Year, int Month, int Day, int Hour = 0, int Minute = 0,
                                       int Second = 0);
  static int Year(int64_t Stamp);
  // "YYYY-MM-DD hh:mm:ss", or the date alone when the time is exactly midnight.
  static std::string Text(int64_t Stamp);
};
