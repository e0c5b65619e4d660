#include "document/engine/ExternalChangeRules.h"

TExternalChange ClassifyExternalChange(const std::optional<TFileStamp>& Loaded,
                                       const std::optional<TFileStamp>& Disk) {
  // A document that never stood for a file has nothing on disk to follow.
  if (!Loaded) return TExternalChange::ecNone;
  if (!Disk) return TExternalChange::ecDeleted;
  if (Disk->Identity != Loaded->Identity) return TExternalChange::ecReplaced;
  return *Disk == *Loaded ? TExternalChange::ecNone : TExternalChange::ecRewritten;
}

TExternalAction DecideExternalChange(const TExternalChangeState& State) {
  const TExternalChange change = ClassifyExternalChange(State.Loaded, State.Disk);
  if (change == TExternalChange::ecNone || State.QuestionOpen) return TExternalAction::eaNothing;
  if (State.HasHandled && State.Handled == State.Disk) return TExternalAction::eaNothing;
  if (change == TExternalChange::ecDeleted) return TExternalAction::eaTellDeleted;
  if (!State.Modified) return TExternalAction::eaReload;
  // A file renamed over ours leaves the descriptor we read from as it was, and a file
  // held in memory needs nothing from disk: only a file read on demand and written into
  // takes the unedited bytes away.
  if (change == TExternalChange::ecRewritten && State.ReadsOnDemand) return TExternalAction::eaAskCannotKeep;
  return TExternalAction::eaAsk;
}
