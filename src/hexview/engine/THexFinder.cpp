#include "hexview/engine/THexFinder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "hexview/engine/HexUtf8Cells.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The text as UTF-16 code units in the byte order asked for.
std::vector<uint8_t> Utf16Bytes(std::string_view Text, bool BigEndian) {
  std::vector<uint8_t> out;
  auto appendUnit = [&](char16_t unit) {
    const auto lo = static_cast<uint8_t>(unit & 0xFF), hi = static_cast<uint8_t>(unit >> 8);
    out.push_back(BigEndian ? hi : lo);
    out.push_back(BigEndian ? lo : hi);
  };
  for (size_t i = 0; i < Text.size();) {
    const TUtf8Char ch = DecodeUtf8Char(Text, i);
    i += ch.Length;
    char32_t cp = ch.Valid ? ch.CodePoint : AnsiToUnicode(ch.Byte);
    if (cp < 0x10000) {
      appendUnit(static_cast<char16_t>(cp));
    } else {
      cp -= 0x10000;
      appendUnit(static_cast<char16_t>(0xD800 + (cp >> 10)));
      appendUnit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
  }
  return out;
}

// The text as 1252 characters ("?" where 1252 has none) converted to Kind; under UTF-8
// the text's own bytes.
std::vector<uint8_t> KindBytes(std::string_view Text, THexTranslationKind Kind) {
  std::vector<uint8_t> out;
  if (Kind == tkUtf8) return {Text.begin(), Text.end()};
  for (size_t i = 0; i < Text.size();) {
    const TUtf8Char ch = DecodeUtf8Char(Text, i);
    i += ch.Length;
    out.push_back(ch.Valid ? UnicodeToAnsi(ch.CodePoint).value_or(static_cast<uint8_t>('?')) : ch.Byte);
  }
  if (Kind != tkAsIs) TranslateFromAnsi(Kind, out.data(), out.data(), out.size());
  return out;
}

bool MatchStarts(int64_t Count, int64_t DataSize, int64_t StartPos, int64_t EndPos, int64_t& Start,
                 int64_t& LastStart) {
  const int64_t end = std::max<int64_t>(std::min(EndPos, std::max<int64_t>(DataSize, 0) - 1), -1);
  Start = std::max<int64_t>(StartPos, 0);
  if (Count < 1 || Start > end || Count > end - Start + 1) return false;
  LastStart = end - Count + 1;
  return true;
}

// Percent reached at position Pos of Size bytes, rounded to the nearest integer.
int PercentOf(int64_t pos, int64_t size) {
  return static_cast<int>((200 * pos + size) / (2 * size));
}

// One Find call: the pattern's match classes, a cheap candidate filter over two pattern
// positions, and a linear-time fallback for inputs that defeat the filter.
class TSearch {
 public:
  // Origin: where the whole search starts; the fallback budget is measured from there.
  TSearch(const uint8_t* pattern, size_t count, const uint8_t* data, const THexCharTable& table,
          bool identity, int64_t origin)
      : FPattern(pattern), FCount(count), FData(data), FTable(table), FIdentity(identity), FOrigin(origin) {}

  // False when some pattern byte is the image of no data byte: nothing can match.
  bool Prepare() {
    std::array<bool, 256> isImage{};
    for (int b = 0; b < 256; ++b) isImage[FTable[b]] = true;
    for (size_t j = 0; j < FCount; ++j)
      if (!isImage[FPattern[j]]) return false;

    // Filter on the last byte and on the first byte that differs from it, so a pattern of
    // two or more distinct bytes never makes every position of uniform data a candidate.
    FLast = FCount - 1;
    FFirst = 0;
    for (size_t j = 0; j + 1 < FCount; ++j)
      if (FPattern[j] != FPattern[FLast]) {
        FFirst = j;
        break;
      }
    FFirstClass = ClassOf(FPattern[FFirst]);
    FLastClass = ClassOf(FPattern[FLast]);
    FClassWidth = std::max(FFirstClass.size(), FLastClass.size());
    if (FClassWidth > 4) BuildShifts();
    return true;
  }

  // First match starting in [from, to]; the caller guarantees to + count - 1 is in the data.
  int64_t First(int64_t from, int64_t to) {
    if (FIdentity && FCount == 1) {
      const void* hit = std::memchr(FData + from, FPattern[0], static_cast<size_t>(to - from + 1));
      return hit ? static_cast<const uint8_t*>(hit) - FData : -1;
    }
    switch (FClassWidth) {
      case 1:
        return Filtered<1>(from, to);
      case 2:
        return Filtered<2>(from, to);
      case 3:
      case 4:
        return Filtered<4>(from, to);
      default:
        return Horspool(from, to);
    }
  }

 private:
  std::vector<uint8_t> ClassOf(uint8_t c) const {
    std::vector<uint8_t> members;
    for (int b = 0; b < 256; ++b)
      if (FTable[b] == c) members.push_back(static_cast<uint8_t>(b));
    return members;
  }

  bool Verify(int64_t p) const {
    const uint8_t* d = FData + p;
    if (FIdentity) return std::memcmp(d, FPattern, FCount) == 0;
    for (size_t j = 0; j < FCount; ++j)
      if (FTable[d[j]] != FPattern[j]) return false;
    return true;
  }

  // Verification work allowed so far before the filter is judged defeated: a small
  // multiple of the distance covered since the search began, so the total stays linear.
  bool OverBudget(int64_t reached) const {
    return FWork > 4 * (reached - FOrigin) + 64 * static_cast<int64_t>(FCount) + 4096;
  }

  bool Candidate(int64_t p) const {
    return FTable[FData[p + static_cast<int64_t>(FLast)]] == FPattern[FLast] &&
           FTable[FData[p + static_cast<int64_t>(FFirst)]] == FPattern[FFirst];
  }

  template <int Width>
  int64_t Filtered(int64_t from, int64_t to) {
    int64_t p = from;
#ifdef __SSE2__
    __m128i first[Width], last[Width];
    for (int k = 0; k < Width; ++k) {
      // Shorter classes repeat their first member to fill the width.
      const size_t kk = static_cast<size_t>(k);
      first[k] = _mm_set1_epi8(static_cast<char>(FFirstClass[kk < FFirstClass.size() ? kk : 0]));
      last[k] = _mm_set1_epi8(static_cast<char>(FLastClass[kk < FLastClass.size() ? kk : 0]));
    }
    const uint8_t* dFirst = FData + FFirst;
    const uint8_t* dLast = FData + FLast;
    while (p + 15 <= to) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dFirst + p));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dLast + p));
      __m128i ea = _mm_cmpeq_epi8(a, first[0]), eb = _mm_cmpeq_epi8(b, last[0]);
      for (int k = 1; k < Width; ++k) {
        ea = _mm_or_si128(ea, _mm_cmpeq_epi8(a, first[k]));
        eb = _mm_or_si128(eb, _mm_cmpeq_epi8(b, last[k]));
      }
      auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(ea, eb)));
      if (mask) {
        while (mask) {
          const int64_t q = p + __builtin_ctz(mask);
          if (Verify(q)) return q;
          FWork += static_cast<int64_t>(FCount);
          mask &= mask - 1;
        }
        if (OverBudget(p + 16)) return Kmp(p + 16, to);
      }
      p += 16;
    }
#endif
    for (; p <= to; ++p) {
      if (!Candidate(p)) continue;
      if (Verify(p)) return p;
      FWork += static_cast<int64_t>(FCount);
      if (OverBudget(p + 1)) return Kmp(p + 1, to);
    }
    return -1;
  }

  // Bad-character skips for classes too wide to compare in registers: how far the window
  // may move when its last data byte is b.
  void BuildShifts() {
    // Last pattern position (before the final one) holding each byte value, so the table
    // costs O(256 + Count) rather than one pass over the pattern per byte value.
    std::array<int64_t, 256> lastAt;
    lastAt.fill(-1);
    for (size_t j = 0; j + 1 < FCount; ++j) lastAt[FPattern[j]] = static_cast<int64_t>(j);
    for (int b = 0; b < 256; ++b) {
      const int64_t j = lastAt[FTable[b]];
      FShift[b] = j < 0 ? FCount : FCount - 1 - static_cast<size_t>(j);
    }
  }

  int64_t Horspool(int64_t from, int64_t to) {
    int64_t p = from;
    const uint8_t* dLast = FData + FLast;
    while (p <= to) {
      const uint8_t b = dLast[p];
      if (FTable[b] == FPattern[FLast]) {
        if (Verify(p)) return p;
        FWork += static_cast<int64_t>(FCount);
        if (OverBudget(p + 1)) return Kmp(p + 1, to);
      }
      p += static_cast<int64_t>(FShift[b]);
    }
    return -1;
  }

  // Knuth-Morris-Pratt over the mapped data: never reads a byte twice.
  int64_t Kmp(int64_t from, int64_t to) {
    if (from > to) return -1;
    if (FFailure.empty()) {
      FFailure.assign(FCount, 0);
      size_t k = 0;
      for (size_t j = 1; j < FCount; ++j) {
        while (k > 0 && FPattern[j] != FPattern[k]) k = FFailure[k - 1];
        if (FPattern[j] == FPattern[k]) ++k;
        FFailure[j] = k;
      }
    }
    size_t matched = 0;
    const int64_t end = to + static_cast<int64_t>(FCount) - 1;
    for (int64_t i = from; i <= end; ++i) {
      const uint8_t c = FTable[FData[i]];
      while (matched > 0 && FPattern[matched] != c) matched = FFailure[matched - 1];
      if (FPattern[matched] == c && ++matched == FCount) return i - static_cast<int64_t>(FCount) + 1;
    }
    return -1;
  }

  const uint8_t* FPattern;
  size_t FCount;
  const uint8_t* FData;
  const THexCharTable& FTable;
  bool FIdentity;
  int64_t FOrigin;
  size_t FFirst = 0, FLast = 0;
  std::vector<uint8_t> FFirstClass, FLastClass;
  size_t FClassWidth = 1;
  std::array<size_t, 256> FShift{};
  std::vector<size_t> FFailure;
  int64_t FWork = 0;
};

// Forward searches over match starts up to LastStart for one call of the finder. With a
// progress handler, a report is made each time the search crosses another 1/500 of the
// data (as long operations do elsewhere), and a Cancel makes this and every later search
// "not found".
class TForwardScan {
 public:
  TForwardScan(TSearch& Search, int64_t DataSize, int64_t LastStart, const THexFindProgress& Progress)
      : FSearch(Search),
        FDataSize(DataSize),
        FLastStart(LastStart),
        FStep(std::max<int64_t>(1, DataSize / 500)),
        FProgress(Progress) {}

  int64_t First(int64_t From) {
    if (!FProgress) return From <= FLastStart ? FSearch.First(From, FLastStart) : -1;
    while (From <= FLastStart && !FCancelled) {
      if (From >= FNextReport) {
        FProgress(PercentOf(From, FDataSize), FCancelled);
        if (FCancelled) return -1;
        FNextReport = From + FStep;
      }
      const int64_t hit = FSearch.First(From, std::min(FNextReport - 1, FLastStart));
      if (hit >= 0) return hit;
      From = FNextReport;
    }
    return -1;
  }

 private:
  TSearch& FSearch;
  int64_t FDataSize, FLastStart, FStep;
  const THexFindProgress& FProgress;
  int64_t FNextReport = std::numeric_limits<int64_t>::min();
  bool FCancelled = false;
};

}  // namespace

const THexCharTable& THexFinder::IdentityTable() {
  static const THexCharTable table = [] {
    THexCharTable t{};
    for (int b = 0; b < 256; ++b) t[b] = static_cast<uint8_t>(b);
    return t;
  }();
  return table;
}

THexCharTable THexFinder::FoldingTable(THexTranslationKind Kind) {
  THexCharTable fold{};
  for (int b = 0; b < 256; ++b) {
    uint8_t c = static_cast<uint8_t>(b);
    // Under UTF-8 a byte from 80h on is part of a longer character, whose case a table of
    // bytes cannot change: only A-Z fold.
    if (Kind == tkUtf8) {
      fold[b] = c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c;
      continue;
    }
    if (Kind != tkAsIs) TranslateToAnsi(Kind, &c, &c, 1);
    c = AnsiLowerChar(c);
    if (Kind != tkAsIs) TranslateFromAnsi(Kind, &c, &c, 1);
    fold[b] = c;
  }
  return fold;
}

THexFindPattern THexFinder::PrepareFindData(std::string_view Text, bool IgnoreCase, bool Translate,
                                            THexTranslationKind Kind, bool UnicodeChars,
                                            bool UnicodeBigEndian) {
  THexFindPattern pattern;
  pattern.IgnoreCase = IgnoreCase;
  pattern.Table = IgnoreCase ? FoldingTable(Kind) : IdentityTable();
  if (Text.empty()) return pattern;
  if (!Translate)
    pattern.Bytes.assign(Text.begin(), Text.end());
  else if (UnicodeChars)
    pattern.Bytes = Utf16Bytes(Text, UnicodeBigEndian);
  else
    pattern.Bytes = KindBytes(Text, Kind);
  if (Translate && IgnoreCase && Kind == tkUtf8 && !UnicodeChars) {
    // Folded as the data will be: Latin-1 capitals too, which the byte table cannot fold.
    pattern.FoldUtf8 = true;
    pattern.Table = IdentityTable();
    FoldUtf8Text(pattern.Bytes.data(), pattern.Bytes.size(), 0);
    return pattern;
  }
  // Find compares the pattern with folded data, so the pattern is the text's own bytes
  // folded the same way: whatever matches the text exactly then matches it ignoring case.
  // Lower-casing the text before converting it would miss its own bytes wherever the
  // stored form is not the character itself (the OEM page stores Ÿ as "Y", whose small
  // form is "y", not ÿ), in UTF-16 code units, whose bytes are folded one at a time (Š is
  // 60 01, and 60 folds to itself), and for raw bytes of a kind other than Windows-1252.
  if (IgnoreCase)
    for (auto& b : pattern.Bytes) b = pattern.Table[b];
  return pattern;
}

int64_t THexFinder::Find(const THexFindPattern& Pattern, const uint8_t* Data, int64_t DataSize,
                         int64_t StartPos, int64_t EndPos, const THexFindProgress& Progress) {
  return Find(Pattern.Bytes.data(), Pattern.Size(), Pattern.Table, Data, DataSize, StartPos, EndPos,
              Progress);
}

int64_t THexFinder::Find(const uint8_t* Pattern, int64_t Count, const THexCharTable& Table,
                         const uint8_t* Data, int64_t DataSize, int64_t StartPos, int64_t EndPos,
                         const THexFindProgress& Progress) {
  int64_t start = 0, lastStart = 0;
  if (!MatchStarts(Count, DataSize, StartPos, EndPos, start, lastStart)) return -1;

  TSearch search(Pattern, static_cast<size_t>(Count), Data, Table, Table == IdentityTable(), start);
  if (!search.Prepare()) return -1;
  TForwardScan scan(search, DataSize, lastStart, Progress);
  return scan.First(start);
}

int64_t THexFinder::FindBackward(const THexFindPattern& Pattern, const uint8_t* Data, int64_t DataSize,
                                 int64_t StartPos, int64_t EndPos, const THexFindProgress& Progress) {
  return FindBackward(Pattern.Bytes.data(), Pattern.Size(), Pattern.Table, Data, DataSize, StartPos, EndPos,
                      Progress);
}

int64_t THexFinder::FindBackward(const uint8_t* Pattern, int64_t Count, const THexCharTable& Table,
                                 const uint8_t* Data, int64_t DataSize, int64_t StartPos, int64_t EndPos,
                                 const THexFindProgress& Progress) {
  int64_t start = 0, lastStart = 0;
  if (!MatchStarts(Count, DataSize, StartPos, EndPos, start, lastStart)) return -1;
  const auto count = static_cast<size_t>(Count);
  const bool identity = Table == IdentityTable();
  {
    TSearch probe(Pattern, count, Data, Table, identity, start);
    if (!probe.Prepare()) return -1;
  }
  // Windows of match starts taken from the end, each searched forwards for its last match.
  // Without progress they double from a small one, so a near match costs little and a far
  // one at most twice a single pass; with progress they are the reporting step.
  const int64_t step = std::max<int64_t>(1, DataSize / 500);
  int64_t width = Progress ? step : std::max<int64_t>(64, 2 * Count);
  for (int64_t hi = lastStart; hi >= start;) {
    const int64_t lo = std::max(start, hi - width + 1);
    if (Progress) {
      bool cancel = false;
      Progress(PercentOf(DataSize - 1 - hi, DataSize), cancel);
      if (cancel) return -1;
    }
    TSearch search(Pattern, count, Data, Table, identity, lo);
    search.Prepare();
    int64_t last = -1;
    for (int64_t from = lo, hit; from <= hi && (hit = search.First(from, hi)) >= 0; from = hit + 1)
      last = hit;
    if (last >= 0) return last;
    hi = lo - 1;
    if (!Progress) width *= 2;
  }
  return -1;
}

int64_t THexFinder::FindEach(const THexFindPattern& Pattern, const uint8_t* Data, int64_t DataSize,
                             int64_t StartPos, int64_t EndPos,
                             const std::function<bool(int64_t Position)>& OnMatch) {
  return FindChain(Pattern, Data, DataSize, StartPos, EndPos,
                   [&](int64_t Position) { return OnMatch(Position) ? Position + 1 : int64_t{-1}; });
}

int64_t THexFinder::FindChain(const THexFindPattern& Pattern, const uint8_t* Data, int64_t DataSize,
                              int64_t StartPos, int64_t EndPos,
                              const std::function<int64_t(int64_t Position)>& OnMatch,
                              const THexFindProgress& Progress) {
  int64_t start = 0, lastStart = 0;
  if (!MatchStarts(Pattern.Size(), DataSize, StartPos, EndPos, start, lastStart)) return 0;

  TSearch search(Pattern.Bytes.data(), Pattern.Bytes.size(), Data, Pattern.Table,
                 Pattern.Table == IdentityTable(), start);
  if (!search.Prepare()) return 0;
  TForwardScan scan(search, DataSize, lastStart, Progress);
  int64_t found = 0;
  for (int64_t from = start; from <= lastStart;) {
    const int64_t hit = scan.First(from);
    if (hit < 0) break;
    ++found;
    const int64_t next = OnMatch(hit);
    if (next <= hit) break;
    from = next;
  }
  return found;
}
