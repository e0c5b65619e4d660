/*
 * Holds the default undo texts, kept in THexUndoKind order because lookups index by kind.
 */
#include "hexview/engine/THexUndoKind.h"

const char* const UndoKindDescriptions[HexUndoKindCount] = {
    "Change byte(s)",  "Remove data",
    "Insert buffer",   "替换",
    "Append buffer",   "插入半字节",
    "删除半字节",      "转换",
    "Cursor movement", "Multiple modification",
    "All data saved",
};
