#pragma once
// One run of document bytes: Length bytes of a source from Offset on. A document is the
// sequence of its pieces; which sources there are is the store's business.
#include <cstdint>

enum THexPieceSource : uint8_t { psOriginal, psAdded };

struct THexPiece {
  THexPieceSource Source = psOriginal;
  int64_t Offset = 0;
  int64_t Length = 0;
  bool operator==(const THexPiece&) const = default;
};
