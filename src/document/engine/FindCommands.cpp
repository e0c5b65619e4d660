/*
 * Carries out find and replace on a view, reporting results as outcome values. Typed text first
 * becomes bytes through the preparing functions, and the searches use only those prepared bytes,
 * so preparation must come before them. Pattern sizes are checked against the view's unit size
 * before any search or edit.
 */
#include "document/engine/FindCommands.h"

#include <algorithm>

#include "hexview/engine/HexConvert.h"
#include "hexview/engine/HexReplace.h"
#include "hexview/engine/THexEditView.h"

namespace {

// A match of 4 bytes at 10 selects 10 to 13 and puts the caret on 13, in the same character or hex
// field as before.
void SelectMatch(THexEditView& View, int64_t First, int64_t Length) {
  View.SetCaret(First + Length - 1, View.CaretInCharField());
  View.SelectRange(First, First + Length - 1);
}

// The lower bound of 1 avoids a division by zero. Size 0 passes, which lets an empty replacement
// through as a deletion.
bool WholeUnits(const THexEditView& View, int64_t Size) {
  return Size % std::max(View.BytesPerUnit(), 1) == 0;
}

}  // namespace

std::string PreparedInput(const std::string& Text, bool IsText, bool SwapNibbles) {
  if (IsText) return Text;
  // The string serves as a byte container here, so it may hold zero bytes and need not be valid
  // text.
  const std::vector<uint8_t> bytes = HexTextToBytes(Text, SwapNibbles);
  return std::string(bytes.begin(), bytes.end());
}

void PrepareReplaceData(TReplaceData& Data, bool SwapNibbles) {
  Data.PreparedFind = PreparedInput(Data.FindText, Data.FindIsText, SwapNibbles);
  Data.PreparedReplace = PreparedInput(Data.ReplaceText, Data.ReplaceIsText, SwapNibbles);
}

TFindOutcome FindNext(THexEditView& View, const TFindData& Data, bool Backward) {
  if (Data.Prepared.empty()) return TFindOutcome::foIdle;
  const int64_t size = View.Document().DataSize();
  // After a one-byte match at 5, caret and selection both stand on 5. The step makes the next
  // search start at 6, or at 4 going backward.
  const int64_t step = Data.Prepared.size() == 1 && View.SelCount() == 1 ? 1 : 0;
  // Forward: the first byte a match may start at; backward: the last byte it may end at.
  int64_t limit = std::max<int64_t>(View.CaretPos(), 0) + step;
  // The caret sits on the last byte of a match, so going backward has to measure from the first
  // selected byte instead.
  if (Backward) limit = (View.HasSelection() ? View.SelFirst() : View.CaretPos()) - step;
  // This also ends a forward search in an empty document, where any limit reaches the size, and a
  // backward step off the start.
  if (limit >= size || limit < 0) return TFindOutcome::foNotFound;
  const THexFindPattern pattern = View.PrepareFindData(Data.Prepared, Data.IgnoreCase, Data.IsText);
  if (!WholeUnits(View, pattern.Size())) return TFindOutcome::foSearchSizeError;
  const int64_t found = Backward ? View.Document().FindBackward(pattern, 0, limit)
                                 : View.Document().Find(pattern, limit, size - 1);
  if (found < 0) return TFindOutcome::foNotFound;
  SelectMatch(View, found, static_cast<int64_t>(pattern.Size()));
  return TFindOutcome::foFound;
}

TReplaceOutcome ReplaceMatches(THexEditView& View, const TReplaceData& Data,
                               const std::string& ReplaceAllText, const THexFindProgress& Progress) {
  const THexFindPattern search = View.PrepareFindData(Data.PreparedFind, Data.IgnoreCase, Data.FindIsText);
  // Case is never ignored for the replacement, since these bytes are written rather than compared.
  const std::vector<uint8_t> replacement =
      View.PrepareFindData(Data.PreparedReplace, false, Data.ReplaceIsText).Bytes;
  TReplaceOutcome result;
  if (!WholeUnits(View, search.Size()))
    result.Outcome = TFindOutcome::foSearchSizeError;
  else if (!WholeUnits(View, static_cast<int64_t>(replacement.size())))
    result.Outcome = TFindOutcome::foReplaceSizeError;
  // foIdle, the initial value, means here that neither size check failed.
  if (result.Outcome != TFindOutcome::foIdle) return result;

  if (Data.ReplaceAll) {
    // Starts at 0 whatever the caret position, unlike the single replacement below.
    result.Count = ReplaceAll(View, search, replacement, 0, ReplaceAllText, Progress);
  } else if (const int64_t f = View.Document().Find(search, std::max<int64_t>(View.CaretPos(), 0),
                                                    View.Document().DataSize() - 1);
             f >= 0) {
    result.Count = 1;
    View.SetCaret(f, View.CaretInCharField());
    View.SelectRange(f, f + static_cast<int64_t>(search.Size()) - 1);
    if (replacement.empty())
      View.DeleteSelection();
    else
      View.ReplaceSelection(replacement.data(), static_cast<int64_t>(replacement.size()), false);
    View.SetCaret(f, View.CaretInCharField());
  }
  result.Outcome = result.Count > 0 ? TFindOutcome::foFound : TFindOutcome::foNotFound;
  return result;
}
