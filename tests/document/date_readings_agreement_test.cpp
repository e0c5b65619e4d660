// The date-time scan's readings against the inspector's: the same bytes read the same way
// give the same date-time, so a hit in the notepad shows what the inspector shows there.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "document/TScopedTimeZone.h"
#include "document/engine/InspectorDates.h"
#include "document/engine/TDateReadings.h"

namespace {

std::string Mine(TDateReadingKind Kind, uint64_t Value, bool LocalTime = false) {
  const std::optional<int64_t> stamp =
      TDateReadings::Read(Kind, static_cast<uint32_t>(Value), Value, LocalTime);
  return stamp ? TDateReadings::Text(*stamp) : "none";
}

std::string Theirs(TDateReadingKind Kind, uint64_t Value, bool LocalTime = false) {
  const TUtcOffsetRule system = SystemUtcOffset;
  const TUtcOffsetRule* local = LocalTime ? &system : nullptr;
  std::optional<TInspectorDateTime> date;
  double ole;
  std::memcpy(&ole, &Value, 8);
  switch (Kind) {
    case drWinSys64:
      date = WinSysDate(Value);
      break;
    case drWinFile64:
      date = WinFileDate(Value, local);
      break;
    case drUnix32:
      date = UnixDate(static_cast<uint32_t>(Value));
      break;
    case drDos32:
      date = DosDate(static_cast<uint32_t>(Value), local);
      break;
    case drOle64:
      date = OleDate(ole, local);
      break;
  }
  return date ? IsoDateText(*date) : "none";
}

TEST(DateReadingsAgreementTest, ScanAndInspectorReadTheSameDateTimes) {
  std::mt19937_64 random(5);
  // Values near real dates as well as random bit patterns.
  const uint64_t near[] = {133277477500000000ull, 0x001D000600020000ull | 2020, 0x5A6B1C2Dull,
                           0x40E5F3C000000000ull};
  for (int i = 0; i < 20000; ++i) {
    uint64_t value = random();
    if (i % 2 == 0) value = near[i / 2 % 4] + (random() % 100000000ull) * (i % 3 == 0 ? 1 : 1000);
    for (TDateReadingKind kind : {drWinSys64, drWinFile64, drUnix32, drDos32, drOle64})
      ASSERT_EQ(Mine(kind, value), Theirs(kind, value))
          << TDateReadings::Name(kind) << " " << std::hex << value;
  }
}

uint64_t OleBits(double Value) {
  uint64_t bits;
  std::memcpy(&bits, &Value, 8);
  return bits;
}

// In local time, in a zone with daylight saving, and at the edges of each reading's range:
// both take the offset of the moment read, and both end their ranges in the same place.
TEST(DateReadingsAgreementTest, LocalTimeAndTheRangeEdgesAgreeToo) {
  const TScopedTimeZone zone(CentralEuropeZone);
  const uint64_t edges[] = {
      133277477500000000ull,              // 2023-05-05, summer time
      133170000000000000ull,              // 2023-01-01, winter time
      0x7FFF35F4F06C7FFFull,              // the last file-time tick
      0x7FFF35F4F06C8000ull,              // one past it
      0x8000000000000000ull,              // the high bit
      2650467743999999999ull,             // the last moment of 9999 in file time
      0,                                  // 1601-01-01
      OleBits(-657434.0),                 // 0100-01-01
      OleBits(-657434.5),                 // inside that day, the fraction counting back
      OleBits(-657435.0),                 // a day before the range
      OleBits(2958465.99999),             // the last second of 9999
      OleBits(2958466.0),                 // 10000-01-01
      OleBits(-109205.0),                 // 1601-01-01: the first day the file-time step holds
      OleBits(-109206.0),                 // the day before: the zero date
      OleBits(45000.999999),              // a second that rounds into the next day
      0x00210000ull | (0x7C9F << 16),     // DOS: 2142-04-31, no such day
      (uint64_t{0x5A21} << 16) | 0xBF7D,  // DOS: 2025-01-01 23:59:58
  };
  for (uint64_t value : edges)
    for (bool local : {false, true})
      for (TDateReadingKind kind : {drWinSys64, drWinFile64, drUnix32, drDos32, drOle64})
        EXPECT_EQ(Mine(kind, value, local), Theirs(kind, value, local))
            << TDateReadings::Name(kind) << (local ? " local " : " UTC ") << std::hex << value;
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t value = 133000000000000000ull + random() % 6000000000000000ull;
    ASSERT_EQ(Mine(drWinFile64, value, true), Theirs(drWinFile64, value, true)) << std::hex << value;
    const uint64_t dos = (uint64_t{random() % 0x10000} << 16) | (random() % 0x10000);
    ASSERT_EQ(Mine(drDos32, dos, true), Theirs(drDos32, dos, true)) << std::hex << dos;
  }
}

}  // namespace
