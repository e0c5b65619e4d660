#include "document/engine/TStringScanner.h"

#include <algorithm>
#include <utility>

// Negative limits count as 0. The character test is worked out once for all 256 byte values, so
// the scan loops need just a table lookup.
TStringScanner::TStringScanner(const TStringScanOptions& Options, bool Wide, TFound OnFound)
    : FMin(static_cast<size_t>(std::max(Options.MinLength, 0))),
      FMax(static_cast<size_t>(std::max(Options.MaxLength, 0))),
      FWide(Wide),
      FOnFound(std::move(OnFound)) {
  for (int c = 0; c < 256; ++c)
    FIsChar[c] = IsStringChar(static_cast<uint8_t>(c), Options.AllowNonAlphanumeric);
}

bool TStringScanner::IsStringChar(uint8_t Byte, bool AllowNonAlphanumeric) {
  if (Byte < 0x20 || Byte > 0x7E) return false;
  if (AllowNonAlphanumeric) return true;
  return Byte == ' ' || (Byte >= '0' && Byte <= ':') || (Byte >= 'A' && Byte <= 'Z') ||
         (Byte >= 'a' && Byte <= 'z');
}

void TStringScanner::Feed(const uint8_t* Data, size_t Count) {
  if (FWide)
    FeedWide(Data, Count);
  else
    FeedNarrow(Data, Count);
  // Advanced after the piece is read, because both readers take FPos as the position of Data[0].
  FPos += static_cast<int64_t>(Count);
}

void TStringScanner::Finish() {
  if (FRunLength > 0) EndRun();
}

void TStringScanner::Extend(const char* Text, size_t Count) {
  // The length keeps growing after the text is dropped, so a run that is too long can't be taken
  // for a short one. With FMax 5, a run of 4 extended by 3 loses its text, counts 7 and is not
  // reported.
  if (FRunLength + Count <= FMax)
    FRunText.append(Text, Count);
  else
    FRunText.clear();
  FRunLength += Count;
}

void TStringScanner::EndRun() {
  // The callback's view points into FRunText, which is cleared right after; a callback that keeps
  // the text must copy it.
  if (FRunLength >= FMin && FRunLength <= FMax) FOnFound(FRunStart, FRunText);
  FRunLength = 0;
  FRunText.clear();
}

// Runs that lie wholly inside the piece are reported straight from it; only a run that
// reaches the piece's end is copied.
void TStringScanner::FeedNarrow(const uint8_t* Data, size_t Count) {
  const auto* text = reinterpret_cast<const char*>(Data);
  size_t i = 0;
  while (i < Count) {
    if (FRunLength == 0) {
      while (i < Count && !FIsChar[Data[i]]) ++i;
      if (i == Count) return;
    }
    // With a run carried over, start is 0 and length may be 0: the first byte then ends the run,
    // and EndRun below reports it.
    const size_t start = i;
    while (i < Count && FIsChar[Data[i]]) ++i;
    const size_t length = i - start;
    if (FRunLength == 0) {
      if (i < Count) {
        if (length >= FMin && length <= FMax)
          FOnFound(FPos + static_cast<int64_t>(start), {text + start, length});
        ++i;
        continue;
      }
      FRunStart = FPos + static_cast<int64_t>(start);
    }
    Extend(text + start, length);
    if (i == Count) return;
    EndRun();
    ++i;
  }
}

void TStringScanner::WideUnit(uint8_t Low, uint8_t High, int64_t Offset) {
  if (High == 0 && FIsChar[Low]) {
    if (FRunLength == 0) FRunStart = Offset;
    const char c = static_cast<char>(Low);
    Extend(&c, 1);
  } else if (FRunLength > 0) {
    EndRun();
  }
}

void TStringScanner::FeedWide(const uint8_t* Data, size_t Count) {
  size_t i = 0;
  // The waiting low byte was the last one of an earlier piece, so its unit starts at FPos - 1.
  // Going on from index 1 keeps the pairs at even data offsets.
  if (FPendingLow >= 0 && Count > 0) {
    WideUnit(static_cast<uint8_t>(FPendingLow), Data[0], FPos - 1);
    FPendingLow = -1;
    i = 1;
  }
  for (; i + 1 < Count; i += 2) {
    // Outside a run only a unit with a zero high byte can start one.
    if (FRunLength == 0 && Data[i + 1] != 0) continue;
    WideUnit(Data[i], Data[i + 1], FPos + static_cast<int64_t>(i));
  }
  if (i < Count) FPendingLow = Data[i];
}

bool TStringScanner::ScanAll(const TStringScanOptions& Options, bool Wide, const uint8_t* Data, size_t Count,
                             const TFound& OnFound, const TScanProgress& Progress) {
  return ScanAll(Options, Wide, THexSpanSource(Data, static_cast<int64_t>(Count)), OnFound, Progress);
}

bool TStringScanner::ScanAll(const TStringScanOptions& Options, bool Wide, const THexByteSource& Source,
                             const TFound& OnFound, const TScanProgress& Progress) {
  TStringScanner scanner(Options, Wide, OnFound);
  int64_t pos = 0;
  // Chunks are fed in pieces that end at each progress step, wherever the chunks end.
  const bool complete = Source.VisitChunks(0, Source.Size(), [&](const uint8_t* Data, size_t Count) {
    for (size_t i = 0; i < Count;) {
      const int64_t intoStep = pos % ScanProgressStep;
      if (intoStep == 0 && Progress && !Progress(pos)) return false;
      const size_t take = std::min(Count - i, static_cast<size_t>(ScanProgressStep - intoStep));
      scanner.Feed(Data + i, take);
      i += take;
      pos += static_cast<int64_t>(take);
    }
    return true;
  });
  if (!complete) return false;
  scanner.Finish();
  return true;
}

size_t WriteScanLinePrefix(char* Out, int64_t Offset) {
  char digits[16];
  int n = 0;
  // Digits are collected lowest first and written out in reverse: 0x1F is stored as F, 1, 0, 0 and
  // appears as "001F". A 64-bit value has at most 16 digits, which makes the longest prefix 22
  // bytes.
  for (auto value = static_cast<uint64_t>(Offset); n < 4 || value != 0; value >>= 4)
    digits[n++] = "0123456789ABCDEF"[value & 0x0F];
  char* p = Out;
  *p++ = ' ';
  *p++ = ' ';
  *p++ = '0';
  *p++ = 'x';
  while (n > 0) *p++ = digits[--n];
  *p++ = ':';
  *p++ = ' ';
  return static_cast<size_t>(p - Out);
}

std::string StringScanLine(int64_t Offset, std::string_view Text) {
  char prefix[24];
  std::string line(prefix, WriteScanLinePrefix(prefix, Offset));
  line += Text;
  return line;
}
