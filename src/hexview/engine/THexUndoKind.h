#pragma once
// Kinds of undo records. A kind's number is also its bit number in a record's flags.
#include <cstdint>

enum THexUndoKind : uint8_t {
  ukChangeBytes,
  ukRemoveData,
  ukInsertBuffer,
  ukReplace,
  ukAppendBuffer,
  ukInsertNibble,
  ukDeleteNibble,
  ukConvert,
  ukCursorMovement,
  ukMultiple,
  ukAllData,
};

constexpr int HexUndoKindCount = 11;

// Default description of each kind, indexed by THexUndoKind.
extern const char* const UndoKindDescriptions[HexUndoKindCount];
