#pragma once
// The rules of the document window's Find next, Find previous and Replace, without a
// screen: what is searched from where, what is selected afterwards, and which message the
// window shows.
//
// Find next searches from the caret; a one-byte search with exactly one byte selected
// starts one byte further, so it does not find the byte it has just selected. A match is
// selected with the caret on its last byte, so the next search starts there: a match may
// begin on the last byte of the previous one. Find previous is the mirror image: it finds
// the last match that ends at or before the first selected byte (the caret without a
// selection; one byte earlier for the one-byte case), so a match may end on the first byte
// of the following one, and selects it the same way.
#include <cstdint>
#include <string>

#include "document/engine/TFindData.h"
#include "document/engine/TReplaceData.h"
#include "hexview/engine/THexFinder.h"

class THexEditView;

enum class TFindOutcome : uint8_t {
  foIdle,              // nothing to search for
  foFound,             // the match is selected
  foNotFound,          // "未找到匹配。"
  foSearchSizeError,   // the search bytes are not whole units
  foReplaceSizeError,  // the replacement bytes are not whole units
};

struct TReplaceOutcome {
  TFindOutcome Outcome = TFindOutcome::foIdle;
  int64_t Count = 0;  // replacements made
};

// The prepared bytes of typed input: the text itself, or the bytes of its hexadecimal
// digits (HexTextToBytes, honouring the document's nibble order).
std::string PreparedInput(const std::string& Text, bool IsText, bool SwapNibbles);
// Fills both prepared byte strings of Data from its texts. An empty replacement text
// stays empty whatever its kind.
void PrepareReplaceData(TReplaceData& Data, bool SwapNibbles);

TFindOutcome FindNext(THexEditView& View, const TFindData& Data, bool Backward);

// One replacement at the first match from the caret (one undo step; the caret stays where
// the match began, nothing selected), or with Data.ReplaceAll every match from the start
// as one undo step described ReplaceAllText (HexReplace.h). Edits the document refuses
// raise as they do; Progress may cancel a replace-all before anything changes (count 0,
// foNotFound).
TReplaceOutcome ReplaceMatches(THexEditView& View, const TReplaceData& Data,
                               const std::string& ReplaceAllText, const THexFindProgress& Progress = {});
