#include "document/engine/TDateScanner.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/engine/TStringScanner.h"

namespace {

// Beyond every date-time a reading gives, with room for arithmetic.
constexpr int64_t Unbounded = int64_t(1) << 60;
constexpr int64_t Margin = 2 * TDateReadings::MillisPerDay;  // more than any time-zone offset

bool TakesLocalTime(TDateReadingKind Kind) {
  return Kind == drWinFile64 || Kind == drDos32 || Kind == drOle64;
}

}  // namespace

TDateScanner::TDateScanner(int64_t SearchDate, int Tolerance, bool LocalTime)
    : FLatest(SearchDate + TDateReadings::MillisPerDay), FLocalTime(LocalTime) {
  // A hit's year is above the search year less the tolerance: it starts on the first of
  // January of the year after that.
  const int64_t firstYear = int64_t(TDateReadings::Year(SearchDate)) - Tolerance + 1;
  if (firstYear < 1)
    FEarliest = -Unbounded;
  else if (firstYear > 9999)
    FEarliest = Unbounded;
  else
    FEarliest = *TDateReadings::Encode(static_cast<int>(firstYear), 1, 1);
}

void TDateScanner::TryOffset(const uint8_t* Bytes, int64_t Offset, const THitEvent& OnHit) const {
  uint64_t value64 = 0;
  for (int i = 7; i >= 0; --i) value64 = (value64 << 8) | Bytes[i];
  const auto value32 = static_cast<uint32_t>(value64);
  for (const TDateReadingKind kind : {drWinSys64, drWinFile64, drUnix32, drDos32, drOle64}) {
    std::optional<int64_t> stamp = TDateReadings::Read(kind, value32, value64, false);
    if (!stamp) continue;
    // Local time moves a reading by less than the margin, so only readings near the hit
    // window are worth the time-zone lookup.
    if (FLocalTime && TakesLocalTime(kind)) {
      if (*stamp < FEarliest - Margin || *stamp > FLatest + Margin) continue;
      stamp = TDateReadings::Read(kind, value32, value64, true);
    }
    if (stamp && IsHit(*stamp)) OnHit(TDateHit{Offset, kind, *stamp});
  }
}

void TDateScanner::Scan(const uint8_t* Data, size_t Count, int64_t Base, const THitEvent& OnHit) const {
  for (size_t r = 0; r + 8 <= Count; ++r) TryOffset(Data + r, Base + static_cast<int64_t>(r), OnHit);
}

bool TDateScanner::ScanAll(const uint8_t* Data, size_t Count, const THitEvent& OnHit,
                           const TScanProgress& Progress) const {
  return ScanAll(THexSpanSource(Data, static_cast<int64_t>(Count)), OnHit, Progress);
}

bool TDateScanner::ScanAll(const THexByteSource& Source, const THitEvent& OnHit,
                           const TScanProgress& Progress, int64_t BlockSize) const {
  const int64_t offsets = Source.Size() - 7;
  if (offsets <= 0) return true;
  const int64_t block = std::max<int64_t>(BlockSize, 1);
  std::vector<uint8_t> buffer(static_cast<size_t>(block + 7));
  for (int64_t first = 0; first < offsets; first += block) {
    const int64_t count = std::min(block, offsets - first);
    Source.Read(first, buffer.data(), count + 7);
    // Progress at every step of offsets, wherever the blocks end.
    for (int64_t at = first; at < first + count;) {
      const int64_t intoStep = at % ScanProgressStep;
      if (intoStep == 0 && Progress && !Progress(at)) return false;
      const int64_t take = std::min(first + count - at, ScanProgressStep - intoStep);
      Scan(buffer.data() + (at - first), static_cast<size_t>(take + 7), at, OnHit);
      at += take;
    }
  }
  return true;
}

std::string TDateScanner::HitLine(const TDateHit& Hit, const std::string& DateText) {
  char prefix[24];
  std::string line(prefix, WriteScanLinePrefix(prefix, Hit.Offset));
  line += TDateReadings::Name(Hit.Kind);
  line += " = ";
  line += DateText;
  return line;
}
