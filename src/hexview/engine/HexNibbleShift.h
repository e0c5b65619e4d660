#pragma once
// Inserting or deleting one half-byte moves every nibble after it by one place, across the
// whole tail of the document. The new tail is written once into the store's temporary file
// of shifted tails (THexShiftSource), read back only as it is needed, and takes the place
// of the old tail as one piece: the shift costs disk space for the tail, not memory.
#include <cstdint>
#include <functional>

#include "hexview/engine/THexByteStore.h"

// Pos must lie in 0 .. Size - 1 of a non-empty Data. Insert adds a zero nibble at Pos (the
// high one with AtHighNibble, else the low one) and grows Data by one byte whose low nibble
// is 0; delete removes the nibble there, keeps the size and lets a zero nibble in at the end.
// BeforeChange runs once the new tail is safely in the temporary file and the room for its
// piece is there, before Data changes; whatever fails up to there leaves Data as it was.
void ShiftNibbles(THexByteStore& Data, int64_t Pos, bool Insert, bool AtHighNibble,
                  const std::function<void()>& BeforeChange = {});
