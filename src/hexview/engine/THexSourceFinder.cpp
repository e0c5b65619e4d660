/*
 * Searches a byte source forwards and backwards while holding only a block or window of it in
 * memory. Find and FindEach are thin callers of FindChain, whose callback answers where the search
 * goes on; FindBackward instead walks windows of match starts from the end of the range. Both
 * directions turn the range into first and last match start with StartsOf, and read through Fill,
 * so they see the same folded or filtered bytes.
 */
#include "hexview/engine/THexSourceFinder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "hexview/engine/HexUtf8Cells.h"

namespace {

int PercentOf(int64_t Pos, int64_t Size) {
  // Rounds to the nearest percent: position 1 of 8 gives 208 / 16 = 13. Size must not be 0, which
  // StartsOf ensures by refusing an empty source.
  return static_cast<int>((200 * Pos + Size) / (2 * Size));
}

// The match starts a search of Size bytes may consider: false when none can fit.
bool StartsOf(const THexFindPattern& Pattern, int64_t Size, int64_t StartPos, int64_t EndPos, int64_t& Start,
              int64_t& LastStart) {
  // EndPos is inclusive and the whole match must fit before it: with EndPos 19 and a pattern of 4
  // bytes, the last start is 16.
  const int64_t end = std::min(EndPos, Size - 1);
  Start = std::max<int64_t>(StartPos, 0);
  if (Pattern.Empty() || Start > end || Pattern.Size() > end - Start + 1) return false;
  LastStart = end - Pattern.Size() + 1;
  return true;
}

// Reports progress each time the search passes another step of the source, as
// THexFinder does over one block of memory.
class TProgressSteps {
 public:
  // At least 1, so that a source under 500 bytes still moves forward between reports.
  TProgressSteps(const THexFindProgress& Progress, int64_t Size)
      : FProgress(Progress), FSize(Size), FStep(std::max<int64_t>(1, Size / 500)) {}

  // The last start to search before the next report is due at From; -1 on Cancel.
  int64_t ReachFrom(int64_t From, int64_t Limit) {
    if (!FProgress) return Limit;
    if (From >= FNextReport) {
      bool cancel = false;
      FProgress(PercentOf(From, FSize), cancel);
      FCancelled = FCancelled || cancel;
      if (FCancelled) return -1;
      // In a source of 5000 bytes the step is 10: a report at 0 lets the search run through start
      // 9, and the next one is due at 10.
      FNextReport = From + FStep;
    }
    return std::min(FNextReport - 1, Limit);
  }
  bool Cancelled() const { return FCancelled; }

 private:
  const THexFindProgress& FProgress;
  int64_t FSize, FStep;
  int64_t FNextReport = std::numeric_limits<int64_t>::min();
  bool FCancelled = false;
};

}  // namespace

THexSourceFinder::THexSourceFinder(const THexByteSource& Source, int64_t BlockSize, TBlockFilter Filter)
    : FSource(Source), FBlockSize(std::max<int64_t>(BlockSize, 1)), FFilter(std::move(Filter)) {}

void THexSourceFinder::Fill(const THexFindPattern& Pattern, int64_t Pos, uint8_t* Dest, int64_t Count) const {
  FSource.Read(Pos, Dest, Count);
  // The preceding byte is read from the source, so the filter gets it as it was before any
  // rewriting. A filter given to the constructor takes the place of the UTF-8 folding.
  if ((!FFilter && !Pattern.FoldUtf8) || Count == 0) return;
  uint8_t prev = 0;
  if (Pos > 0) FSource.Read(Pos - 1, &prev, 1);
  if (FFilter)
    FFilter(Dest, static_cast<size_t>(Count), prev);
  else
    FoldUtf8Text(Dest, static_cast<size_t>(Count), prev);
}

// Answering -1 ends the chain at the first match; with no match, or on Cancel before one, the
// result stays -1.
int64_t THexSourceFinder::Find(const THexFindPattern& Pattern, int64_t StartPos, int64_t EndPos,
                               const THexFindProgress& Progress) const {
  int64_t found = -1;
  FindChain(
      Pattern, StartPos, EndPos,
      [&](int64_t Position) {
        found = Position;
        return int64_t{-1};
      },
      Progress);
  return found;
}

int64_t THexSourceFinder::FindEach(const THexFindPattern& Pattern, int64_t StartPos, int64_t EndPos,
                                   const std::function<bool(int64_t Position)>& OnMatch) const {
  // Going on one byte after each match reports overlapping ones too: "aa" in "aaaa" is found at 0,
  // 1 and 2.
  return FindChain(Pattern, StartPos, EndPos,
                   [&](int64_t Position) { return OnMatch(Position) ? Position + 1 : int64_t{-1}; });
}

// OnMatch answers the next position a match may start at; an answer not past the current match
// stops the search.
int64_t THexSourceFinder::FindChain(const THexFindPattern& Pattern, int64_t StartPos, int64_t EndPos,
                                    const std::function<int64_t(int64_t Position)>& OnMatch,
                                    const THexFindProgress& Progress) const {
  int64_t start = 0, lastStart = 0;
  if (!StartsOf(Pattern, FSource.Size(), StartPos, EndPos, start, lastStart)) return 0;
  // A match starting in one block can need at most keep bytes of the next, so that many are
  // carried over. With a pattern of 4 and blocks of 8, the first block covers starts 0 to 4; bytes
  // 5 to 7 are carried and the second covers 5 to 12.
  const int64_t keep = Pattern.Size() - 1, end = lastStart + keep;
  std::vector<uint8_t> buffer(static_cast<size_t>(keep + FBlockSize));
  TProgressSteps steps(Progress, FSource.Size());
  int64_t found = 0, from = start, carried = 0;
  bool stopped = false;
  for (int64_t pos = start; pos <= end && from <= lastStart && !stopped;) {
    const int64_t piece = std::min(end + 1 - pos, FBlockSize);
    // Only the new piece is filtered; the carried bytes already were, and a second pass could
    // change them again.
    Fill(Pattern, pos, buffer.data() + carried, piece);
    const int64_t filled = carried + piece, base = pos - carried;
    // Starts of the matches that end in this block, searched one progress step at a time.
    for (int64_t lo = std::max(from, base), hi = base + filled - Pattern.Size(); lo <= hi && !stopped;) {
      const int64_t upTo = steps.ReachFrom(lo, hi);
      if (upTo < 0) return found;
      // The end passed is the last byte of a match that starts at upTo, which keeps later starts
      // for the next step.
      found += THexFinder::FindChain(Pattern, buffer.data(), filled, lo - base, upTo - base + keep,
                                     [&](int64_t Hit) {
                                       const int64_t next = OnMatch(base + Hit);
                                       stopped = next <= base + Hit;
                                       // Kept outside the block, since the next start may lie
                                       // beyond the buffered bytes; the following blocks then skip
                                       // up to it.
                                       from = next;
                                       return stopped ? int64_t{-1} : next - base;
                                     });
      lo = std::max(from, upTo + 1);
    }
    pos += piece;
    // When blocks are shorter than the pattern, all the bytes so far are carried until a match can
    // fit. Source and target may overlap, hence memmove.
    carried = std::min(keep, filled);
    std::memmove(buffer.data(), buffer.data() + filled - carried, static_cast<size_t>(carried));
  }
  return found;
}

int64_t THexSourceFinder::LastIn(const THexFindPattern& Pattern, int64_t Lo, int64_t Hi,
                                 std::vector<uint8_t>& Buffer) const {
  // Starts 10 to 13 of a 4-byte pattern need the 7 bytes 10 to 16, so a match may reach past Hi.
  const int64_t filled = Hi - Lo + Pattern.Size();
  Buffer.resize(static_cast<size_t>(filled));
  Fill(Pattern, Lo, Buffer.data(), filled);
  int64_t last = -1;
  // The window is searched forwards and each hit replaces the one before, which leaves the
  // highest.
  THexFinder::FindEach(Pattern, Buffer.data(), filled, 0, filled - 1, [&](int64_t Hit) {
    last = Lo + Hit;
    return true;
  });
  return last;
}

int64_t THexSourceFinder::FindBackward(const THexFindPattern& Pattern, int64_t StartPos, int64_t EndPos,
                                       const THexFindProgress& Progress) const {
  int64_t start = 0, lastStart = 0;
  if (!StartsOf(Pattern, FSource.Size(), StartPos, EndPos, start, lastStart)) return -1;
  const int64_t size = FSource.Size();
  const int64_t step = std::max<int64_t>(1, size / 500);
  // Windows of match starts taken from the end: small at first so a near match costs
  // little, doubling up to a block; with progress never wider than its step.
  int64_t width = std::min(FBlockSize, std::max<int64_t>(64, 2 * Pattern.Size()));
  if (Progress) width = std::min(FBlockSize, step);
  std::vector<uint8_t> buffer;
  int64_t reportAt = lastStart;  // the window end at which progress is due next
  for (int64_t hi = lastStart; hi >= start;) {
    if (Progress && hi <= reportAt) {
      bool cancel = false;
      // Progress counts from the end of the source, as the search does.
      Progress(PercentOf(size - 1 - hi, size), cancel);
      if (cancel) return -1;
      reportAt = hi - step;
    }
    const int64_t lo = std::max(start, hi - width + 1);
    const int64_t last = LastIn(Pattern, lo, hi, buffer);
    if (last >= 0) return last;
    // Windows of starts touch without overlapping, so the first one with a match holds the last
    // match of the range.
    hi = lo - 1;
    if (!Progress) width = std::min(FBlockSize, 2 * width);
  }
  return -1;
}
