#pragma once
// Replacing every match of a pattern from a start position on, with the result a run of
// single replacements gives (each replacing one match, the next search going on behind
// the bytes it wrote), but in one pass over the data and as one edit.
//
// A single replacement writes the whole replacement over a match, or, when the document's
// size is locked, as many of its bytes as the match holds: a longer replacement is cut,
// a shorter one overwrites only the match's first bytes and the rest stay. The next search
// starts right behind the bytes written, so text is neither skipped nor found again (a
// replacement holding the search text is not searched).
#include <cstdint>
#include <string>
#include <vector>

#include "hexview/engine/THexByteSource.h"
#include "hexview/engine/THexFinder.h"
#include "hexview/engine/THexSourceFinder.h"

class THexEditView;

struct THexReplacePlan {
  std::vector<int64_t> Matches;  // starts of the matches replaced, in the data as it was
  int64_t MatchLength = 0;
  int64_t Written = 0;  // bytes each replacement writes
  bool SizeLocked = false;

  int64_t Count() const { return static_cast<int64_t>(Matches.size()); }
  // The bytes that change: from the first match to the end of the last one.
  int64_t First() const { return Matches.empty() ? -1 : Matches.front(); }
  int64_t OldLength() const { return Matches.empty() ? 0 : Matches.back() + MatchLength - Matches.front(); }
  int64_t NewLength() const;
  // Where the last replacement starts once all are made.
  int64_t LastMatchAfter() const;
};

// Bytes a replacement of ReplacementSize bytes writes over a match of MatchLength.
int64_t ReplacementWritten(int64_t MatchLength, int64_t ReplacementSize, bool SizeLocked);

// The matches of Pattern in Data from StartPos on that the run of single replacements
// would replace. Under a size lock an empty replacement writes nothing and cannot move
// the search on: the plan then holds only the first match. Progress as for
// THexFinder::Find; a Cancel gives an empty plan.
THexReplacePlan PlanReplaceAll(const THexFindPattern& Pattern, int64_t ReplacementSize, const uint8_t* Data,
                               int64_t DataSize, int64_t StartPos, bool SizeLocked,
                               const THexFindProgress& Progress = {});
// The same over a source, searched BlockSize bytes at a time.
THexReplacePlan PlanReplaceAll(const THexFindPattern& Pattern, int64_t ReplacementSize,
                               const THexByteSource& Data, int64_t StartPos, bool SizeLocked,
                               const THexFindProgress& Progress = {},
                               int64_t BlockSize = THexSourceFinder::DefaultBlockSize);

// The changed bytes after replacing, NewLength of them into Out: OldLength bytes of Data
// from First become these.
void ReplacedSpan(const THexReplacePlan& Plan, const uint8_t* Data, const std::vector<uint8_t>& Replacement,
                  uint8_t* Out);
void ReplacedSpan(const THexReplacePlan& Plan, const THexByteSource& Data,
                  const std::vector<uint8_t>& Replacement, uint8_t* Out);

// Replaces every match in the document from StartPos on as one ReplaceRange edit described
// UndoText (so one Undo brings every byte back), leaving the caret where
// the last replacement starts and nothing selected, as the run of single replacements
// would. Returns the number of replacements (0: nothing changed, also after a Cancel).
// An empty replacement under a size lock is refused as the single deletion is:
// "Cannot update undo storage", before anything changes.
// BlockSize: the bytes searched at a time (tests make it tiny).
int64_t ReplaceAll(THexEditView& View, const THexFindPattern& Pattern,
                   const std::vector<uint8_t>& Replacement, int64_t StartPos, const std::string& UndoText,
                   const THexFindProgress& Progress = {},
                   int64_t BlockSize = THexSourceFinder::DefaultBlockSize);
