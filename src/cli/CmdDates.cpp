// quillon-cli dates: the editor's date-time search over a file: the eight bytes at every
// offset read as the five date-time formats, the readings near a date listed. The file is
// read in blocks, so files of any size take little memory.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/ScanHeadings.h"
#include "cli/TInputFile.h"
#include "cli/TOutputBuffer.h"
#include "document/engine/TDateReadings.h"
#include "document/engine/TDateScanner.h"

// Turns the arguments into a search date, a span of years and a scanner, then moves a buffer over
// the file and prints what the scanner reports. The options are checked before the file is opened,
// so a malformed date is refused whatever FILE is. The heading goes out first, and the scanner's
// callback appends its lines to the same output buffer. An empty file or one without hits still
// gives the heading and exit code 0.
const char* const DatesHelp =
    "usage: quillon-cli dates FILE [--date YYYY-MM-DD] [--tolerance N] [--local]\n"
    "\n"
    "Prints the editor's date-time analysis of FILE: the line \"Date-time analysis results\n"
    "(DATE,N)\" (\"日期时间分析结果(DATE,N)\" where the window speaks Chinese), then\n"
    "for every offset whose eight bytes (read little-endian) give a date-time later than the\n"
    "first of January N-1 years before DATE's year and not later than the day after DATE,\n"
    "one line \"  0xOFFSET: FORMAT = DATE-TIME\", the formats tried in this order:\n"
    "  WIN SYS 64    the date half of a Windows system-time record (year, month, day of\n"
    "                week, day words)\n"
    "  WIN FILE 64   a Windows file time (100 ns ticks since 1601)\n"
    "  UNIX 32       the first four bytes as Unix seconds\n"
    "  DOS 32        the first four bytes as a DOS time (low word) and date (high word)\n"
    "  OLE 64        the eight bytes as an OLE automation date (a double)\n"
    "The 32-bit readings cover four bytes, the others eight. Date-times are printed as\n"
    "YYYY-MM-DD hh:mm:ss (the date alone at midnight).\n"
    "\n"
    "  --date YYYY-MM-DD  the search date (default today)\n"
    "  --tolerance N      years back, 0 to 255 (default 3)\n"
    "  --local            file-time, DOS and OLE readings in local time instead of UTC\n";

namespace {

constexpr size_t BlockSize = size_t(1) << 20;

// tm_year counts from 1900 and tm_mon from 0, hence the two additions. The dereference relies on
// Encode accepting the clock's own date.
int64_t Today() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return *TDateReadings::Encode(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int64_t SearchDateOf(const TCliArgs& Opts) {
  const std::optional<std::string> text = Opts.Value("--date");
  if (!text) return Today();
  int year = 0, month = 0, day = 0;
  char end = 0;
  std::optional<int64_t> date;
  // The trailing %c catches text after the day: 2024-03-05x converts four fields instead of three.
  // The length test turns away short forms such as 2024-3-5, which sscanf alone would accept.
  if (std::sscanf(text->c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) == 3 && text->size() == 10)
    date = TDateReadings::Encode(year, month, day);
  // Text of the wrong shape and a date for which Encode gives no value both leave date empty, so
  // they share this message.
  if (!date) throw ECliUsage("--date: not a date of the form YYYY-MM-DD: " + *text);
  return *date;
}

}  // namespace

int CmdDates(const TCliArgList& Args) {
  const TCliArgs opts(Args, {"--date", "--tolerance"}, {"--local"});
  if (opts.Positional().size() != 1)
    throw ECliUsage(opts.Positional().empty() ? "missing FILE" : "more than one FILE given");
  const int64_t searchDate = SearchDateOf(opts);
  // The limits 0 to 255 apply before the cast, so the value fits an int.
  const auto tolerance = static_cast<int>(opts.Number("--tolerance", 0, 255).value_or(3));
  const TDateScanner scanner(searchDate, tolerance, opts.Flag("--local"));

  const TInputFile file(opts.Positional()[0]);
  TOutputBuffer out;
  out.Append(ScanHeadings().DatesOpen + TDateReadings::Text(searchDate) + "," + std::to_string(tolerance) +
             ")\n");
  const auto onHit = [&out](const TDateHit& Hit) {
    out.Append(TDateScanner::HitLine(Hit, TDateReadings::Text(Hit.Stamp)));
    out.Append("\n");
  };
  // Each block starts with the last seven bytes of the one before, so the eight bytes at
  // every offset are read whole exactly once.
  std::vector<uint8_t> buffer(7 + BlockSize);
  size_t carried = 0;
  for (int64_t at = 0; at < file.Size();) {
    const auto piece = static_cast<size_t>(std::min<int64_t>(file.Size() - at, BlockSize));
    file.ReadExactly(buffer.data() + carried, piece, at);
    const size_t filled = carried + piece;
    // The buffer begins carried bytes before at, so the scanner is given that earlier position.
    // With a full first block, the last whole eight bytes start at 1048568; the second call gets
    // 1048576 - 7 = 1048569 and goes on with the next offset.
    scanner.Scan(buffer.data(), filled, at - static_cast<int64_t>(carried), onHit);
    // A file of fewer than seven bytes has less than that to carry.
    carried = std::min<size_t>(7, filled);
    std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(filled - carried),
              buffer.begin() + static_cast<std::ptrdiff_t>(filled), buffer.begin());
    at += static_cast<int64_t>(piece);
  }
  out.Flush();
  return 0;
}
