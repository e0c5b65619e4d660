#pragma once
// A search pattern ready for THexFinder::Find: the bytes to look for and the table every
// data byte is mapped through before it is compared with them (the folding table of the
// document's translation for a search that ignores case, else the identity).
// THexSourceFinder also folds UTF-8 data when FoldUtf8 says so; THexFinder's searches over
// bytes in memory compare them as they are.
#include <cstdint>
#include <vector>

#include "hexview/engine/HexTranslation.h"

struct THexFindPattern {
  std::vector<uint8_t> Bytes;
  THexCharTable Table{};
  bool IgnoreCase = false;
  // The data is UTF-8 text folded by FoldUtf8Text before it is compared (a UTF-8 search
  // ignoring case): a byte table cannot fold the second byte of a two-byte letter.
  bool FoldUtf8 = false;

  bool Empty() const { return Bytes.empty(); }
  int64_t Size() const { return static_cast<int64_t>(Bytes.size()); }
};
