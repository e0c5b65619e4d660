#include "document/engine/TDateReadings.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

using namespace std::chrono;

// Days from 1899-12-30 to 1970-01-01, and 100-nanosecond ticks from 1601-01-01 to 1899-12-30.
constexpr int64_t UnixEpochDays = 25569;
constexpr int64_t FileTimeEpochDays = 109205;  // 1601-01-01 .. 1899-12-30
constexpr int64_t TicksPerMilli = 10000;
constexpr int64_t MillisPerDay = TDateReadings::MillisPerDay;
constexpr int64_t FirstOleDay = -657434;    // 0100-01-01
constexpr int64_t EndOfYear9999 = 2958466;  // 10000-01-01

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
  if (!date.ok()) return std::nullopt;
  const int64_t dayNumber = (sys_days(date) - sys_days(1899y / December / 30)).count();
  return dayNumber * MillisPerDay + ((Hour * 60 + Minute) * 60 + Second) * int64_t(1000);
}

int TDateReadings::Year(int64_t Stamp) {
  return static_cast<int>(CivilOf(Stamp).year());
}

std::string TDateReadings::Text(int64_t Stamp) {
  const year_month_day date = CivilOf(Stamp);
  const int64_t ms = Stamp - FloorDiv(Stamp, MillisPerDay) * MillisPerDay;
  const int64_t seconds = ms / 1000;
  char text[48];
  int n = std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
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
  static const char* const names[] = {"WIN SYS 64", "WIN FILE 64", "UNIX 32", "DOS 32", "OLE 64"};
  return names[Kind];
}

// The offset the C library's rules give at that moment; times outside its range stay.
int64_t TDateReadings::ToLocal(int64_t Stamp) {
  const time_t seconds = static_cast<time_t>(FloorDiv(Stamp, 1000) - UnixEpochDays * 86400);
  tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return Stamp;
  return Stamp + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

std::optional<int64_t> TDateReadings::FromFileTime(uint64_t Ticks, bool LocalTime) {
  // The high bit set: past the last moment, no date (as the inspector shows it).
  if (Ticks > uint64_t(INT64_MAX)) return std::nullopt;
  int64_t stamp = static_cast<int64_t>(Ticks / TicksPerMilli) - FileTimeEpochDays * MillisPerDay;
  if (LocalTime) stamp = ToLocal(stamp);
  if (stamp >= EndOfYear9999 * MillisPerDay) return std::nullopt;
  return stamp;
}

std::optional<int64_t> TDateReadings::FromDos(uint32_t Value, bool LocalTime) {
  const uint32_t date = Value >> 16, time = Value & 0xFFFF;
  const std::optional<int64_t> stamp = Encode(
      static_cast<int>(1980 + (date >> 9)), static_cast<int>((date >> 5) & 15), static_cast<int>(date & 31),
      static_cast<int>(time >> 11), static_cast<int>((time >> 5) & 63), static_cast<int>((time & 31) * 2));
  if (!stamp) return std::nullopt;
  return LocalTime ? ToLocal(*stamp) : *stamp;
}

// Whole seconds, as the system's conversion of an OLE date gives them.
std::optional<int64_t> TDateReadings::FromOle(uint64_t Bits, bool LocalTime) {
  double value;
  std::memcpy(&value, &Bits, sizeof value);
  // The whole part is the day; a negative value's fraction still counts forward into it,
  // so all of (FirstOleDay - 1, FirstOleDay] is still on the first day.
  if (!std::isfinite(value) || value <= double(FirstOleDay - 1) || value >= double(EndOfYear9999))
    return std::nullopt;
  const double whole = std::trunc(value);
  const auto seconds = static_cast<int64_t>(std::llround(std::fabs(value - whole) * 86400.0));
  const int64_t stamp = static_cast<int64_t>(whole) * MillisPerDay + seconds * 1000;
  if (stamp < -FileTimeEpochDays * MillisPerDay) return 0;
  const std::optional<int64_t> result = LocalTime ? ToLocal(stamp) : stamp;
  if (*result >= EndOfYear9999 * MillisPerDay) return std::nullopt;
  return result;
}

std::optional<int64_t> TDateReadings::Read(TDateReadingKind Kind, uint32_t Value32, uint64_t Value64,
                                           bool LocalTime) {
  switch (Kind) {
    case drWinSys64:
      // Year, month, day of week and day words; the time half is midnight.
      return Encode(static_cast<int>(Value64 & 0xFFFF), static_cast<int>((Value64 >> 16) & 0xFFFF),
                    static_cast<int>((Value64 >> 48) & 0xFFFF));
    case drWinFile64:
      return FromFileTime(Value64, LocalTime);
    case drUnix32:
      return (UnixEpochDays * 86400 + int64_t(Value32)) * 1000;
    case drDos32:
      return FromDos(Value32, LocalTime);
    case drOle64:
      return FromOle(Value64, LocalTime);
  }
  return std::nullopt;
}
