// The date-time readings, the hit window and the date-time scan.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "document/TScopedTimeZone.h"
#include "document/engine/TDTAResults.h"
#include "document/engine/TDateReadings.h"
#include "document/engine/TDateScanner.h"

namespace {

std::string TextOf(const std::optional<int64_t>& Stamp) {
  return Stamp ? TDateReadings::Text(*Stamp) : "refused";
}

// The 64-bit readings take raw bits, so a double goes in as its bit pattern; memcpy is the defined
// way to get it, where a cast would convert the number.
uint64_t Bits(double Value) {
  uint64_t bits;
  std::memcpy(&bits, &Value, 8);
  return bits;
}

// The date word lies above the time word and the seconds are halved: 2024-03-15 10:20:30 gives
// 0x586F in the high half and 0x528F in the low. Nothing is checked here, so month 0 or hour 24
// reaches the reading as it stands; an odd second is rounded down.
constexpr uint32_t Dos(int Y, int Mo, int D, int H, int Mi, int S) {
  return uint32_t(((Y - 1980) << 9) | (Mo << 5) | D) << 16 | uint32_t((H << 11) | (Mi << 5) | (S / 2));
}

// A fixed zone three hours east of UTC while a test runs.
class TZoneEast3 {
 public:
  // The old value is copied into a string before setenv, as the pointer from getenv may not
  // outlive the change. FHadOld keeps an unset TZ apart from an empty one.
  TZoneEast3() {
    const char* old = std::getenv("TZ");
    if (old) FOld = old;
    FHadOld = old != nullptr;
    // POSIX counts this offset westward, so the minus sign puts local time three hours ahead of
    // UTC.
    setenv("TZ", "QLN-3", 1);
    tzset();
  }
  ~TZoneEast3() {
    if (FHadOld)
      setenv("TZ", FOld.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string FOld;
  bool FHadOld = false;
};

TEST(DateScanTest, ReadingsGiveTheirDateTimes) {
  // A row fills the value its kind reads and leaves the other 0. In the system-time rows the words
  // from the lowest up are year, month, day of week and day: 0x001D000600020000 | 2020 is month 2,
  // day 29. An OLE fraction counts forward even below zero: -1.25 is day -1, 1899-12-29, plus a
  // quarter day, 06:00.
  struct TCase {
    TDateReadingKind Kind;
    uint32_t Value32;
    uint64_t Value64;
    const char* Expected;
  } cases[] = {
      {drUnix32, 0, 0, "1970-01-01"},
      {drUnix32, 86400, 0, "1970-01-02"},
      {drUnix32, 0xFFFFFFFF, 0, "2106-02-07 06:28:15"},
      {drWinFile64, 0, 116444736000000000ull, "1970-01-01"},
      {drWinFile64, 0, 133277477500000000ull, "2023-05-05 08:09:10"},
      {drWinFile64, 0, 0, "1601-01-01"},
      {drWinFile64, 0, 0x8000000000000000ull, "refused"},  // past the last moment, as in the inspector
      {drWinFile64, 0, 0x7FFFFFFFFFFFFFFFull, "refused"},  // past 9999
      {drWinSys64, 0, 0x001D000600020000ull | 2020, "2020-02-29"},
      {drWinSys64, 0, 0x001E000600020000ull | 2021, "refused"},  // 30 February
      {drWinSys64, 0, 0x0001000000010000ull, "refused"},         // year 0
      {drWinSys64, 0, 0xFFFF000000010000ull | 2020, "refused"},  // day 65535
      {drDos32, Dos(2024, 3, 15, 10, 20, 30), 0, "2024-03-15 10:20:30"},
      {drDos32, Dos(1980, 1, 1, 0, 0, 0), 0, "1980-01-01"},
      {drDos32, Dos(2024, 0, 15, 10, 20, 30), 0, "refused"},   // month 0
      {drDos32, Dos(2023, 2, 29, 0, 0, 0), 0, "refused"},      // no 29 February
      {drDos32, Dos(2024, 1, 1, 24, 0, 0), 0, "refused"},      // hour 24
      {drDos32, Dos(2024, 1, 1, 0, 60, 0), 0, "refused"},      // minute 60
      {drDos32, Dos(2024, 1, 1, 0, 0, 0) | 30, 0, "refused"},  // 60 seconds
      {drOle64, 0, Bits(45000.5), "2023-03-15 12:00:00"},
      {drOle64, 0, Bits(-1.25), "1899-12-29 06:00:00"},
      {drOle64, 0, Bits(0.0), "1899-12-30"},
      {drOle64, 0, Bits(-200000.0), "1899-12-30"},  // before 1601: the file-time step fails
      {drOle64, 0, Bits(2958466.0), "refused"},
      {drOle64, 0, Bits(-657435.0), "refused"},
      {drOle64, 0, 0x7FF8000000000000ull, "refused"},  // not a number
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TextOf(TDateReadings::Read(c.Kind, c.Value32, c.Value64, false)), c.Expected)
        << TDateReadings::Name(c.Kind) << " " << c.Value32 << " " << c.Value64;
}

TEST(DateScanTest, LocalTimeMovesOnlyTheFileTimeReadings) {
  // The zone needs a name: an unnamed temporary would put the old one back before the first
  // reading.
  TZoneEast3 zone;
  EXPECT_EQ(TextOf(TDateReadings::Read(drWinFile64, 0, 116444736000000000ull, true)), "1970-01-01 03:00:00");
  EXPECT_EQ(TextOf(TDateReadings::Read(drDos32, Dos(2024, 3, 15, 22, 0, 0), 0, true)), "2024-03-16 01:00:00");
  EXPECT_EQ(TextOf(TDateReadings::Read(drOle64, 0, Bits(45000.0), true)), "2023-03-15 03:00:00");
  // The last two kinds ignore the flag: a shift would turn the bare date into one with 03:00:00.
  EXPECT_EQ(TextOf(TDateReadings::Read(drUnix32, 0, 0, true)), "1970-01-01");
  EXPECT_EQ(TextOf(TDateReadings::Read(drWinSys64, 0, 0x001D000600020000ull | 2020, true)), "2020-02-29");
}

// In a zone with daylight saving each reading takes the offset of its own moment (references
// from Python's time.localtime in the same zone).
TEST(DateScanTest, LocalTimeTakesTheOffsetOfTheDateItself) {
  const TScopedTimeZone zone(CentralEuropeZone);
  // The two values around each clock change lie 10,000,000 ticks of 100 ns apart, one second. In
  // March the offset goes from one hour to two, so the text jumps from 01:59:59 to 03:00:00; in
  // October it falls back to 02:00:00.
  struct TCase {
    TDateReadingKind Kind;
    uint32_t Value32;
    uint64_t Value64;
    const char* Expected;
  } cases[] = {
      {drWinFile64, 0, 133338900300000000ull, "2023-07-15 12:20:30"},  // summer: two hours east
      {drWinFile64, 0, 133182516300000000ull, "2023-01-15 11:20:30"},  // winter: one hour
      {drWinFile64, 0, 133242659990000000ull, "2023-03-26 01:59:59"},  // the clocks go forward
      {drWinFile64, 0, 133242660000000000ull, "2023-03-26 03:00:00"},
      {drWinFile64, 0, 133430147990000000ull, "2023-10-29 02:59:59"},  // and back
      {drWinFile64, 0, 133430148000000000ull, "2023-10-29 02:00:00"},
      {drDos32, Dos(2023, 7, 15, 10, 20, 30), 0, "2023-07-15 12:20:30"},
      {drDos32, Dos(2023, 1, 15, 10, 20, 30), 0, "2023-01-15 11:20:30"},
      {drOle64, 0, Bits(45122.5), "2023-07-15 14:00:00"},
      {drOle64, 0, Bits(44941.5), "2023-01-15 13:00:00"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TextOf(TDateReadings::Read(c.Kind, c.Value32, c.Value64, true)), c.Expected)
        << TDateReadings::Name(c.Kind) << " " << c.Value32 << " " << c.Value64;
}

TEST(DateScanTest, HitsLieAfterTheToleranceYearsUpToTheDayAfter) {
  const int64_t search = *TDateReadings::Encode(2024, 6, 1);
  // The lower bound goes by whole years: 2024 less 3 is 2021, and a hit needs a later year, so
  // 2022-01-01 00:00:00 is the first moment in. The upper bound is the midnight after the search
  // date, itself included.
  const TDateScanner scanner(search, 3, false);
  struct TCase {
    std::optional<int64_t> Stamp;
    bool Hit;
  } cases[] = {
      {TDateReadings::Encode(2022, 1, 1), true},
      {TDateReadings::Encode(2021, 12, 31, 23, 59, 59), false},
      {TDateReadings::Encode(2024, 6, 2), true},
      {TDateReadings::Encode(2024, 6, 2, 0, 0, 1), false},
  };
  for (const TCase& c : cases) EXPECT_EQ(scanner.IsHit(*c.Stamp), c.Hit) << TDateReadings::Text(*c.Stamp);
  // With no tolerance even the start of the search year falls out, as 2024 is not later than 2024.
  EXPECT_FALSE(TDateScanner(search, 0, false).IsHit(*TDateReadings::Encode(2024, 1, 1)));
  EXPECT_TRUE(TDateScanner(search, 3000, false).IsHit(*TDateReadings::Encode(1, 1, 1)));
}

std::vector<TDateHit> ScanAll(const std::string& Data, int64_t Search, const TScanProgress& Progress = {}) {
  std::vector<TDateHit> hits;
  TDateScanner(Search, 3, false)
      .ScanAll(
          reinterpret_cast<const uint8_t*>(Data.data()), Data.size(),
          [&](const TDateHit& Hit) { hits.push_back(Hit); }, Progress);
  return hits;
}

TEST(DateScanTest, ScanFindsReadingsAtEveryOffsetInOrder) {
  const int64_t search = *TDateReadings::Encode(2024, 6, 1);
  EXPECT_TRUE(ScanAll(std::string(7, '\x60'), search).empty());  // shorter than eight bytes

  // Bytes of 0xFF give no reading inside the window: as UNIX seconds they fall in 2106, and as a
  // DOS date the month would be 15.
  std::string data(40, '\xFF');
  const uint64_t fileTime = 133277477500000000ull;  // 2023-05-05 08:09:10
  std::memcpy(&data[3], &fileTime, 8);
  const uint32_t unix = 1683244800;  // 2023-05-05
  std::memcpy(&data[20], &unix, 4);
  const std::vector<TDateHit> hits = ScanAll(data, search);
  std::vector<std::string> lines;
  for (const TDateHit& hit : hits)
    lines.push_back(TDateScanner::HitLine(hit, TDateReadings::Text(hit.Stamp)));
  EXPECT_EQ(lines, (std::vector<std::string>{"  0x0003: WIN FILE 64 = 2023-05-05 08:09:10",
                                             "  0x0014: UNIX 32 = 2023-05-05"}));
  // The last offset tried is the size less eight: a reading in the last eight bytes counts.
  std::string tail(16, '\xFF');
  std::memcpy(&tail[8], &fileTime, 8);
  // ASSERT stops the test here on an empty list, which the index below could not bear.
  ASSERT_EQ(ScanAll(tail, search).size(), 1u);
  EXPECT_EQ(ScanAll(tail, search)[0].Offset, 8);
}

TEST(DateScanTest, ProgressCanStopTheScan) {
  std::string data(3 * ScanProgressStep, '\xFF');
  const uint32_t unix = 1683244800;
  for (size_t at = 0; at + 4 <= data.size(); at += 1000) std::memcpy(&data[at], &unix, 4);
  const int64_t search = *TDateReadings::Encode(2024, 6, 1);
  const size_t all = ScanAll(data, search).size();
  // A false result stops the scan. This callback agrees at position 0 and refuses at the next
  // call, so the hits in between are kept.
  const std::vector<TDateHit> part = ScanAll(data, search, [](int64_t Pos) { return Pos == 0; });
  // Five hits tie the test to ScanProgressStep: the second call has to come after offset 4000 and
  // before 5000 is tried.
  EXPECT_EQ(part.size(), 5u);  // offsets 0, 1000, ... 4000
  EXPECT_GT(all, part.size());
}

TEST(DateScanTest, ResultsCoverTheirHitsByBinarySearch) {
  TDTAResults results;
  EXPECT_FALSE(results.Covers(0));
  // Appended in ascending order of offset, which the binary search needs. The end of a hit is
  // excluded: offset 4 with 8 bytes covers 4 to 11.
  results.Append(4, 8);
  results.Append(20, 4);
  results.Append(30, 8);
  for (int pos : {4, 11, 20, 23, 30, 37}) EXPECT_TRUE(results.Covers(pos)) << pos;
  for (int pos : {3, 12, 19, 24, 29, 38}) EXPECT_FALSE(results.Covers(pos)) << pos;
  // Overlapping hits: the search follows the offsets, so position 10 (covered only by the
  // first hit, which the later ones overlap) is missed.
  TDTAResults overlapping;
  overlapping.Append(4, 8);
  overlapping.Append(5, 4);
  overlapping.Append(6, 4);
  EXPECT_TRUE(overlapping.Covers(4));
  EXPECT_FALSE(overlapping.Covers(10));
  // Hits past 4 GiB keep their offsets.
  const int64_t far = (int64_t(5) << 30) + 1;
  results.Append(far, 8);
  EXPECT_TRUE(results.Covers(far + 7));
  EXPECT_FALSE(results.Covers(far + 8));
  // Cut to 32 bits, far would become 2^30 + 1, the very position asked for here.
  EXPECT_FALSE(results.Covers(far - (int64_t(1) << 32)));
  EXPECT_EQ(results.Hits().back().Offset, far);
}

}  // namespace
