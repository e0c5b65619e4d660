#include "document/engine/FindCommands.h"

#include <algorithm>

#include "hexview/engine/HexConvert.h"
#include "hexview/engine/HexReplace.h"
#include "hexview/engine/THexEditView.h"

namespace {

void SelectMatch(THexViewedDocument& Document, int64_t First, int64_t Length) {
  Document.SetCaret(First + Length - 1, Document.CaretInCharField());
  Document.SelectRange(First, First + Length - 1);
}

bool WholeUnits(const THexViewedDocument& Document, int64_t Size) {
  return Size % std::max(Document.BytesPerUnit(), 1) == 0;
}

}  // namespace

std::string PreparedInput(const std::string& Text, bool IsText, bool SwapNibbles) {
  if (IsText) return Text;
  const std::vector<uint8_t> bytes = HexTextToBytes(Text, SwapNibbles);
  return std::string(bytes.begin(), bytes.end());
}

void PrepareReplaceData(TReplaceData& Data, bool SwapNibbles) {
  Data.PreparedFind = PreparedInput(Data.FindText, Data.FindIsText, SwapNibbles);
  Data.PreparedReplace = PreparedInput(Data.ReplaceText, Data.ReplaceIsText, SwapNibbles);
}

TFindOutcome FindNext(THexViewedDocument& Document, const TFindData& Data, bool Backward) {
  if (Data.Prepared.empty()) return TFindOutcome::foIdle;
  const int64_t size = Document.DataSize();
  const int64_t step = Data.Prepared.size() == 1 && Document.SelCount() == 1 ? 1 : 0;
  // Forward: the first byte a match may start at; backward: the last byte it may end at.
  int64_t limit = std::max<int64_t>(Document.CaretPos(), 0) + step;
  if (Backward) limit = (Document.HasSelection() ? Document.SelFirst() : Document.CaretPos()) - step;
  if (limit >= size || limit < 0) return TFindOutcome::foNotFound;
  const THexFindPattern pattern = Document.PrepareFindData(Data.Prepared, Data.IgnoreCase, Data.IsText);
  if (!WholeUnits(Document, pattern.Size())) return TFindOutcome::foSearchSizeError;
  const int64_t found =
      Backward ? Document.FindBackward(pattern, 0, limit) : Document.Find(pattern, limit, size - 1);
  if (found < 0) return TFindOutcome::foNotFound;
  SelectMatch(Document, found, static_cast<int64_t>(pattern.Size()));
  return TFindOutcome::foFound;
}

TReplaceOutcome ReplaceMatches(THexViewedDocument& Document, const TReplaceData& Data,
                               const std::string& ReplaceAllText, const THexFindProgress& Progress) {
  const THexFindPattern search =
      Document.PrepareFindData(Data.PreparedFind, Data.IgnoreCase, Data.FindIsText);
  const std::vector<uint8_t> replacement =
      Document.PrepareFindData(Data.PreparedReplace, false, Data.ReplaceIsText).Bytes;
  TReplaceOutcome result;
  if (!WholeUnits(Document, search.Size()))
    result.Outcome = TFindOutcome::foSearchSizeError;
  else if (!WholeUnits(Document, static_cast<int64_t>(replacement.size())))
    result.Outcome = TFindOutcome::foReplaceSizeError;
  if (result.Outcome != TFindOutcome::foIdle) return result;

  if (Data.ReplaceAll) {
    result.Count = ReplaceAll(Document, search, replacement, 0, ReplaceAllText, Progress);
  } else if (const int64_t f =
                 Document.Find(search, std::max<int64_t>(Document.CaretPos(), 0), Document.DataSize() - 1);
             f >= 0) {
    result.Count = 1;
    Document.SetCaret(f, Document.CaretInCharField());
    Document.SelectRange(f, f + static_cast<int64_t>(search.Size()) - 1);
    if (replacement.empty())
      Document.DeleteSelection();
    else
      Document.ReplaceSelection(replacement.data(), static_cast<int64_t>(replacement.size()), false);
    Document.SetCaret(f, Document.CaretInCharField());
  }
  result.Outcome = result.Count > 0 ? TFindOutcome::foFound : TFindOutcome::foNotFound;
  return result;
}
