#pragma once
// A search pattern ready for THexFinder::Find: the bytes to look for and the table every
// data byte is mapped through before it is compared with them (the folding table of the
// document's translation for a search that ignores case, else the identity).
#include <cstdint>
#include <vector>

#include "hexview/engine/HexTranslation.h"

struct THexFindPattern {
  std::vector<uint8_t> Bytes;
  THexCharTable Table{};
  bool IgnoreCase = false;

  bool Empty() const { return Bytes.empty(); }
  int64_t Size() const { return static_cast<int64_t>(Bytes.size()); }
};
