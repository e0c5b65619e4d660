#pragma once
// The search primitives of a hex view: turning the user's search text into the byte
// pattern that matches it under the document's translation, case folding and Unicode mode,
// and a forward pattern search over a byte range.
//
// The document owns one THexFinder and hands it its bytes, translation kind, Unicode
// settings and a progress callback; the finder keeps nothing but its two byte tables.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "hexview/engine/HexTranslation.h"

// Called about 500 times over a search of the whole data with the percentage reached
// (position ÷ data size, rounded). Setting Cancel ends the search with "not found".
using THexFindProgress = std::function<void(int Percent, bool& Cancel)>;

class THexFinder {
 public:
  THexFinder();

  // The byte pattern that matches Text, and the identity and folding tables rebuilt for
  // Kind (an empty Text gives an empty pattern and leaves the tables alone).
  // With Translate, Text is the user's UTF-8 text: each character becomes its Windows-1252
  // character ("?" where 1252 has none; bytes that are not valid UTF-8 are taken as 1252
  // characters themselves), lower-cased with IgnoreCase, then converted to Kind. With
  // UnicodeChars the characters instead become UTF-16 code units, two bytes each in the
  // order UnicodeBigEndian says, lower-cased where they are 1252 characters; a Unicode
  // document always uses tkAsIs, so Kind does not apply to them.
  // Without Translate, Text holds raw bytes (for instance from HexTextToBytes), which are
  // returned as they are, lower-cased as 1252 characters with IgnoreCase.
  // With IgnoreCase the result is finally mapped through the new folding table, as Find maps
  // the data, so that the text always finds its own bytes.
  std::vector<uint8_t> PrepareFindData(std::string_view Text, bool IgnoreCase, bool Translate,
                                       THexTranslationKind Kind, bool UnicodeChars, bool UnicodeBigEndian);

  // Position of the first occurrence of Pattern[0 .. Count) in Data that starts at or after
  // StartPos and ends at or before EndPos, or -1. Every data byte is first mapped through
  // the folding table (IgnoreCase) or the identity table; the pattern is compared as it is.
  // EndPos beyond the data is lowered to DataSize - 1, a negative StartPos counts as 0, and
  // an impossible range (or Count < 1) gives -1 without looking at the data. Progress, when
  // given, is reported about 500 times per whole-data search; a Cancel gives -1.
  // Runs in time linear in the range searched whatever the data and pattern are.
  int64_t Find(const uint8_t* Pattern, int64_t Count, const uint8_t* Data, int64_t DataSize, int64_t StartPos,
               int64_t EndPos, bool IgnoreCase, const THexFindProgress& Progress = {}) const;

  // Every match Find would give in turn, overlapping ones included, for the cost of one
  // preparation: OnMatch gets each start in increasing order and returns false to stop.
  // Returns how many matches were reported.
  int64_t FindEach(const uint8_t* Pattern, int64_t Count, const uint8_t* Data, int64_t DataSize,
                   int64_t StartPos, int64_t EndPos, bool IgnoreCase,
                   const std::function<bool(int64_t Position)>& OnMatch) const;

  const THexCharTable& IdentityTable() const { return FIdentityTable; }
  // Entry b: the byte that stands, under the kind of the last PrepareFindData, for the
  // lower-case form of the character byte b stands for.
  const THexCharTable& FoldingTable() const { return FFoldingTable; }

 private:
  void RebuildTables(THexTranslationKind Kind);

  THexCharTable FIdentityTable;
  THexCharTable FFoldingTable;
};
