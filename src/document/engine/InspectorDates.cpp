#include "document/engine/InspectorDates.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace {

using namespace std::chrono;

constexpr int64_t TicksPerSecond = 10'000'000;
constexpr int64_t SecondsPerDay = 86'400;
// Seconds from 1601-01-01 (the file-time origin) to 1970-01-01.
constexpr int64_t FileTimeToUnixSeconds = 11'644'473'600;
// The latest moment a system-time record can hold: the end of year 30827.
constexpr int64_t LastFileTimeTick = 0x7FFF35F4F06C7FFFLL;
constexpr int64_t MillisPerDay = SecondsPerDay * 1000;
// Days from 1899-12-30 (a stamp's zero) to 1970-01-01, and the stamp of 10000-01-01.
constexpr int64_t UnixEpochStampDays = 25'569;
constexpr int64_t EndOfYear9999 = 2'958'466 * MillisPerDay;

// Days since 1970-01-01, negative before it: 1899-12-30 gives -25569. The fields must already form
// a real date.
int64_t DaysFromCivil(int Year, int Month, int Day) {
  return sys_days{year{Year} / month{static_cast<unsigned>(Month)} / day{static_cast<unsigned>(Day)}}
      .time_since_epoch()
      .count();
}

bool IsValidCivil(int Year, int Month, int Day) {
  // Checked before the calendar types hold them: a day keeps only eight bits.
  return Month >= 1 && Month <= 12 && Day >= 1 && Day <= 31 &&
         year_month_day{year{Year} / month{static_cast<unsigned>(Month)} / day{static_cast<unsigned>(Day)}}
             .ok();
}

// The calendar fields of a count of milliseconds since 1970-01-01.
TInspectorDateTime FromUnixMilliseconds(int64_t Milliseconds) {
  const int64_t msPerDay = SecondsPerDay * 1000;
  int64_t days = Milliseconds / msPerDay;
  int64_t rest = Milliseconds % msPerDay;
  // Division truncates toward zero, so moments before 1970 leave a negative remainder and a day
  // has to be borrowed. For -1 ms, day 0 and rest -1 become day -1 and rest 86,399,999, which is
  // 1969-12-31 23:59:59.999.
  if (rest < 0) {
    rest += msPerDay;
    --days;
  }
  const year_month_day date{sys_days{std::chrono::days{days}}};
  TInspectorDateTime result;
  result.Year = static_cast<int>(date.year());
  result.Month = static_cast<int>(static_cast<unsigned>(date.month()));
  result.Day = static_cast<int>(static_cast<unsigned>(date.day()));
  result.Hour = static_cast<int>(rest / 3'600'000);
  result.Minute = static_cast<int>(rest / 60'000 % 60);
  result.Second = static_cast<int>(rest / 1000 % 60);
  result.Millisecond = static_cast<int>(rest % 1000);
  return result;
}

// File-time ticks on to a stamp, through local time when asked. A tick count the
// system-time record cannot hold is the zero date, unless it lies past the last moment
// there is (then there is no date); so is a date after 9999.
std::optional<int64_t> StampOfFileTicks(int64_t Ticks, const TUtcOffsetRule* Local) {
  if (Ticks < 0 || Ticks > LastFileTimeTick) return 0;
  if (Local) {
    const int64_t shift = (*Local)(Ticks / TicksPerSecond - FileTimeToUnixSeconds) * TicksPerSecond;
    // Shifted past the last moment: no date, as beyond year 9999 anyway; before the
    // first: the file-time step fails.
    if (shift > 0 && Ticks > LastFileTimeTick - shift) return std::nullopt;
    if (Ticks + shift < 0) return 0;
    Ticks += shift;
  }
  const int64_t stamp = Ticks / 10'000 - FileTimeToUnixSeconds * 1000 + UnixEpochStampDays * MillisPerDay;
  if (stamp >= EndOfYear9999) return std::nullopt;
  return stamp;
}

std::optional<TInspectorDateTime> CivilOf(const std::optional<int64_t>& Stamp) {
  if (!Stamp) return std::nullopt;
  return CivilOfStamp(*Stamp);
}

}  // namespace

int64_t SystemUtcOffset(int64_t UtcSeconds) {
  const std::time_t at = static_cast<std::time_t>(UtcSeconds);
  std::tm local{};
  // If the C library cannot convert the moment, the offset is 0 and the time stays in UTC.
  if (!localtime_r(&at, &local)) return 0;
  return local.tm_gmtoff;
}

TInspectorDateTime SystemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  TInspectorDateTime today;
  // The C library counts years from 1900 and months from 0. The time fields keep their default of
  // midnight.
  today.Year = local.tm_year + 1900;
  today.Month = local.tm_mon + 1;
  today.Day = local.tm_mday;
  return today;
}

std::string IsoDateText(const TInspectorDateTime& Value) {
  char text[48];
  // Milliseconds count as a time but are not printed, so half a second past midnight shows as
  // 00:00:00.
  if (Value.HasTime())
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", Value.Year, Value.Month, Value.Day,
                  Value.Hour, Value.Minute, Value.Second);
  else
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", Value.Year, Value.Month, Value.Day);
  return text;
}

TInspectorDateTime CivilOfStamp(int64_t Stamp) {
  return FromUnixMilliseconds(Stamp - UnixEpochStampDays * MillisPerDay);
}

std::optional<int64_t> WinSysStamp(uint64_t Value) {
  const int yearValue = static_cast<int>(Value & 0xFFFF);
  const int monthValue = static_cast<int>(Value >> 16 & 0xFFFF);
  const int dayValue = static_cast<int>(Value >> 48 & 0xFFFF);
  if (yearValue < 1 || yearValue > 9999 || !IsValidCivil(yearValue, monthValue, dayValue))
    return std::nullopt;
  return (DaysFromCivil(yearValue, monthValue, dayValue) + UnixEpochStampDays) * MillisPerDay;
}

std::optional<int64_t> WinFileStamp(uint64_t Value, const TUtcOffsetRule* Local) {
  // Past the last moment there is (the high bit set among them): no date at all, like
  // every other value beyond year 9999.
  if (Value > static_cast<uint64_t>(LastFileTimeTick)) return std::nullopt;
  return StampOfFileTicks(static_cast<int64_t>(Value), Local);
}

std::optional<int64_t> UnixStamp(uint32_t Value) {
  return int64_t{Value} * 1000 + UnixEpochStampDays * MillisPerDay;
}

std::optional<int64_t> DosStamp(uint32_t Value, const TUtcOffsetRule* Local) {
  const uint32_t date = Value >> 16;
  const uint32_t time = Value & 0xFFFF;
  const int yearValue = 1980 + static_cast<int>(date >> 9);
  const int monthValue = static_cast<int>(date >> 5 & 15);
  const int dayValue = static_cast<int>(date & 31);
  const int hour = static_cast<int>(time >> 11);
  const int minute = static_cast<int>(time >> 5 & 63);
  const int second = static_cast<int>(time & 31) * 2;
  if (!IsValidCivil(yearValue, monthValue, dayValue) || hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  const int64_t seconds =
      DaysFromCivil(yearValue, monthValue, dayValue) * SecondsPerDay + hour * 3600 + minute * 60 + second;
  return StampOfFileTicks((seconds + FileTimeToUnixSeconds) * TicksPerSecond, Local);
}

std::optional<int64_t> OleStamp(double Value, const TUtcOffsetRule* Local) {
  // The automation-date range: years 100 to 9999.
  if (!(Value > -657435.0 && Value < 2958466.0)) return std::nullopt;
  const double whole = std::trunc(Value);
  int64_t secondOfDay = std::llround(std::fabs(Value - whole) * SecondsPerDay);
  int64_t dayNumber = static_cast<int64_t>(whole);
  if (secondOfDay >= SecondsPerDay) {
    secondOfDay -= SecondsPerDay;
    ++dayNumber;
  }
  if ((dayNumber * SecondsPerDay + secondOfDay) * 1000 >= EndOfYear9999) return std::nullopt;
  const int64_t unixSeconds = (dayNumber - UnixEpochStampDays) * SecondsPerDay + secondOfDay;
  // The file-time step cannot hold dates before 1601.
  if (unixSeconds < -FileTimeToUnixSeconds) return 0;
  return StampOfFileTicks((unixSeconds + FileTimeToUnixSeconds) * TicksPerSecond, Local);
}

std::optional<TInspectorDateTime> WinSysDate(uint64_t Value) {
  return CivilOf(WinSysStamp(Value));
}

std::optional<TInspectorDateTime> WinFileDate(uint64_t Value, const TUtcOffsetRule* Local) {
  return CivilOf(WinFileStamp(Value, Local));
}

std::optional<TInspectorDateTime> UnixDate(uint32_t Value) {
  return CivilOf(UnixStamp(Value));
}

std::optional<TInspectorDateTime> DosDate(uint32_t Value, const TUtcOffsetRule* Local) {
  return CivilOf(DosStamp(Value, Local));
}

std::optional<TInspectorDateTime> OleDate(double Value, const TUtcOffsetRule* Local) {
  return CivilOf(OleStamp(Value, Local));
}

bool IsRecentDate(const TInspectorDateTime& Value, const TInspectorDateTime& Today) {
  // With Today in 2024, 2021 fails and 2022 passes.
  if (Value.Year <= Today.Year - 3) return false;
  const int64_t tomorrow = DaysFromCivil(Today.Year, Today.Month, Today.Day) + 1;
  TInspectorDateTime limit = FromUnixMilliseconds(tomorrow * SecondsPerDay * 1000);
  // The defaulted comparison goes field by field in declaration order, so Year must stay first and
  // Millisecond last. The limit has no time of day, so tomorrow at exactly 00:00 still passes.
  return Value <= limit;
}
