// The date-time scan's readings against the inspector's: the same bytes read the same way
// give the same date-time, so a hit in the notepad shows what the inspector shows there.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "document/engine/InspectorDates.h"
#include "document/engine/TDateReadings.h"

namespace {

std::string Mine(TDateReadingKind Kind, uint64_t Value) {
  const std::optional<int64_t> stamp = TDateReadings::Read(Kind, static_cast<uint32_t>(Value), Value, false);
  return stamp ? TDateReadings::Text(*stamp) : "none";
}

std::string Theirs(TDateReadingKind Kind, uint64_t Value) {
  std::optional<TInspectorDateTime> date;
  double ole;
  std::memcpy(&ole, &Value, 8);
  switch (Kind) {
    case drWinSys64:
      date = WinSysDate(Value);
      break;
    case drWinFile64:
      date = WinFileDate(Value, nullptr);
      break;
    case drUnix32:
      date = UnixDate(static_cast<uint32_t>(Value));
      break;
    case drDos32:
      date = DosDate(static_cast<uint32_t>(Value), nullptr);
      break;
    case drOle64:
      date = OleDate(ole, nullptr);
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

}  // namespace
