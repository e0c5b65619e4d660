#pragma once
// One run of document bytes: Length bytes of a source from Offset on. A document is the
// sequence of its pieces; which sources there are is the store's business.
#include <cstdint>

// The file or block the document was opened on, the bytes the user added, and the tails
// nibble shifts rewrote.
enum THexPieceSource : uint8_t { psOriginal, psAdded, psShifted };

struct THexPiece {
  THexPieceSource Source = psOriginal;
  int64_t Offset = 0;
  int64_t Length = 0;
  bool operator==(const THexPiece&) const = default;
};
