#pragma once
// The inspector's five readings of bytes as a date and time, and the rule that marks a
// plausible recent one. Every conversion is a pure function: the time-zone rules and
// today's date are handed in, so results do not depend on where or when they run.
//
// A reading that cannot be a date gives no value (the row shows "ERROR"). A file time
// that the file-time step cannot convert gives the zero date, 1899-12-30 00:00:00, as the
// Windows conversions the inspector mirrors do.
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A calendar date and time of day, in no particular time zone.
struct TInspectorDateTime {
  int Year = 1899;
  int Month = 12;
  int Day = 30;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;

  // Anything but exactly midnight; a midnight value is shown without its time.
  bool HasTime() const { return Hour || Minute || Second || Millisecond; }
  auto operator<=>(const TInspectorDateTime&) const = default;
};

// Seconds to add to a UTC time (seconds since 1970-01-01) to get the local time there.
using TUtcOffsetRule = std::function<int64_t(int64_t UtcSeconds)>;
// The C library's time-zone rules (the TZ variable and the system's zone).
int64_t SystemUtcOffset(int64_t UtcSeconds);
// Today's date in the C library's local time.
TInspectorDateTime SystemToday();

// "2024-03-05 14:07:09", or "2024-03-05" at midnight: the texts of quillon-cli.
std::string IsoDateText(const TInspectorDateTime& Value);

// Each reading is worked out once, as a stamp: milliseconds since 1899-12-30 00:00 (the
// zero of the OLE date, so the zero date is the stamp 0), which orders and compares as a
// plain number; the date-time scan reads every offset that way. The *Date functions give
// the same readings as calendar fields.
std::optional<int64_t> WinSysStamp(uint64_t Value);
std::optional<int64_t> WinFileStamp(uint64_t Value, const TUtcOffsetRule* Local);
std::optional<int64_t> UnixStamp(uint32_t Value);
std::optional<int64_t> DosStamp(uint32_t Value, const TUtcOffsetRule* Local);
std::optional<int64_t> OleStamp(double Value, const TUtcOffsetRule* Local);
// The calendar fields of a stamp.
TInspectorDateTime CivilOfStamp(int64_t Stamp);

// The file-time readings take the local-time rule when the user asked for local time and
// null for UTC.
//
// WIN SYS 64: the four 16-bit words (lowest first) are year, month, day of week and day
// of a Windows system-time record; the time is midnight. Invalid fields give no value.
std::optional<TInspectorDateTime> WinSysDate(uint64_t Value);
// WIN FILE 64: 100-nanosecond ticks since 1601-01-01 UTC; no value after year 9999, which
// takes in every count with the high bit set.
std::optional<TInspectorDateTime> WinFileDate(uint64_t Value, const TUtcOffsetRule* Local);
// UNIX 32: seconds since 1970-01-01, never shifted to local time.
std::optional<TInspectorDateTime> UnixDate(uint32_t Value);
// DOS 32: date in the high word, time in the low word; converted on as a file time.
std::optional<TInspectorDateTime> DosDate(uint32_t Value, const TUtcOffsetRule* Local);
// OLE 64: an automation date (days since 1899-12-30, the fraction's magnitude being the
// time of day), converted on as a file time.
std::optional<TInspectorDateTime> OleDate(double Value, const TUtcOffsetRule* Local);

// The yellow mark: the year is later than three years before Today's and the value is not
// later than tomorrow at 00:00.
bool IsRecentDate(const TInspectorDateTime& Value, const TInspectorDateTime& Today);
