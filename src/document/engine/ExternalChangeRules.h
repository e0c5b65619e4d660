#pragma once
// What a document window does when the file it shows may have changed on disk: the rules
// alone, from stamps and flags, so that every case can be checked in a table.
//
// Loaded is the file as the document last read or wrote it; Disk the file at the name now
// (none: nothing there). Handled is the disk state the window already reacted to, so that
// one change is acted on once, never in a loop; a question that is still open stops every
// other reaction until it is answered.
#include <cstdint>
#include <optional>

#include "hexview/engine/FileStamp.h"

enum class TExternalChange : uint8_t {
  ecNone,       // nothing changed, or nothing our document depends on
  ecReplaced,   // another file stands at the name (renamed over it, or made anew)
  ecRewritten,  // the same file, written into
  ecDeleted,    // nothing stands at the name any more
};

enum class TExternalAction : uint8_t {
  eaNothing,
  // Unmodified: read the file again, keeping caret, scroll position and bookmarks.
  eaReload,
  // Modified: ask once whether to reload, keep the edits or save them elsewhere.
  eaAsk,
  // Modified, but the edits cannot be kept as they are: the document reads its unedited
  // bytes from the very file that was written into. Ask whether to reload or save elsewhere.
  eaAskCannotKeep,
  // The file is gone: say so; the window keeps everything, and Save writes the file anew.
  eaTellDeleted,
};

struct TExternalChangeState {
  std::optional<TFileStamp> Loaded;
  std::optional<TFileStamp> Disk;
  // Whether the window already reacted to a disk state, and to which.
  bool HasHandled = false;
  std::optional<TFileStamp> Handled;
  bool Modified = false;
  // The document reads unedited bytes from the file as needed (not held in memory).
  bool ReadsOnDemand = false;
  bool QuestionOpen = false;
};

TExternalChange ClassifyExternalChange(const std::optional<TFileStamp>& Loaded,
                                       const std::optional<TFileStamp>& Disk);
TExternalAction DecideExternalChange(const TExternalChangeState& State);
