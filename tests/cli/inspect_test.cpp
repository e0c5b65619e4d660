// End-to-end tests of "quillon-cli inspect" on files the tests make.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cli/CliRunner.h"
#include "document/TScopedTimeZone.h"

namespace {

using clitest::TRunResult;

// The "caption: value" lines as a map, and their captions in order.
struct TRows {
  // By caption; if a caption came twice, the later value would stay here while Order would list
  // both.
  std::map<std::string, std::string> Value;
  std::vector<std::string> Order;
};

// Splits the output at newlines and each line at its first ": ", so a value may contain colons
// itself, as a time does.
TRows ParseRows(const std::string& Out) {
  TRows rows;
  size_t start = 0;
  while (start < Out.size()) {
    const size_t end = Out.find('\n', start);
    // On a last line without a newline end is npos, and the length is then large enough to take
    // the rest.
    const std::string line = Out.substr(start, end - start);
    const size_t colon = line.find(": ");
    // A row without a value has no ": " in it. Its last character, the colon, is dropped: "MD5:"
    // gives the caption "MD5" and an empty value.
    const std::string caption = line.substr(0, colon == std::string::npos ? line.size() - 1 : colon);
    rows.Value[caption] = colon == std::string::npos ? "" : line.substr(colon + 2);
    rows.Order.push_back(caption);
    start = end == std::string::npos ? Out.size() : end + 1;
  }
  return rows;
}

class InspectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 2020-01-01 00:00:00 UTC as a file time at 0, then "ret" and a UNIX time of 0 at 8.
    const uint64_t fileTime = 132223104000000000u;
    std::string bytes;
    // Lowest byte first, the order in which the inspector reads numbers without --swap.
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>(fileTime >> (8 * i));
    // The length keeps the four zeros. C3, the x86 return instruction, is at offset 8 and the
    // zeros are at 9 to 12, so the file has 13 bytes.
    bytes += std::string("\xC3\0\0\0\0", 5);
    FDir.Write("sample.bin", bytes);
    // The customary check input for CRC-32, whose result is CBF43926.
    FDir.Write("check.txt", "123456789");
    FDir.Write("empty.bin", "");
  }

  // Runs the command on a file of the fixture and expects success with an empty error stream. The
  // callers look values up with at(), which throws on a missing caption and so fails the test
  // instead of giving an empty value.
  TRows Inspect(const std::string& Name, std::vector<std::string> More) {
    std::vector<std::string> args = {"inspect", FDir.PathOf(Name)};
    args.insert(args.end(), More.begin(), More.end());
    const TRunResult result = clitest::RunCli(args);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    return ParseRows(result.Out);
  }

  clitest::TTempDir FDir{"quillon-inspect-test"};
};

}  // namespace

TEST_F(InspectTest, PrintsEveryRowInTheInspectorsOrder) {
  const TRows rows = Inspect("check.txt", {"--at", "1", "--select", "3"});
  // The complete list: a row added, dropped or moved in the inspector's output has to be changed
  // here too.
  const std::vector<std::string> order = {"Start offset",  "Start offset hex", "Start offset binary",
                                          "Position",      "Position hex",     "Position binary",
                                          "Selection",     "Selection CRC 32", "Selection MD5",
                                          "8-bit",         "8-bit signed",     "8-bit hex",
                                          "8-bit binary",  "16-bit",           "16-bit signed",
                                          "16-bit hex",    "16-bit binary",    "32-bit",
                                          "32-bit signed", "32-bit hex",       "32-bit binary",
                                          "64-bit",        "64-bit signed",    "64-bit hex",
                                          "64-bit binary", "Single",           "Double",
                                          "WIN SYS 64",    "WIN FILE 64",      "UNIX 32",
                                          "DOS 32",        "OLE 64",           "GUID",
                                          "ASM",           "CRC 32",           "MD5",
                                          "Data size"};
  EXPECT_EQ(rows.Order, order);
  // Position 1 is the digit "2", byte 32, so 16 bits read low byte first are 3332. Eight bytes are
  // left from there: just enough for the 64-bit rows, while the GUID takes its other eight as
  // zeros. CRC 32 and MD5 cover the whole file, wherever --at points.
  const std::map<std::string, std::string> expected = {
      {"Position", "1"},
      {"Selection", "3"},
      // "234"
      {"Selection CRC 32", "0D717969"},
      {"8-bit", "50"},
      {"8-bit hex", "32"},
      {"16-bit hex", "3332"},
      {"64-bit hex", "3938373635343332"},
      {"GUID", "{35343332-3736-3938-0000-000000000000}"},
      {"ASM", "xor dh, [ebx]"},
      {"CRC 32", "CBF43926"},
      {"MD5", "25F9E794323B453885F5181F1B624D0B"},
      {"Data size", "9 B"},
  };
  for (const auto& [caption, value] : expected) EXPECT_EQ(rows.Value.at(caption), value) << caption;
}

TEST_F(InspectTest, OptionsSwapShiftAndCountFromTheStartOffset) {
  EXPECT_EQ(Inspect("sample.bin", {"--at", "0"}).Value.at("WIN FILE 64"), "2020-01-01");
  EXPECT_EQ(Inspect("sample.bin", {"--at", "8"}).Value.at("ASM"), "ret");
  EXPECT_EQ(Inspect("sample.bin", {"--at", "9"}).Value.at("UNIX 32"), "1970-01-01");
  // Offset 12 is the last byte, so a 16-bit value lacks its second byte and still reads as 0.
  EXPECT_EQ(Inspect("sample.bin", {"--at", "0x0C"}).Value.at("16-bit"), "0");
  const TRows swapped = Inspect("check.txt", {"--at", "0", "--swap"});
  // --swap reads the bytes 31 32 33 34 with the highest first; the 8-bit value has no order to
  // change.
  EXPECT_EQ(swapped.Value.at("32-bit hex"), "31323334");
  EXPECT_EQ(swapped.Value.at("8-bit hex"), "31");
  const TRows counted = Inspect("check.txt", {"--at", "2", "--start-offset", "5"});
  // Positions count from the start offset: 2 - 5 is -3, and its hexadecimal form is the 64-bit
  // two's complement.
  EXPECT_EQ(counted.Value.at("Position"), "-3");
  EXPECT_EQ(counted.Value.at("Position hex"), "FFFFFFFFFFFFFFFD");
  EXPECT_EQ(counted.Value.at("Start offset binary"), "00000101");
  // Without --select the selection digests stay empty, as in a fresh inspector.
  EXPECT_EQ(counted.Value.at("Selection CRC 32"), "");

  setenv("TZ", "XYZ-3", 1);  // three hours east of UTC
  // The same file time as in the first check. At midnight UTC only the date is printed; three
  // hours east the time is no longer midnight and appears.
  EXPECT_EQ(Inspect("sample.bin", {"--at", "0", "--local"}).Value.at("WIN FILE 64"), "2020-01-01 03:00:00");
  // The variable belongs to the whole test process, so it is removed before other tests run.
  unsetenv("TZ");
}

// --local in a zone with daylight saving: every local reading takes the offset of its own
// date, two hours east in a central European summer and one in winter (Python's
// time.localtime gives the same).
TEST_F(InspectTest, LocalReadingsTakeTheOffsetOfTheirOwnDate) {
  // The lowest Bytes bytes of Value, low byte first, as they lie in the file.
  const auto le = [](uint64_t Value, int Bytes) {
    std::string b;
    for (int i = 0; i < Bytes; ++i) b += static_cast<char>(Value >> (8 * i));
    return b;
  };
  // Packs a DOS date into the upper 16 bits and the time into the lower 16. The year counts from
  // 1980 and seconds are stored in twos, so s2 = 15 means 30 seconds. For 2023-07-15 10:20:30 the
  // halves are 56EF and 528F.
  const auto dos = [](uint32_t Y, uint32_t M, uint32_t D, uint32_t h, uint32_t m, uint32_t s2) {
    return uint64_t{((Y - 1980) << 9 | M << 5 | D) << 16 | (h << 11 | m << 5 | s2)};
  };
  const struct {
    const char* Row;
    std::string Bytes;
    // In UTC the file times and DOS times are 10:20:30, and the OLE values with their half day are
    // noon. July therefore adds two hours and January one.
    const char* Local;
  } cases[] = {
      {"WIN FILE 64", le(133338900300000000u, 8), "2023-07-15 12:20:30"},
      {"WIN FILE 64", le(133182516300000000u, 8), "2023-01-15 11:20:30"},
      {"DOS 32", le(dos(2023, 7, 15, 10, 20, 15), 4) + std::string(4, '\0'), "2023-07-15 12:20:30"},
      {"DOS 32", le(dos(2023, 1, 15, 10, 20, 15), 4) + std::string(4, '\0'), "2023-01-15 11:20:30"},
      {"OLE 64", le(0x40E6085000000000u, 8), "2023-07-15 14:00:00"},  // 45122.5
      {"OLE 64", le(0x40E5F1B000000000u, 8), "2023-01-15 13:00:00"},  // 44941.5
  };
  // Set before the loop, since every run below has to see this zone.
  const TScopedTimeZone zone(CentralEuropeZone);
  for (const auto& c : cases) {
    FDir.Write("date.bin", c.Bytes);
    EXPECT_EQ(Inspect("date.bin", {"--at", "0", "--local"}).Value.at(c.Row), c.Local) << c.Row;
  }
}

// Offset 0 is accepted although there is no byte there. The digests stay empty as well, rather
// than showing the digest of no data.
TEST_F(InspectTest, AnEmptyFileGivesOnlyItsSize) {
  const TRows rows = Inspect("empty.bin", {"--at", "0"});
  EXPECT_EQ(rows.Value.at("Data size"), "0 B");
  EXPECT_EQ(rows.Value.at("8-bit"), "");
  EXPECT_EQ(rows.Value.at("MD5"), "");
}

// A bad command line gives 2, while an offset beyond the nine bytes of check.txt or a missing file
// gives 1. The start offset 0x80000000 is one more than the largest signed 32-bit number.
TEST_F(InspectTest, UsageErrorsAndFailures) {
  const struct {
    std::vector<std::string> Args;
    int ExitCode;
    // Null where only the exit code and the prefix of the message are checked.
    const char* Message;
  } cases[] = {
      {{"inspect"}, 2, "quillon-cli inspect: missing FILE\n"},
      {{"inspect", "check.txt"}, 2, "quillon-cli inspect: missing --at N\n"},
      {{"inspect", "check.txt", "--at", "-1"}, 2, nullptr},
      {{"inspect", "check.txt", "--at", "1", "--start-offset", "0x80000000"}, 2, nullptr},
      {{"inspect", "check.txt", "--at", "10"}, 1, nullptr},
      {{"inspect", "missing.bin", "--at", "0"}, 1, nullptr},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.Args;
    // The table holds bare file names, which get their directory here; the first case has no file
    // argument.
    if (args.size() > 1) args[1] = FDir.PathOf(args[1]);
    const TRunResult result = clitest::RunCli(args);
    EXPECT_EQ(result.ExitCode, c.ExitCode) << result.Err;
    EXPECT_EQ(result.Out, "");
    // rfind with position 0 can only match at the very start, so this checks that the message
    // begins with the command's name.
    EXPECT_EQ(result.Err.rfind("quillon-cli inspect: ", 0), 0u) << result.Err;
    if (c.Message) {
      // Only the first line is compared, so other text may follow it. Without a newline npos + 1
      // is 0, the piece is empty and the check fails.
      EXPECT_EQ(result.Err.substr(0, result.Err.find('\n') + 1), c.Message);
    }
  }
  // Help that was asked for is no error: it goes to the output with exit code 0, and needs neither
  // FILE nor --at.
  const TRunResult help = clitest::RunCli({"inspect", "--help"});
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_NE(help.Out.find("WIN FILE 64"), std::string::npos);
}
