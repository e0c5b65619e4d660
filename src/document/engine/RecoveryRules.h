#pragma once
// What the start of the program offers for one recovery file: the rules alone, from the
// record and what stands on disk now.
#include <cstdint>
#include <optional>

#include "hexview/engine/FileStamp.h"

enum class TRecoveryOffer : uint8_t {
  // The program that writes it is still running: not ours to offer.
  roLeave,
  // Put the edits back over the file they were made to (it still has the stamp).
  roApply,
  // A new document or a dump: recovered as a new document.
  roAsNew,
  // The file changed since, but the record holds every byte: offered as a new document
  // or discarded, the user's choice.
  roNewOrDiscard,
  // The file changed since and the record needs its bytes: the edits cannot be put back;
  // kept for later or discarded, the user's choice.
  roKeepOrDiscard,
};

struct TRecoveryFacts {
  bool OwnerRunning = false;
  bool HasPath = false;
  bool ReadsFile = false;
  std::optional<TFileStamp> Recorded;
  std::optional<TFileStamp> Disk;
};

TRecoveryOffer DecideRecovery(const TRecoveryFacts& Facts);
