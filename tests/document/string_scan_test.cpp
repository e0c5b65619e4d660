// The string scan: runs, their limits, both passes, pieces and cancelling.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/engine/TStringScanner.h"

namespace {

using TFound = std::vector<std::pair<int64_t, std::string>>;

// One row of the table-driven tests: Data is scanned with Options, as two-byte units when Wide is
// set, and Expected lists the runs in order, each with its byte offset in Data.
struct TCase {
  const char* Name;
  std::string Data;
  TStringScanOptions Options;
  bool Wide;
  TFound Expected;
};

// Feeds Data in pieces of PieceSize bytes (everything at once for 0).
TFound Scan(const TCase& Case, size_t PieceSize) {
  TFound found;
  // The callback copies each view into a std::string of its own, so the results do not depend on
  // how long the scanner's text lives. The vector is declared first because the lambda refers to
  // it.
  TStringScanner scanner(Case.Options, Case.Wide,
                         [&](int64_t Offset, std::string_view Text) { found.emplace_back(Offset, Text); });
  const auto* data = reinterpret_cast<const uint8_t*>(Case.Data.data());
  // Empty data with PieceSize 0 gives a step of 0. The loop still ends, because 0 < 0 fails before
  // its first turn, and only Finish is called.
  const size_t step = PieceSize == 0 ? Case.Data.size() : PieceSize;
  for (size_t at = 0; at < Case.Data.size(); at += step)
    scanner.Feed(data + at, std::min(step, Case.Data.size() - at));
  // A run that reaches the end of the data has no byte after it to close it, as in "\x01xxHELLO",
  // so the scanner must be told that nothing more comes.
  scanner.Finish();
  return found;
}

// The count is passed because building a string from a bare literal would stop at its first zero
// byte: "AB\0CDEF\0" needs all 8 bytes, not 2.
std::string Bytes(const char* Text, size_t Count) {
  return std::string(Text, Count);
}

// The values are the shortest run reported, the longest run reported, and whether other printable
// characters count besides the usual ones.
const TStringScanOptions Min3{3, 1024, false};
const TStringScanOptions Min1{1, 1024, false};
const TStringScanOptions Min1All{1, 1024, true};

TEST(StringScanTest, RunsAreReportedWithinTheirLimits) {
  const std::string letters1025(1025, 'x');
  const std::string letters1024(1024, 'y');
  // Runs outside the limits are dropped whole, not cut: with a minimum of 3, "AB" at 0 vanishes
  // and "CDEF" is reported at 3. Offsets stay in bytes for wide data too. In the high byte case
  // the unit at 4 is 0x0143, which ends "AB" as too short, and "DEFG" starts at 6.
  const TCase cases[] = {
      {"ends at a zero byte", Bytes("AB\0CDEF\0", 8), Min3, false, {{3, "CDEF"}}},
      {"too long", letters1025 + '\0', {1, 1024, false}, false, {}},
      {"longest allowed", letters1024 + '\0', {1, 1024, false}, false, {{0, letters1024}}},
      {"too long at the end", letters1025, {1, 1024, false}, false, {}},
      // Printable text is 0x20 to 0x7E: control characters never count, not even when
      // non-alphanumeric characters are allowed.
      {"0x14 never counts", "ab\x14\x14\x14", Min1All, false, {{0, "ab"}}},
      {"0x1F never counts", "\x1F" "ab\x1F", Min1All, false, {{1, "ab"}}},
      {"0x20 and 0x7E allowed", "\x20~\x20~", Min1All, false, {{0, " ~ ~"}}},
      {"0x14 not alphanumeric", "\x14\x14\x14", Min1, false, {}},
      {"hyphen splits", "a-b", Min1, false, {{0, "a"}, {2, "b"}}},
      {"hyphen splits into short runs", "a-b", TStringScanOptions{}, false, {}},
      {"hyphen allowed", "a-b", Min1All, false, {{0, "a-b"}}},
      {"colon and space count", "12: ab", Min1, false, {{0, "12: ab"}}},
      {"below 0x20 never counts",
       "ab\x13"
       "cd",
       Min1All,
       false,
       {{0, "ab"}, {3, "cd"}}},
      {"127 never counts",
       "ab\x7F"
       "cd",
       Min1All,
       false,
       {{0, "ab"}, {3, "cd"}}},
      {"open run at the end", "\x01xxHELLO", Min3, false, {{1, "xxHELLO"}}},
      {"empty data", "", Min1, false, {}},
      {"wide run", Bytes("A\0B\0C\0\0\0", 8), Min3, true, {{0, "ABC"}}},
      {"wide units at even offsets only", Bytes("\0A\0B\0C\0D", 8), Min1, true, {}},
      {"wide high byte ends a run",
       Bytes("A\0B\0C\x01"
             "D\0E\0F\0G\0",
             14),
       Min3,
       true,
       {{6, "DEFG"}}},
      {"wide odd leftover ignored", Bytes("A\0B\0C\0D", 7), Min3, true, {{0, "ABC"}}},
      {"wide open run at the end", Bytes("\1\1x\0y\0z\0", 8), Min3, true, {{2, "xyz"}}},
  };
  // Piece size 0 feeds everything at once. The others must give the same runs, and the odd sizes
  // also cut two-byte units in half, so the scanner has to carry a half unit from one Feed to the
  // next.
  for (const TCase& c : cases)
    for (size_t piece : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(7)})
      EXPECT_EQ(Scan(c, piece), c.Expected) << c.Name << ", pieces of " << piece;
}

TEST(StringScanTest, WideRunsCountUnitsAgainstTheLimits) {
  // Each unit takes two bytes, so 1025 units are 2050 bytes and dropping the first two bytes
  // leaves 1024 units. If the limit counted bytes, that second string of 2048 bytes would be
  // refused as well.
  std::string units;
  for (int i = 0; i < 1025; ++i) units += std::string("w\0", 2);
  TCase tooLong{"1025 units", units, {1, 1024, false}, true, {}};
  EXPECT_TRUE(Scan(tooLong, 0).empty());
  TCase exact{"1024 units", units.substr(2), {1, 1024, false}, true, {{0, std::string(1024, 'w')}}};
  EXPECT_EQ(Scan(exact, 5), exact.Expected);
}

TEST(StringScanTest, LinesShowTheOffsetInAtLeastFourHexDigits) {
  // Four digits are a minimum, not a width: 3 is padded to 0003, while longer offsets keep all
  // their digits, including one that does not fit in 32 bits.
  EXPECT_EQ(StringScanLine(3, "CDEF"), "  0x0003: CDEF");
  EXPECT_EQ(StringScanLine(0xABCDE, "x"), "  0xABCDE: x");
  EXPECT_EQ(StringScanLine(0x123456789, ""), "  0x123456789: ");
}

TEST(StringScanTest, ProgressComesEveryStepAndCanStopTheScan) {
  std::string data(3 * ScanProgressStep + 10, 'a');
  // Zero bytes 1000 apart leave runs of 999 letters, below the 1024 limit. Without them the data
  // would be one run far too long to be reported.
  for (int64_t at = 100; at < int64_t(data.size()); at += 1000) data[static_cast<size_t>(at)] = '\0';
  const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
  std::vector<int64_t> calls;
  TFound found;
  auto onFound = [&](int64_t Offset, std::string_view Text) { found.emplace_back(Offset, Text); };
  EXPECT_TRUE(TStringScanner::ScanAll(Min1, false, bytes, data.size(), onFound, [&](int64_t Pos) {
    calls.push_back(Pos);
    return true;
  }));
  // The first call comes at 0, before any step is complete, and the 10 bytes after the third step
  // get no call of their own.
  EXPECT_EQ(calls, (std::vector<int64_t>{0, ScanProgressStep, 2 * ScanProgressStep, 3 * ScanProgressStep}));
  // The last zero byte is at 100 + 12 * 1000 = 12100, so the open run starts one later. This
  // number follows from the data size and has to change if ScanProgressStep does.
  EXPECT_EQ(found.back().first, 12101);  // the run open at the end is there
  const size_t all = found.size();

  // onFound appends to the same vector, so the runs of the full scan must go before the shorter
  // scan is counted against them.
  found.clear();
  EXPECT_FALSE(TStringScanner::ScanAll(Min1, false, bytes, data.size(), onFound,
                                       [](int64_t Pos) { return Pos < ScanProgressStep; }));
  // Only runs ended inside the first step.
  ASSERT_FALSE(found.empty());
  EXPECT_LT(found.size(), all);
  EXPECT_LT(found.back().first, ScanProgressStep);
}

}  // namespace
