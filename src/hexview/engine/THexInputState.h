#pragma once
// What the input rules remember between events of one hex view. The document holds the
// caret and the selection; this holds how they are being changed: a selection being
// extended, the mouse buttons, a possible drag start, the drop marker and the options.
#include "hexview/engine/HexInputTypes.h"

struct THexInputState {
  // ---- options ---------------------------------------------------------------------------
  bool WantTabs = true;
  bool EditorKeys = false;
  bool ZoomOnWheel = true;
  int FontPointSize = 11;

  // ---- the event being handled -----------------------------------------------------------
  // Modifiers held during it.
  THexShiftState Shift = 0;

  // ---- extending a selection -------------------------------------------------------------
  bool ShiftSelecting = false;
  // Position where the extension began; -1 until the first move after it started.
  int64_t ExtensionAnchor = -1;

  // ---- mouse -----------------------------------------------------------------------------
  bool LeftButtonDown = false;
  // The left press landed on a data cell: the caret follows the pointer.
  bool Tracking = false;
  // The left press landed inside the selection and the pointer has not moved since.
  bool DragCandidate = false;

  // ---- drop marker -----------------------------------------------------------------------
  bool DropShown = false;
  int DropCol = 0;
  int64_t DropRow = 0;

  // The caret, selection and size as the last event left them. When they differ at the
  // next event, something else moved them (a command, a search, undo from a menu) and an
  // extension from the old anchor would select bytes the user never chose: it ends.
  struct TSeen {
    int64_t Caret = -1;
    bool InChar = false;
    int64_t First = -1;
    int64_t Last = -1;
    int64_t Size = -1;
    bool operator==(const TSeen&) const = default;
  };
  TSeen Seen;

  // The first half of a character beyond FFFFh typed under UTF-8, waiting for its second.
  char16_t PendingHighSurrogate = 0;

  // The cell rules are redirecting a refused cell (guards against re-entering them).
  bool InCellRules = false;
};
