#include "document/engine/TGapAligner.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "document/engine/CompareBytes.h"

namespace {

constexpr int64_t Block = int64_t(1) << 20;
// A run this long from A found once in B splits a middle the difference algorithm gave up
// on; at most this many levels of splits.
constexpr int64_t ProbeLength = 32;
constexpr int MaxSplitDepth = 8;

// The only place Needle occurs in Haystack, or -1 when it occurs nowhere or more than once.
int64_t UniquePlace(const uint8_t* Haystack, int64_t Size, const uint8_t* Needle) {
  const std::boyer_moore_horspool_searcher searcher(Needle, Needle + ProbeLength);
  const uint8_t* end = Haystack + Size;
  const uint8_t* first = std::search(Haystack, end, searcher);
  if (first == end) return -1;
  if (std::search(first + 1, end, searcher) != end) return -1;
  return first - Haystack;
}

inline uint64_t Load64(const uint8_t* P) {
  uint64_t v;
  std::memcpy(&v, P, 8);
  return v;
}

// The first position at or after From (where the spans differ) at which a run of at least
// THunkBuilder::MinEqualRun equal bytes begins, or where a shorter run reaching Count begins,
// or Count. Eight bytes at a time: a run that long always covers the end of one word and the
// start of the next, or a whole word.
int64_t EndOfDifference(const uint8_t* A, const uint8_t* B, int64_t Count, int64_t From) {
  static_assert(THunkBuilder::MinEqualRun == 8, "the word scan finds runs of exactly eight");
  int64_t run = 0, runStart = From, i = From;
  for (; i + 8 <= Count; i += 8) {
    const uint64_t x = Load64(A + i) ^ Load64(B + i);
    if (x == 0) {
      if (run == 0) runStart = i;
      run += 8;
    } else {
      // Little-endian: the low bytes of the word come first.
      if (run + __builtin_ctzll(x) / 8 >= 8) return runStart;
      run = __builtin_clzll(x) / 8;
      runStart = i + 8 - run;
    }
    if (run >= 8) return runStart;
  }
  for (; i < Count; ++i) {
    if (A[i] != B[i]) {
      run = 0;
      continue;
    }
    if (run++ == 0) runStart = i;
    if (run >= 8) return runStart;
  }
  return run > 0 ? runStart : Count;
}

}  // namespace

void TGapAligner::CompareSpans(const uint8_t* A, const uint8_t* B, int64_t Count, THunkBuilder& Out) {
  for (int64_t i = 0; i < Count;) {
    const int64_t difference = NextDifference(A, B, Count, i);
    if (difference < 0) {
      Out.Equal(Count - i);
      return;
    }
    Out.Equal(difference - i);
    const int64_t end = EndOfDifference(A, B, Count, difference);
    Out.Differ(end - difference, end - difference);
    i = end;
  }
}

void TGapAligner::Check() const {
  if (FKeepGoing && !FKeepGoing()) throw EAlignCancelled{};
}

void TGapAligner::SamePositions(int64_t PosA, int64_t PosB, int64_t Length) {
  for (int64_t done = 0; done < Length;) {
    const int64_t n = std::min(Block, Length - done);
    const uint8_t* a = FA.At(PosA + done, static_cast<size_t>(n));
    const uint8_t* b = FB.At(PosB + done, static_cast<size_t>(n));
    CompareSpans(a, b, n, FOut);
    done += n;
    Check();
  }
}

int64_t TGapAligner::CommonPrefix(int64_t PosA, int64_t PosB, int64_t Limit) {
  for (int64_t done = 0; done < Limit;) {
    const int64_t n = std::min(Block, Limit - done);
    const uint8_t* a = FA.At(PosA + done, static_cast<size_t>(n));
    const uint8_t* b = FB.At(PosB + done, static_cast<size_t>(n));
    const int64_t difference = NextDifference(a, b, n, 0);
    if (difference >= 0) return done + difference;
    done += n;
    Check();
  }
  return Limit;
}

int64_t TGapAligner::CommonSuffix(int64_t EndA, int64_t EndB, int64_t Limit) {
  for (int64_t done = 0; done < Limit;) {
    const int64_t n = std::min(Block, Limit - done);
    const uint8_t* a = FA.At(EndA - done - n, static_cast<size_t>(n), true);
    const uint8_t* b = FB.At(EndB - done - n, static_cast<size_t>(n), true);
    const int64_t difference = PreviousDifference(a, b, n, n - 1);
    if (difference >= 0) return done + (n - 1 - difference);
    done += n;
    Check();
  }
  return Limit;
}

void TGapAligner::Align(int64_t FromA, int64_t ToA, int64_t FromB, int64_t ToB) {
  int64_t n = ToA - FromA, m = ToB - FromB;
  const int64_t prefix = n > 0 && m > 0 ? CommonPrefix(FromA, FromB, std::min(n, m)) : 0;
  FOut.Equal(prefix);
  n -= prefix;
  m -= prefix;
  const int64_t suffix = n > 0 && m > 0 ? CommonSuffix(ToA, ToB, std::min(n, m)) : 0;
  n -= suffix;
  m -= suffix;
  if (n > 0 && m > 0)
    AlignMiddle(FromA + prefix, n, FromB + prefix, m);
  else
    FOut.Differ(n, m);
  FOut.Equal(suffix);
}

void TGapAligner::AlignMiddle(int64_t PosA, int64_t N, int64_t PosB, int64_t M) {
  const int64_t common = std::min(N, M);
  if (N + M <= FLimits.MaxWindow) {
    const uint8_t* a = FA.At(PosA, static_cast<size_t>(N));
    const uint8_t* b = FB.At(PosB, static_cast<size_t>(M));
    const int64_t maxEdits = std::min(std::max<int64_t>(FLimits.EditWork / (N + M), 64), FLimits.MaxEdits);
    if (std::max(N, M) - common <= maxEdits && FDiff.Run(a, N, b, M, maxEdits, FOut)) return;
    if (SplitAtProbe(a, PosA, N, b, PosB, M)) return;
    CompareSpans(a, b, common, FOut);
  } else {
    SamePositions(PosA, PosB, common);
  }
  FOut.Differ(N - common, M - common);
}

bool TGapAligner::SplitAtProbe(const uint8_t* A, int64_t PosA, int64_t N, const uint8_t* B, int64_t PosB,
                               int64_t M) {
  if (FSplitDepth >= MaxSplitDepth || N < 2 * ProbeLength || M < ProbeLength) return false;
  for (const int64_t at : {N / 2, N / 4, 3 * N / 4}) {
    const int64_t place = std::min(at, N - ProbeLength);
    const int64_t found = UniquePlace(B, M, A + place);
    if (found < 0) continue;
    // A and B may move once the halves are read again: nothing here uses them after this.
    ++FSplitDepth;
    Align(PosA, PosA + place, PosB, PosB + found);
    Align(PosA + place, PosA + N, PosB + found, PosB + M);
    --FSplitDepth;
    return true;
  }
  return false;
}
