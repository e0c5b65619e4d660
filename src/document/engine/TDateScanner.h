#pragma once
// The date-time scan: at every offset the eight bytes there are tried as each of the five
// date-time readings (TDateReadings) in turn; a reading is a hit when its year is later
// than the search date's year less the tolerance and it is not later than the search date
// plus one day. Data shorter than eight bytes has no offset to try.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "document/engine/ScanProgress.h"
#include "document/engine/TDateReadings.h"
#include "hexview/engine/THexByteSource.h"

struct TDateHit {
  int64_t Offset;
  TDateReadingKind Kind;
  int64_t Stamp;  // the date-time read (TDateReadings)
};

class TDateScanner {
 public:
  using THitEvent = std::function<void(const TDateHit& Hit)>;

  // SearchDate: a date-time of TDateReadings; Tolerance in years.
  TDateScanner(int64_t SearchDate, int Tolerance, bool LocalTime);

  bool IsHit(int64_t Stamp) const { return Stamp >= FEarliest && Stamp <= FLatest; }

  // Tries every offset r of Data with r + 8 <= Count; Base is the data offset of Data[0].
  void Scan(const uint8_t* Data, size_t Count, int64_t Base, const THitEvent& OnHit) const;
  // The whole data, with Progress called every ScanProgressStep offsets. Returns false
  // when Progress stopped it.
  bool ScanAll(const uint8_t* Data, size_t Count, const THitEvent& OnHit,
               const TScanProgress& Progress) const;
  // The same over a whole source, read BlockSize offsets at a time (with the seven bytes
  // after them, so a reading across a block edge is tried once).
  bool ScanAll(const THexByteSource& Source, const THitEvent& OnHit, const TScanProgress& Progress,
               int64_t BlockSize = THexByteSource::DefaultChunkSize) const;

  // "  0x%4.4x: NAME = DATE" for a hit, with DateText the hit's date-time as text.
  static std::string HitLine(const TDateHit& Hit, const std::string& DateText);

 private:
  void TryOffset(const uint8_t* Bytes, int64_t Offset, const THitEvent& OnHit) const;

  // The first and last date-time that is a hit.
  int64_t FEarliest;
  int64_t FLatest;
  bool FLocalTime;
};
