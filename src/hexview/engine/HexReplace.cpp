#include "hexview/engine/HexReplace.h"

#include <algorithm>
#include <cstring>

#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexEditView.h"

int64_t THexReplacePlan::NewLength() const {
  return SizeLocked ? OldLength() : OldLength() + Count() * (Written - MatchLength);
}

int64_t THexReplacePlan::LastMatchAfter() const {
  if (Matches.empty()) return -1;
  return Matches.back() + (SizeLocked ? 0 : (Count() - 1) * (Written - MatchLength));
}

int64_t ReplacementWritten(int64_t MatchLength, int64_t ReplacementSize, bool SizeLocked) {
  return SizeLocked ? std::min(MatchLength, ReplacementSize) : ReplacementSize;
}

THexReplacePlan PlanReplaceAll(const THexFindPattern& Pattern, int64_t ReplacementSize, const uint8_t* Data,
                               int64_t DataSize, int64_t StartPos, bool SizeLocked,
                               const THexFindProgress& Progress) {
  return PlanReplaceAll(Pattern, ReplacementSize, THexSpanSource(Data, DataSize), StartPos, SizeLocked,
                        Progress);
}

THexReplacePlan PlanReplaceAll(const THexFindPattern& Pattern, int64_t ReplacementSize,
                               const THexByteSource& Data, int64_t StartPos, bool SizeLocked,
                               const THexFindProgress& Progress, int64_t BlockSize) {
  THexReplacePlan plan;
  plan.MatchLength = Pattern.Size();
  plan.Written = ReplacementWritten(plan.MatchLength, ReplacementSize, SizeLocked);
  plan.SizeLocked = SizeLocked;
  bool cancelled = false;
  const THexFindProgress watch = [&](int Percent, bool& Cancel) {
    Progress(Percent, Cancel);
    cancelled = cancelled || Cancel;
  };
  // Behind a size-locked replacement the rest of the match is still the old bytes, and the
  // search goes on there; otherwise it goes on behind the whole match.
  const int64_t advance = SizeLocked ? plan.Written : plan.MatchLength;
  THexSourceFinder(Data, BlockSize)
      .FindChain(
          Pattern, StartPos, Data.Size() - 1,
          [&](int64_t Position) {
            plan.Matches.push_back(Position);
            return Position + advance;
          },
          Progress ? watch : THexFindProgress{});
  if (cancelled) plan.Matches.clear();
  return plan;
}

void ReplacedSpan(const THexReplacePlan& Plan, const uint8_t* Data, const std::vector<uint8_t>& Replacement,
                  uint8_t* Out) {
  const int64_t end = Plan.First() + Plan.OldLength();
  ReplacedSpan(Plan, THexSpanSource(Data, std::max<int64_t>(end, 0)), Replacement, Out);
}

void ReplacedSpan(const THexReplacePlan& Plan, const THexByteSource& Data,
                  const std::vector<uint8_t>& Replacement, uint8_t* Out) {
  uint8_t* out = Out;
  const auto written = static_cast<size_t>(Plan.Written);
  const int64_t end = Plan.First() + Plan.OldLength();
  for (size_t i = 0; i < Plan.Matches.size(); ++i) {
    const int64_t at = Plan.Matches[i];
    if (written > 0) std::memcpy(out, Replacement.data(), written);
    out += written;
    // The old bytes up to the next match: under a size lock the rest of this match too.
    const int64_t from = at + (Plan.SizeLocked ? Plan.Written : Plan.MatchLength);
    const int64_t to = i + 1 < Plan.Matches.size() ? Plan.Matches[i + 1] : end;
    if (to > from) Data.Read(from, out, to - from);
    out += std::max<int64_t>(to - from, 0);
  }
}

namespace {

// ReplacedSpan's bytes as parts: the replacement, then the old bytes up to the next match.
std::vector<THexEditView::TSplicePart> SplicedSpan(const THexReplacePlan& Plan,
                                                   const std::vector<uint8_t>& Replacement) {
  std::vector<THexEditView::TSplicePart> parts;
  parts.reserve(2 * Plan.Matches.size());
  const int64_t end = Plan.First() + Plan.OldLength();
  for (size_t i = 0; i < Plan.Matches.size(); ++i) {
    const int64_t at = Plan.Matches[i];
    parts.push_back({0, Plan.Written, Replacement.data()});
    const int64_t from = at + (Plan.SizeLocked ? Plan.Written : Plan.MatchLength);
    const int64_t to = i + 1 < Plan.Matches.size() ? Plan.Matches[i + 1] : end;
    if (to > from) parts.push_back({from, to - from, nullptr});
  }
  return parts;
}

}  // namespace

int64_t ReplaceAll(THexEditView& View, const THexFindPattern& Pattern,
                   const std::vector<uint8_t>& Replacement, int64_t StartPos, const std::string& UndoText,
                   const THexFindProgress& Progress, int64_t BlockSize) {
  THexReplacePlan plan;
  {
    THexDocument::TWaitCursorGuard hourglass(View.Document());
    plan = PlanReplaceAll(Pattern, static_cast<int64_t>(Replacement.size()), View.Document(), StartPos,
                          View.Document().SizeLocked(), Progress, BlockSize);
  }
  if (plan.Count() == 0) return 0;
  if (plan.Written == 0 && View.Document().SizeLocked()) throw EHexEditor("Cannot update undo storage");
  {
    THexDocument::TWaitCursorGuard hourglass(View.Document());
    // The span as the replacement between runs of the old bytes, which the document refers
    // to instead of copying. Undo puts back the state before the edit (the caret is placed
    // below), without amending the record.
    View.SpliceRange(plan.First(), plan.OldLength(), SplicedSpan(plan, Replacement), UndoText);
  }
  View.SetCaret(plan.LastMatchAfter(), View.CaretInCharField());
  View.ResetSelection();
  return plan.Count();
}
