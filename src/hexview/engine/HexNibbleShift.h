#pragma once
// Inserting or deleting one half-byte moves every nibble after it by one place, across the
// whole tail of the document. The shifted tail is built in a temporary file (THexShiftFile)
// so that it is never held twice in memory.
#include <functional>

#include "hexview/engine/THexMemoryStream.h"

// Pos must lie in 0 .. Size - 1 of a non-empty Data. Insert adds a zero nibble at Pos (the
// high one with AtHighNibble, else the low one) and grows Data by one byte whose low nibble
// is 0; delete removes the nibble there, keeps the size and lets a zero nibble in at the end.
// BeforeChange runs once the shifted copy is safely in the temporary file and before Data
// changes; whatever fails up to there leaves Data as it was.
void ShiftNibbles(THexMemoryStream& Data, int Pos, bool Insert, bool AtHighNibble,
                  const std::function<void()>& BeforeChange = {});
