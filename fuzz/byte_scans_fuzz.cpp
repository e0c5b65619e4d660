// The scans and inspector readings that run over a document's bytes: the date-time scan and
// the date readings, the inspector's number texts, the string scan and the byte comparison.
// Fed in pieces or whole, a scan finds the same things; every hit is what the reading of
// its bytes says; the comparison agrees with a byte-by-byte walk.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzInput.h"
#include "document/engine/CompareBytes.h"
#include "document/engine/InspectorDates.h"
#include "document/engine/InspectorNumbers.h"
#include "document/engine/TDateReadings.h"
#include "document/engine/TDateScanner.h"
#include "document/engine/TStringScanner.h"

namespace {

using fuzz::Check;

// Builds the value from its lowest byte up, so the result is the same on any host byte order: 34
// 12 00 00 reads as 0x1234. The caller must have sizeof(T) bytes readable at P.
template <typename T>
T Little(const uint8_t* P) {
  T v = 0;
  // The byte is widened to T before the shift; as a plain int it could not be shifted by the 56
  // bits that the last byte of a 64-bit value needs.
  for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(static_cast<T>(P[i]) << (8 * i));
  return v;
}

void CheckDateScan(fuzz::TFuzzInput& In, const std::vector<uint8_t>& Bytes) {
  const bool local = In.Flag();
  // Widened before multiplying, as the product reaches about 1.7e15 and would wrap in 32 bits.
  const int64_t searchDate = static_cast<int64_t>(In.U32()) * 1000 * 400;
  const TDateScanner scanner(searchDate, In.Range(0, 300), local);
  std::vector<std::pair<int64_t, int>> whole, parts;
  const bool done = scanner.ScanAll(
      Bytes.data(), Bytes.size(),
      [&](const TDateHit& Hit) {
        // Eight bytes must remain after the offset whatever the kind, because both widths are read
        // from p below. This has to come before those reads.
        Check(Hit.Offset >= 0 && static_cast<size_t>(Hit.Offset) + 8 <= Bytes.size());
        Check(scanner.IsHit(Hit.Stamp));
        const uint8_t* p = Bytes.data() + Hit.Offset;
        Check(TDateReadings::Read(Hit.Kind, Little<uint32_t>(p), Little<uint64_t>(p), local) == Hit.Stamp);
        Check(!TDateScanner::HitLine(Hit, TDateReadings::Text(Hit.Stamp)).empty());
        whole.emplace_back(Hit.Offset, Hit.Kind);
      },
      {});
  Check(done);
  scanner.Scan(Bytes.data(), Bytes.size(), 0,
               [&](const TDateHit& Hit) { parts.emplace_back(Hit.Offset, Hit.Kind); });
  // Vector equality also compares order and repeats, so both calls must report the same hits in
  // the same sequence.
  Check(parts == whole);
}

// No value is an accepted answer, since arbitrary bits need not form a date. Only a date that is
// returned has to keep its fields in range.
void CheckDateTime(const std::optional<TInspectorDateTime>& Value) {
  if (!Value) return;
  Check(Value->Month >= 1 && Value->Month <= 12 && Value->Day >= 1 && Value->Day <= 31);
  Check(Value->Hour >= 0 && Value->Hour < 24 && Value->Minute >= 0 && Value->Minute < 60);
  Check(Value->Second >= 0 && Value->Second < 60 && Value->Millisecond >= 0 && Value->Millisecond < 1000);
  Check(!IsoDateText(*Value).empty());
}

void CheckReadings(const uint8_t* P, int32_t ZoneOffset) {
  const uint32_t v32 = Little<uint32_t>(P);
  const uint64_t v64 = Little<uint64_t>(P);
  // The remainder keeps the sign of ZoneOffset, so the offset stays within a day either way:
  // -90000 becomes -3600.
  const TUtcOffsetRule zone = [ZoneOffset](int64_t) { return static_cast<int64_t>(ZoneOffset % 86400); };
  double ole = 0;
  // Copying the bits lets every pattern reach OleDate, NaN and infinities included.
  std::memcpy(&ole, &v64, sizeof ole);
  CheckDateTime(WinSysDate(v64));
  CheckDateTime(UnixDate(v32));
  // The cast gives both list elements one type; a bare nullptr beside &zone would not compile.
  for (const TUtcOffsetRule* rule : {static_cast<const TUtcOffsetRule*>(nullptr), &zone}) {
    CheckDateTime(WinFileDate(v64, rule));
    CheckDateTime(DosDate(v32, rule));
    CheckDateTime(OleDate(ole, rule));
  }
  for (TDateReadingKind kind : {drWinSys64, drWinFile64, drUnix32, drDos32, drOle64})
    for (bool local : {false, true})
      if (const auto stamp = TDateReadings::Read(kind, v32, v64, local))
        Check(!TDateReadings::Text(*stamp).empty());
}

// Needs 16 readable bytes at P: the numbers use the first 8, the GUID all of them.
void CheckNumbers(const uint8_t* P) {
  const uint64_t v = Little<uint64_t>(P);
  const std::string hex = HexText(v);
  // The empty test goes first because std::stoull throws on an empty string.
  Check(!hex.empty() && std::stoull(hex, nullptr, 16) == v);
  const std::string bin = BinaryText(static_cast<int64_t>(v));
  Check(bin.size() >= 8 && bin.size() <= 64 && bin.find_first_not_of("01") == std::string::npos);
  double d = 0;
  std::memcpy(&d, &v, sizeof d);
  Check(!FloatText(d, ',').empty());
  std::array<uint8_t, 16> block{};
  std::memcpy(block.data(), P, 16);
  Check(GuidText(block).size() == 38);
}

std::vector<std::pair<int64_t, std::string>> Strings(const TStringScanOptions& Options, bool Wide,
                                                     const std::vector<uint8_t>& Bytes,
                                                     fuzz::TFuzzInput* Cuts) {
  std::vector<std::pair<int64_t, std::string>> found;
  // Offset and text are kept together, the text as an owned copy, so the result does not depend on
  // how long the scanner keeps its buffer.
  const auto onFound = [&](int64_t Offset, std::string_view Text) {
    Check(Offset >= 0 && static_cast<size_t>(Offset) < Bytes.size());
    found.emplace_back(Offset, Text);
  };
  if (Cuts == nullptr) {
    Check(TStringScanner::ScanAll(Options, Wide, Bytes.data(), Bytes.size(), onFound, {}));
    return found;
  }
  TStringScanner scanner(Options, Wide, onFound);
  for (size_t at = 0; at < Bytes.size();) {
    // A piece is at least one byte, so the loop advances, and the last is cut to what remains:
    // with 10 bytes left, a draw of 64 feeds 10.
    const size_t take = std::min(Bytes.size() - at, static_cast<size_t>(Cuts->Range(1, 64)));
    scanner.Feed(Bytes.data() + at, take);
    at += take;
  }
  scanner.Finish();
  return found;
}

void CheckStrings(fuzz::TFuzzInput& In, const std::vector<uint8_t>& Bytes) {
  TStringScanOptions options;
  options.MinLength = In.Range(1, 12);
  // Drawn from MinLength upwards, so the limits can never cross.
  options.MaxLength = In.Range(options.MinLength, 40);
  options.AllowNonAlphanumeric = In.Flag();
  const std::vector<uint8_t> cuts = In.Bytes(64);
  for (bool wide : {false, true}) {
    const auto whole = Strings(options, wide, Bytes, nullptr);
    for (const auto& [offset, text] : whole) {
      Check(text.size() >= static_cast<size_t>(options.MinLength) &&
            text.size() <= static_cast<size_t>(options.MaxLength));
      for (char c : text)
        Check(TStringScanner::IsStringChar(static_cast<uint8_t>(c), options.AllowNonAlphanumeric));
      Check(!StringScanLine(offset, text).empty());
    }
    // A fresh reader over the same bytes for each width, so the narrow and wide passes draw their
    // cuts from the same start.
    fuzz::TFuzzInput pieces(cuts.data(), cuts.size());
    Check(Strings(options, wide, Bytes, &pieces) == whole);
  }
}

void CheckCompare(const std::vector<uint8_t>& A, fuzz::TFuzzInput& In) {
  std::vector<uint8_t> b = A;
  // Setting the low bit keeps the XOR mask from being zero, so each write changes its byte: 0x40
  // becomes 0x41. Two writes to one position can still cancel out, which is why the expected list
  // comes from comparing the vectors and not from the positions drawn. The empty test also guards
  // the remainder.
  for (int n = In.Range(0, 12); n > 0 && !b.empty(); --n)
    b[static_cast<size_t>(In.Range(0, 65535)) % b.size()] ^= In.Byte() | 1;
  const auto count = static_cast<int64_t>(A.size());
  std::vector<int64_t> expected, walked;
  for (int64_t i = 0; i < count; ++i)
    if (A[i] != b[i]) expected.push_back(i);
  ForEachDifference(A.data(), b.data(), count, [&](int64_t I) { walked.push_back(I); });
  Check(walked == expected);
  // Empty data has no valid start, and a remainder by zero is undefined, so the search then starts
  // at 0.
  const int64_t from = count == 0 ? 0 : In.Range(0, 65535) % count;
  int64_t next = -1, previous = -1;
  // Both answers include from itself. With differences at 3, 7 and 9, starting at 5 gives next 7
  // and previous 3, starting at 7 gives 7 for both; -1 means none on that side.
  for (int64_t i : expected) {
    if (i >= from && next < 0) next = i;
    if (i <= from) previous = i;
  }
  Check(NextDifference(A.data(), b.data(), count, from) == next);
  Check(PreviousDifference(A.data(), b.data(), count, from) == previous);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  std::array<uint8_t, 16> head{};
  for (uint8_t& b : head) b = in.Byte();
  const int32_t zone = in.I32();
  fuzz::TFuzzInput choices(Data, Size);  // the same bytes again, as decisions
  const std::vector<uint8_t> bytes = in.Rest();
  // Longer data returns before any check has run, the readings of head included.
  if (bytes.size() > 8192) return 0;
  CheckReadings(head.data(), zone);
  // Offset 8 is the last start in head that still leaves the 8 bytes CheckReadings needs.
  CheckReadings(head.data() + 8, zone);
  CheckNumbers(head.data());
  // The three checks below draw from choices in turn, so reordering them, or changing how much one
  // draws, changes what a saved input exercises.
  CheckDateScan(choices, bytes);
  CheckStrings(choices, bytes);
  CheckCompare(bytes, choices);
  return 0;
}
