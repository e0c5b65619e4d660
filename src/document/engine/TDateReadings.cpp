/*
 * Turns civil dates into millisecond stamps and back, and routes raw values to the matching
 * conversion. Stamps before the zero day are negative, so day and time of day are split by floor
 * division wherever a stamp is taken apart.
 */
#include "document/engine/TDateReadings.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "document/engine/InspectorDates.h"

namespace {

using namespace std::chrono;

constexpr int64_t MillisPerDay = TDateReadings::MillisPerDay;

// Plain division rounds toward zero, which would put stamp -1 on day 0; rounding down gives day
// -1, 1899-12-29.
int64_t FloorDiv(int64_t A, int64_t B) {
  return A / B - ((A % B != 0) && ((A < 0) != (B < 0)) ? 1 : 0);
}

year_month_day CivilOf(int64_t Stamp) {
  const sys_days epoch = sys_days(1899y / December / 30);
  return year_month_day(epoch + days(FloorDiv(Stamp, MillisPerDay)));
}

}  // namespace

std::optional<int64_t> TDateReadings::Encode(int Year, int Month, int Day, int Hour, int Minute, int Second) {
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Hour < 0 || Hour > 23 || Minute < 0 ||
      Minute > 59 || Second < 0 || Second > 59 || Day < 1 || Day > 31)
    return std::nullopt;
  const year_month_day date{year(Year), month(static_cast<unsigned>(Month)), day(static_cast<unsigned>(Day))};
  // The range test lets day 31 through for every month; this refuses dates such as 30 February.
  if (!date.ok()) return std::nullopt;
  // For example, 1900-01-01 06:00:00 is day 2, so the stamp is 2 * 86400000 + 21600000 =
  // 194400000.
  const int64_t dayNumber = (sys_days(date) - sys_days(1899y / December / 30)).count();
  return dayNumber * MillisPerDay + ((Hour * 60 + Minute) * 60 + Second) * int64_t(1000);
}

int TDateReadings::Year(int64_t Stamp) {
  return static_cast<int>(CivilOf(Stamp).year());
}

std::string TDateReadings::Text(int64_t Stamp) {
  const year_month_day date = CivilOf(Stamp);
  // Stays within 0 .. MillisPerDay - 1 for negative stamps too.
  const int64_t ms = Stamp - FloorDiv(Stamp, MillisPerDay) * MillisPerDay;
  const int64_t seconds = ms / 1000;
  char text[48];
  int n = std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  // Tests milliseconds, not whole seconds: a stamp 500 ms past midnight still prints " 00:00:00".
  if (ms != 0)
    n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), " %02d:%02d:%02d",
                       static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                       static_cast<int>(seconds % 60));
  return {text, static_cast<size_t>(n)};
}

int TDateReadings::Length(TDateReadingKind Kind) {
  return Kind == drUnix32 || Kind == drDos32 ? 4 : 8;
}

const char* TDateReadings::Name(TDateReadingKind Kind) {
  // Indexed by the enum value, so the order must follow TDateReadingKind.
  static const char* const names[] = {"WIN SYS 64", "WIN FILE 64", "UNIX 32", "DOS 32", "OLE 64"};
  return names[Kind];
}

std::optional<int64_t> TDateReadings::Read(TDateReadingKind Kind, uint32_t Value32, uint64_t Value64,
                                           bool LocalTime) {
  // Static, so the pointer passed on stays valid; a null pointer leaves the reading in UTC.
  static const TUtcOffsetRule system = SystemUtcOffset;
  const TUtcOffsetRule* local = LocalTime ? &system : nullptr;
  switch (Kind) {
    case drWinSys64:
      return WinSysStamp(Value64);
    case drWinFile64:
      return WinFileStamp(Value64, local);
    case drUnix32:
      return UnixStamp(Value32);
    case drDos32:
      return DosStamp(Value32, local);
    case drOle64: {
      double value;
      // Reinterprets the eight bytes as a double without breaking the aliasing rules.
      std::memcpy(&value, &Value64, sizeof value);
      return OleStamp(value, local);
    }
  }
  return std::nullopt;
}
