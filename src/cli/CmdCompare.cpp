// quillon-cli compare: the bytes that differ between two files at the same position, as
// the editor's comparison colours them, listed like "cmp -l" in hexadecimal; with --align,
// the ranges that were changed, inserted or deleted, one line per hunk of the aligned
// comparison. Both files are read in blocks, so files of any size take little memory.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "cli/TInputFile.h"
#include "cli/TInputFileSource.h"
#include "cli/TOutputBuffer.h"
#include "document/engine/CompareBytes.h"
#include "document/engine/TAlignedCompare.h"

// Compares two files either position by position or as aligned ranges, and reports the outcome as
// an exit code. Compare walks both files in step, block by block, while CompareAligned lets
// TAlignedCompare do the search and prints the hunks it hands to a callback. Both build their
// lines directly in space obtained from TOutputBuffer with Reserve, then Commit the length used,
// and flush before returning. CmdCompare checks the usage first, outside its try block, and turns
// exceptions from the comparison itself into exit code 2.
const char* const CompareHelp =
    "usage: quillon-cli compare A B\n"
    "       quillon-cli compare --align [--equal] A B\n"
    "\n"
    "Prints one line \"0xPOSITION: XX YY\" for every position where the byte of A (XX)\n"
    "differs from the byte of B (YY), POSITION in at least eight upper-case hexadecimal\n"
    "digits, then the line \"N differing bytes\". Only the positions both files have are\n"
    "compared; when their sizes differ, a message on standard error says so and the files\n"
    "count as different.\n"
    "\n"
    "With --align the comparison finds inserted and deleted bytes: it prints one line\n"
    "\"0xPOS+N 0xPOS+M KIND\" per range where the files differ, A's range (N bytes from POS)\n"
    "first, then the range of B it became, KIND being changed, inserted (N is 0) or deleted\n"
    "(M is 0); positions in at least eight upper-case hexadecimal digits, lengths in decimal.\n"
    "A few equal bytes between two differences are part of one range. --equal also prints\n"
    "the ranges that are the same in both, with KIND equal.\n"
    "Exit code 0 when the files are equal, 1 when they differ, 2 for a usage error or a\n"
    "failure (as cmp does).\n";

namespace {

// Each comparison by position allocates two buffers of this size, 2 MiB together, however large
// the files are.
constexpr size_t BlockSize = size_t(1) << 20;

// "0x" and at least eight upper-case hexadecimal digits.
char* WriteOffset(char* P, int64_t Value) {
  static const char hex[] = "0123456789ABCDEF";
  // Sixteen digits hold any 64-bit value.
  char digits[16];
  int n = 0;
  // Digits come out lowest first, at least eight of them: 0x1A3 yields 3, A, 1 and five zeros,
  // which the loop below reverses into 0x000001A3. The unsigned type makes the shift bring in
  // zeros, so the loop ends.
  for (auto value = static_cast<uint64_t>(Value); n < 8 || value != 0; value >>= 4)
    digits[n++] = hex[value & 15];
  *P++ = '0';
  *P++ = 'x';
  while (n > 0) *P++ = digits[--n];
  // Points just past the last digit, with no terminating zero written, so that callers can go on
  // appending.
  return P;
}

void PrintDifference(TOutputBuffer& Out, int64_t Position, uint8_t A, uint8_t B) {
  static const char hex[] = "0123456789ABCDEF";
  // Covers the longest line: 18 characters for a 16-digit offset, then ": XX YY" and the line
  // break, 26 in all.
  char* p = Out.Reserve(32);
  char* start = p;
  p = WriteOffset(p, Position);
  *p++ = ':';
  *p++ = ' ';
  *p++ = hex[A >> 4];
  *p++ = hex[A & 15];
  *p++ = ' ';
  *p++ = hex[B >> 4];
  *p++ = hex[B & 15];
  *p++ = '\n';
  // Only the length really written is committed, 18 bytes for an eight-digit position.
  Out.Commit(static_cast<size_t>(p - start));
}

int Compare(const std::string& PathA, const std::string& PathB) {
  const TInputFile a(PathA), b(PathB);
  // Positions beyond the shorter file are never read or counted; the size difference is dealt with
  // after the loop.
  const int64_t common = std::min(a.Size(), b.Size());
  std::vector<uint8_t> bufferA(BlockSize), bufferB(BlockSize);
  TOutputBuffer out;
  int64_t count = 0;
  for (int64_t at = 0; at < common;) {
    const auto piece = static_cast<size_t>(std::min<int64_t>(common - at, BlockSize));
    a.ReadExactly(bufferA.data(), piece, at);
    b.ReadExactly(bufferB.data(), piece, at);
    // The index passed to the callback is relative to the block, so the block's position is added
    // for printing: index 5 in the second block is 0x00100005.
    ForEachDifference(bufferA.data(), bufferB.data(), static_cast<int64_t>(piece), [&](int64_t i) {
      PrintDifference(out, at + i, bufferA[static_cast<size_t>(i)], bufferB[static_cast<size_t>(i)]);
      ++count;
    });
    at += static_cast<int64_t>(piece);
  }
  out.Append(std::to_string(count) + " differing bytes\n");
  // Flushed ahead of the size message, so that the listing and its count come first when both
  // streams go to one place.
  out.Flush();
  if (a.Size() != b.Size()) {
    const bool aShorter = a.Size() < b.Size();
    ReportFailure("compare", (aShorter ? PathA : PathB) + " is shorter (" + std::to_string(common) +
                                 " bytes); only its bytes were compared");
  }
  // A file that is a mere prefix of the other has a count of 0 and still gives 1.
  return count > 0 || a.Size() != b.Size() ? 1 : 0;
}

void PrintHunk(TOutputBuffer& Out, const TAlignHunk& Hunk) {
  // Indexed by the numeric value of TAlignKind, so the order of these names must follow the
  // enumeration.
  static const char* const kinds[] = {"equal", "changed", "inserted", "deleted"};
  // The longest line takes 87 characters: two offsets of 18, a first length of up to 21 with its
  // sign and blank, and 30 for the second length, "inserted" and the line break.
  char* p = Out.Reserve(96);
  char* start = p;
  p = WriteOffset(p, Hunk.PosA);
  // snprintf returns the length without its terminating zero, so p lands on that zero and the next
  // offset overwrites it. The one after the last call lies outside the committed length.
  p += std::snprintf(p, 24, "+%lld ", static_cast<long long>(Hunk.LengthA));
  p = WriteOffset(p, Hunk.PosB);
  p += std::snprintf(p, 40, "+%lld %s\n", static_cast<long long>(Hunk.LengthB),
                     kinds[static_cast<int>(Hunk.Kind)]);
  Out.Commit(static_cast<size_t>(p - start));
}

int CompareAligned(const std::string& PathA, const std::string& PathB, bool PrintEqual) {
  const TInputFile a(PathA), b(PathB);
  const TInputFileSource sourceA(a), sourceB(b);
  TOutputBuffer out;
  bool differ = false;
  TAlignedCompare(sourceA, sourceB)
      .Run(
          [&](const TAlignHunk& Hunk) {
            // Updated for each hunk, whether it is printed or not, so --equal changes the listing
            // but not the exit code.
            differ = differ || Hunk.Kind != TAlignKind::Equal;
            if (PrintEqual || Hunk.Kind != TAlignKind::Equal) PrintHunk(out, Hunk);
          },
          {});
  out.Flush();
  return differ ? 1 : 0;
}

}  // namespace

int CmdCompare(const TCliArgList& Args) {
  const TCliArgs opts(Args, {}, {"--align", "--equal"});
  // Thrown before the try block below, so usage errors reach the caller as ECliUsage and are not
  // reported here as failures.
  if (opts.Positional().size() != 2)
    throw ECliUsage(opts.Positional().size() < 2 ? "missing A or B" : "more than two files given");
  if (opts.Flag("--equal") && !opts.Flag("--align")) throw ECliUsage("--equal needs --align");
  // Exit code 1 means "different" here, so failures take 2.
  try {
    const std::string& a = opts.Positional()[0];
    const std::string& b = opts.Positional()[1];
    return opts.Flag("--align") ? CompareAligned(a, b, opts.Flag("--equal")) : Compare(a, b);
  } catch (const std::bad_alloc&) {
    // This handler has to stand before the one for std::exception, the base class of
    // std::bad_alloc, which would otherwise take the exception and print its what() text.
    ReportFailure("compare", "not enough memory");
  } catch (const std::exception& e) {
    ReportFailure("compare", e.what());
  }
  // Reached only after one of the handlers has reported a failure.
  return 2;
}
