#pragma once
// Inserting or deleting one half-byte moves every nibble after it by one place, across the
// whole tail of the document. The shifted tail is built in a temporary file (THexShiftFile)
// and then added to the store as one new run that replaces the old tail.
#include <cstdint>
#include <functional>

#include "hexview/engine/THexByteStore.h"

// Pos must lie in 0 .. Size - 1 of a non-empty Data. Insert adds a zero nibble at Pos (the
// high one with AtHighNibble, else the low one) and grows Data by one byte whose low nibble
// is 0; delete removes the nibble there, keeps the size and lets a zero nibble in at the end.
// BeforeChange runs once the shifted copy is safely in the temporary file and the memory for
// the new tail is there, before Data changes; whatever fails up to there leaves Data as it was.
void ShiftNibbles(THexByteStore& Data, int64_t Pos, bool Insert, bool AtHighNibble,
                  const std::function<void()>& BeforeChange = {});
