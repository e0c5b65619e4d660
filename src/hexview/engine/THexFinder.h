#pragma once
// The search primitives of a hex view: turning the user's search text into the pattern that
// matches it under the document's translation, case folding and Unicode mode, and a forward
// pattern search over a byte range in either direction.
//
// The finder keeps nothing between calls: a pattern carries the table the data is mapped
// through, so a search needs nothing but the pattern and the bytes.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "hexview/engine/HexTranslation.h"
#include "hexview/engine/THexFindPattern.h"

// Called about 500 times over a search of the whole data with the percentage reached
// (position ÷ data size, rounded). Setting Cancel ends the search with "not found".
using THexFindProgress = std::function<void(int Percent, bool& Cancel)>;

class THexFinder {
 public:
  // The pattern that matches Text (an empty Text gives an empty pattern).
  // With Translate under tkUtf8, Text's own UTF-8 bytes are the pattern; IgnoreCase folds
  // them with FoldUtf8Text and sets FoldUtf8, so that THexSourceFinder folds the data alike
  // (the table stays the identity). Without Translate, IgnoreCase folds A-Z only.
  // With Translate, Text is the user's UTF-8 text: each character becomes its Windows-1252
  // character ("?" where 1252 has none; bytes that are not valid UTF-8 are taken as 1252
  // characters themselves), then converted to Kind. With
  // UnicodeChars the characters instead become UTF-16 code units, two bytes each in the
  // order UnicodeBigEndian says; a Unicode document always uses tkAsIs, so Kind does not
  // apply to them.
  // Without Translate, Text holds raw bytes (for instance from HexTextToBytes), taken as
  // they are.
  // With IgnoreCase the pattern carries Kind's folding table and its bytes are those of the
  // search without IgnoreCase mapped through it, as Find maps the data: an ignore-case
  // search finds everything the exact one finds, and more. Without, it carries the identity
  // table.
  static THexFindPattern PrepareFindData(std::string_view Text, bool IgnoreCase, bool Translate,
                                         THexTranslationKind Kind, bool UnicodeChars, bool UnicodeBigEndian);

  // Position of the first occurrence of the pattern in Data that starts at or after
  // StartPos and ends at or before EndPos, or -1. Every data byte is first mapped through
  // the pattern's table; the pattern's bytes are compared as they are.
  // EndPos beyond the data is lowered to DataSize - 1, a negative StartPos counts as 0, and
  // an impossible range (or an empty pattern) gives -1 without looking at the data.
  // Progress, when given, is reported about 500 times per whole-data search; a Cancel
  // gives -1. Runs in time linear in the range searched whatever the data and pattern are.
  static int64_t Find(const THexFindPattern& Pattern, const uint8_t* Data, int64_t DataSize, int64_t StartPos,
                      int64_t EndPos, const THexFindProgress& Progress = {});
  // The same for Count pattern bytes at Pattern compared with data mapped through Table.
  static int64_t Find(const uint8_t* Pattern, int64_t Count, const THexCharTable& Table, const uint8_t* Data,
                      int64_t DataSize, int64_t StartPos, int64_t EndPos,
                      const THexFindProgress& Progress = {});

  // The last occurrence in the same range: of the positions Find can find there, the
  // greatest. Progress is reported about 500 times over a whole-data search, as the share
  // of the data covered from the end; a Cancel gives -1. Linear time, as Find.
  static int64_t FindBackward(const THexFindPattern& Pattern, const uint8_t* Data, int64_t DataSize,
                              int64_t StartPos, int64_t EndPos, const THexFindProgress& Progress = {});
  static int64_t FindBackward(const uint8_t* Pattern, int64_t Count, const THexCharTable& Table,
                              const uint8_t* Data, int64_t DataSize, int64_t StartPos, int64_t EndPos,
                              const THexFindProgress& Progress = {});

  // Every match Find would give in turn, overlapping ones included, for the cost of one
  // preparation: OnMatch gets each start in increasing order and returns false to stop.
  // Returns how many matches were reported.
  static int64_t FindEach(const THexFindPattern& Pattern, const uint8_t* Data, int64_t DataSize,
                          int64_t StartPos, int64_t EndPos,
                          const std::function<bool(int64_t Position)>& OnMatch);

  // Matches one after another for the cost of one preparation, each search going on from
  // where OnMatch says: OnMatch gets a match's start and returns the position the next
  // match may start at, or anything not past the match's start to stop. Progress as in
  // Find, counted over the whole chain. Returns how many matches were reported.
  static int64_t FindChain(const THexFindPattern& Pattern, const uint8_t* Data, int64_t DataSize,
                           int64_t StartPos, int64_t EndPos,
                           const std::function<int64_t(int64_t Position)>& OnMatch,
                           const THexFindProgress& Progress = {});

  static const THexCharTable& IdentityTable();
  // Entry b: the byte that stands, under Kind, for the lower-case form of the character byte
  // b stands for.
  static THexCharTable FoldingTable(THexTranslationKind Kind);
};
