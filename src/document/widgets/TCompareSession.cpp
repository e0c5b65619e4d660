/*
 * Runs the comparison commands of one window against a partner control. It keeps no comparison
 * state itself: the partner, the side and the differences are asked from TCellHooks at each
 * command. AlignedHunks returning null tells a comparison by position from an aligned one; copying
 * and following then do nothing, while GotoDifference searches the bytes directly. Caret moves and
 * changes to the partner's bytes go through FRun.
 */
#include "document/widgets/TCompareSession.h"

#include <QAction>
#include <algorithm>
#include <vector>

#include "document/engine/CompareBytes.h"
#include "document/widgets/TCellHooks.h"
#include "document/widgets/TMessageService.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/widgets/THexEditorEx.h"

// The control, hooks, action and message service are held by reference and not owned, so they must
// outlive the session's use of them.
TCompareSession::TCompareSession(THexEditorEx& Hexed, TCellHooks& Hooks, QAction& MarkZeros,
                                 TMessageService& Messages, TRun Run, QObject* Parent)
    : QObject(Parent),
      FHexed(Hexed),
      FHooks(Hooks),
      FMarkZeros(MarkZeros),
      FMessages(Messages),
      FRun(std::move(Run)) {}

void TCompareSession::Start(THexEditorEx& Partner) {
  // Unchecked before the comparison starts, because SetMarkZeros writes the same hook field and
  // the later call wins.
  FMarkZeros.setChecked(false);
  FHooks.StartCompare(&Partner);
}

void TCompareSession::StartAligned(THexEditorEx& Partner, TAlignSide Side) {
  FMarkZeros.setChecked(false);
  FHooks.StartAlignedCompare(&Partner, Side);
}

void TCompareSession::PartnerChanged(const THexEditorEx& Partner) {
  // A change in a control that is not the partner must not make the differences stale.
  if (FHooks.CompareWith() != &Partner) return;
  // The partner's edits change the alignment here too.
  FHooks.MarkStale();
  FHooks.Repaint();
}

void TCompareSession::Clear() {
  FHooks.ClearCompare();
}

THexEditorEx* TCompareSession::CompareWith() const {
  return FHooks.CompareWith();
}

void TCompareSession::CopyDifferenceToPartner() {
  THexEditorEx* partner = CompareWith();
  const TAlignedHunks* hunks = FHooks.AlignedHunks();
  if (!partner || !hunks) return;
  THexViewedDocument& mine = FHexed.Document();
  const int64_t at = hunks->DifferenceAt(FHooks.Side(), mine.CaretPos());
  if (at < 0) return;
  // A copy, because the hooks replace their differences in place when they are worked out again,
  // which the edit below may bring about.
  const TAlignHunk hunk = hunks->Differences()[static_cast<size_t>(at)];
  const TAlignSide side = FHooks.Side(), other = side == TAlignSide::A ? TAlignSide::B : TAlignSide::A;
  const int64_t length = TAlignedHunks::Length(hunk, side), otherLength = TAlignedHunks::Length(hunk, other);
  THexViewedDocument& theirs = partner->Document();
  // Equal lengths only overwrite, which a locked size allows. With 4 bytes here and 6 there the
  // partner would shrink by 2, and with 0 here its bytes would be removed.
  if (length != otherLength && theirs.SizeLocked()) {
    FMessages.ShowError(tr("另一侧的大小不能改变，此差异无法复制。"));
    return;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  mine.Read(TAlignedHunks::Start(hunk, side), bytes.data(), length);
  FRun([&] {
    theirs.ReplaceRange(bytes.data(), TAlignedHunks::Start(hunk, other), otherLength, length, false);
  });
}

void TCompareSession::FollowInPartner() {
  // The partner following back must not start another round.
  static bool following = false;
  THexEditorEx* partner = CompareWith();
  const TAlignedHunks* hunks = FHooks.AlignedHunks();
  const int64_t first = FHexed.FirstVisibleOffset();
  if (following || !partner || !hunks || first < 0) return;
  const int64_t theirs = hunks->PartnerPosition(FHooks.Side(), first);
  const int bytesPerRow = std::max(1, partner->Document().Layout().BytesPerRow());
  // The flag is static and so shared by all sessions: if SetTopLeft brings the partner window's
  // own session here, that call returns at the check above.
  following = true;
  // Partner position 100 at 16 bytes per row gives 6, so row 8 goes to the top. The partner's own
  // left column is kept.
  partner->SetTopLeft(2 + theirs / bytesPerRow, partner->LeftCol());
  following = false;
}

void TCompareSession::GotoDifference(bool Forward) {
  const THexEditorEx* partner = CompareWith();
  if (!partner) return;
  THexViewedDocument& document = FHexed.Document();
  if (const TAlignedHunks* hunks = FHooks.AlignedHunks()) {
    const TAlignSide side = FHooks.Side();
    const int64_t found = Forward ? hunks->NextStart(side, document.CaretPos())
                                  : hunks->PreviousStart(side, document.CaretPos());
    // A difference may start at the very end (bytes appended on the other side).
    if (found >= 0) FRun([&] { document.MoveCaret(std::min<int64_t>(found, document.DataSize())); });
    // An aligned comparison ends here even when nothing was found; the search by position below
    // would ignore the gaps.
    return;
  }
  const THexViewedDocument& other = partner->Document();
  // Only the common length is searched: with 120 and 100 bytes, the last 20 are never a target.
  const int64_t count = std::min(document.Size(), other.Size());
  if (count == 0) return;
  const int64_t caret = document.CaretPos();
  // The search starts beside the caret, so repeating the command moves on: from caret 10 it begins
  // at 11 forward and at 9 backward.
  const int64_t found = Forward ? NextDifference(document, other, count, caret + 1)
                                : PreviousDifference(document, other, count, caret - 1);
  if (found < 0) return;
  FRun([&] { document.MoveCaret(found); });
}
