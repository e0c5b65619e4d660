#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>

#include "document/TScopedTimeZone.h"
#include "document/engine/InspectorDates.h"

namespace {

TInspectorDateTime At(int Y, int M, int D, int h = 0, int m = 0, int s = 0, int ms = 0) {
  return {Y, M, D, h, m, s, ms};
}

// Day zero of the OLE count, which is also the date that stands for a failed file-time step. A
// result equal to it can therefore come from a genuine 0.0 or from a failure.
const TInspectorDateTime Zero = At(1899, 12, 30);

// One hour east of UTC, everywhere and always.
const TUtcOffsetRule PlusOneHour = [](int64_t) { return int64_t{3600}; };

uint64_t OleBits(double Value) {
  return std::bit_cast<uint64_t>(Value);
}

}  // namespace

// References from Python's datetime (timedelta from each format's origin).
TEST(InspectorDates, FileTimesCountTicksSince1601) {
  const struct {
    uint64_t Value;
    std::optional<TInspectorDateTime> Utc;
    std::optional<TInspectorDateTime> Local;
  } cases[] = {
      {0, At(1601, 1, 1), At(1601, 1, 1, 1)},
      {116444736000000000u, At(1970, 1, 1), At(1970, 1, 1, 1)},
      {132223104000000000u, At(2020, 1, 1), At(2020, 1, 1, 1)},
      {0x01D6F3C2A1B2C3D4u, At(2021, 1, 26, 9, 7, 11, 606), At(2021, 1, 26, 10, 7, 11, 606)},
      {2650467743999999999u, At(9999, 12, 31, 23, 59, 59, 999), std::nullopt},
      // After year 9999: the date type refuses it.
      {2650467744000000000u, std::nullopt, std::nullopt},
      // Beyond the last moment a file time can hold, and the high bit set: no date either,
      // never the zero date of a failed conversion.
      {0x7FFF35F4F06C7FFFu, std::nullopt, std::nullopt},
      {0x7FFF35F4F06C8000u, std::nullopt, std::nullopt},
      {0x7FFFFFFFFFFFFFFFu, std::nullopt, std::nullopt},
      {0x8000000000000000u, std::nullopt, std::nullopt},
      {0xEEDDEF0B82167EEBu, std::nullopt, std::nullopt},
      {0xFFFFFFFFFFFFFFFFu, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WinFileDate(c.Value, nullptr), c.Utc) << c.Value;
    EXPECT_EQ(WinFileDate(c.Value, &PlusOneHour), c.Local) << c.Value;
  }
  // Shifting before 1601 fails inside the file-time step too.
  const TUtcOffsetRule minusOneHour = [](int64_t) { return int64_t{-3600}; };
  EXPECT_EQ(WinFileDate(0, &minusOneHour), Zero);
}

// In a zone with daylight saving, each reading takes the offset its own moment had: a
// summer date two hours east, a winter one one hour, and the changes at the exact second.
// References from Python's time.localtime in the same zone.
TEST(InspectorDates, LocalTimeTakesTheOffsetOfTheDateItself) {
  const TScopedTimeZone zone(CentralEuropeZone);
  const TUtcOffsetRule system = SystemUtcOffset;
  const auto dos = [](int Y, int M, int D, int h, int m, int s2) {
    return static_cast<uint32_t>(((Y - 1980) << 9 | M << 5 | D) << 16 | (h << 11 | m << 5 | s2));
  };
  const struct {
    const char* Name;
    std::optional<TInspectorDateTime> Got, Want;
  } cases[] = {
      {"file time, summer", WinFileDate(133338900300000000u, &system), At(2023, 7, 15, 12, 20, 30)},
      {"file time, winter", WinFileDate(133182516300000000u, &system), At(2023, 1, 15, 11, 20, 30)},
      {"file time, last second of winter time", WinFileDate(133242659990000000u, &system),
       At(2023, 3, 26, 1, 59, 59)},
      {"file time, first second of summer time", WinFileDate(133242660000000000u, &system),
       At(2023, 3, 26, 3)},
      {"file time, last second of summer time", WinFileDate(133430147990000000u, &system),
       At(2023, 10, 29, 2, 59, 59)},
      {"file time, first second of winter time", WinFileDate(133430148000000000u, &system),
       At(2023, 10, 29, 2)},
      {"DOS, summer", DosDate(dos(2023, 7, 15, 10, 20, 15), &system), At(2023, 7, 15, 12, 20, 30)},
      {"DOS, winter", DosDate(dos(2023, 1, 15, 10, 20, 15), &system), At(2023, 1, 15, 11, 20, 30)},
      {"OLE, summer", OleDate(45122.5, &system), At(2023, 7, 15, 14)},
      {"OLE, winter", OleDate(44941.5, &system), At(2023, 1, 15, 13)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Got, c.Want) << c.Name;
}

TEST(InspectorDates, UnixSecondsAreNeverShifted) {
  EXPECT_EQ(UnixDate(0), At(1970, 1, 1));
  EXPECT_FALSE(UnixDate(0)->HasTime());
  EXPECT_EQ(UnixDate(86400), At(1970, 1, 2));
  EXPECT_EQ(UnixDate(0x7FFFFFFF), At(2038, 1, 19, 3, 14, 7));
  // The 32 bits are read as unsigned: the top bit leads on to 2106 and not back before 1970.
  EXPECT_EQ(UnixDate(0xFFFFFFFF), At(2106, 2, 7, 6, 28, 15));
  EXPECT_EQ(UnixDate(1700000000), At(2023, 11, 14, 22, 13, 20));
}

TEST(InspectorDates, DosDateAndTimeFieldsAreCheckedThenShiftedLikeFileTimes) {
  // Packs the date into the high word and the time into the low word. Seconds are stored halved,
  // so 17 means 34. Year 2107 reaches the sign bit of the int; since C++20 that shift is well
  // defined, and the cast keeps the bits.
  const auto dos = [](int Y, int M, int D, int h, int m, int s2) {
    return static_cast<uint32_t>(((Y - 1980) << 9 | M << 5 | D) << 16 | (h << 11 | m << 5 | s2));
  };
  EXPECT_EQ(DosDate(dos(2025, 3, 14, 12, 34, 17), nullptr), At(2025, 3, 14, 12, 34, 34));
  EXPECT_EQ(DosDate(dos(2025, 3, 14, 12, 34, 17), &PlusOneHour), At(2025, 3, 14, 13, 34, 34));
  EXPECT_EQ(DosDate(dos(1980, 1, 1, 0, 0, 0), nullptr), At(1980, 1, 1));
  EXPECT_EQ(DosDate(dos(2107, 12, 31, 23, 59, 29), nullptr), At(2107, 12, 31, 23, 59, 58));
  EXPECT_EQ(DosDate(dos(2024, 2, 29, 0, 0, 0), nullptr), At(2024, 2, 29));
  // Zero is refused because its month and day are both 0. In the last value 30 two-second units
  // would make 60 seconds.
  for (const uint32_t refused :
       {0u, dos(2025, 13, 1, 0, 0, 0), dos(2025, 2, 29, 0, 0, 0), dos(2025, 1, 0, 0, 0, 0),
        dos(2025, 1, 1, 24, 0, 0), dos(2025, 1, 1, 0, 60, 0), dos(2025, 1, 1, 0, 0, 30)})
    EXPECT_EQ(DosDate(refused, nullptr), std::nullopt) << std::hex << refused;
}

TEST(InspectorDates, OleDatesCountDaysFrom1899WithTheFractionAsTimeOfDay) {
  const struct {
    double Value;
    std::optional<TInspectorDateTime> Expected;
  } cases[] = {
      {0.0, Zero},
      {1.0, At(1899, 12, 31)},
      {45000.5, At(2023, 3, 15, 12)},
      {-1.25, At(1899, 12, 29, 6)},
      {36526.75, At(2000, 1, 1, 18)},
      {2958465.5, At(9999, 12, 31, 12)},
      // Rounded to the second; the last second of a day rounds to the next midnight.
      {1.0 - 1e-9, At(1899, 12, 31)},
      // Before 1601 the file-time step fails: the zero date.
      {-200000.0, Zero},
      {-657434.0, Zero},
      {-657434.5, Zero},  // noon of 0100-01-01: a negative value's fraction counts forward
      // Outside the automation-date range, or not a number: refused.
      {2958466.0, std::nullopt},
      {-657435.0, std::nullopt},
      {std::bit_cast<double>(uint64_t{0x7FF8000000000000}), std::nullopt},
      {std::bit_cast<double>(uint64_t{0x7FF0000000000000}), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(OleDate(c.Value, nullptr), c.Expected) << c.Value;
  EXPECT_EQ(OleDate(45000.5, &PlusOneHour), At(2023, 3, 15, 13));
  EXPECT_EQ(OleBits(45000.5), 0x40E5F91000000000u);
}

TEST(InspectorDates, WinSysTakesYearMonthAndDayWordsAtMidnight) {
  const auto sys = [](uint64_t Y, uint64_t M, uint64_t Dow, uint64_t D) {
    return Y | M << 16 | Dow << 32 | D << 48;
  };
  EXPECT_EQ(WinSysDate(sys(2024, 2, 4, 29)), At(2024, 2, 29));
  // The day of week is not checked.
  EXPECT_EQ(WinSysDate(sys(2024, 2, 0xFFFF, 29)), At(2024, 2, 29));
  EXPECT_EQ(WinSysDate(sys(1, 1, 0, 1)), At(1, 1, 1));
  EXPECT_EQ(WinSysDate(sys(9999, 12, 0, 31)), At(9999, 12, 31));
  for (const uint64_t refused :
       {uint64_t{0}, sys(2023, 2, 0, 29), sys(0, 1, 0, 1), sys(10000, 1, 0, 1), sys(2024, 13, 0, 1),
        sys(2024, 1, 0, 32), sys(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF),
        // A day word past 255 that would be a valid day once cut to a byte.
        sys(2024, 1, 0, 256 + 31), sys(126, 1, 0x4100, 0x421F)})
    EXPECT_EQ(WinSysDate(refused), std::nullopt) << std::hex << refused;
}

TEST(InspectorDates, RecentDatesAreTheLastTwoYearsUpToTomorrowMidnight) {
  // The lower bound is 1 January two years back, not the same day two years ago: for any day shown
  // here in 2026 that is 2024-01-01. Tomorrow's midnight still counts, one second later does not.
  const TInspectorDateTime today = At(2026, 12, 14);
  EXPECT_TRUE(IsRecentDate(At(2024, 1, 1), today));
  EXPECT_TRUE(IsRecentDate(At(2026, 12, 14, 23, 59, 59), today));
  EXPECT_TRUE(IsRecentDate(At(2026, 12, 15), today));
  EXPECT_FALSE(IsRecentDate(At(2026, 12, 15, 0, 0, 1), today));
  EXPECT_FALSE(IsRecentDate(At(2023, 12, 31, 23, 59, 59), today));
  EXPECT_FALSE(IsRecentDate(At(2027, 1, 1), today));
  // Across the turn of a year: tomorrow is in the next one.
  EXPECT_TRUE(IsRecentDate(At(2027, 1, 1), At(2026, 12, 31)));
}

TEST(InspectorDates, IsoTextLeavesOutMidnight) {
  EXPECT_EQ(IsoDateText(At(1970, 1, 1)), "1970-01-01");
  EXPECT_EQ(IsoDateText(At(2038, 1, 19, 3, 14, 7)), "2038-01-19 03:14:07");
  // A single millisecond is enough to make the time appear, although milliseconds are not printed.
  EXPECT_EQ(IsoDateText(At(1601, 1, 1, 0, 0, 0, 1)), "1601-01-01 00:00:00");
}
