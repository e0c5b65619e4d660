#pragma once
// At the start of the program: the recovery files of earlier sessions whose program is
// gone are offered one by one ("Recover unsaved changes to FILE?"). What can be offered
// follows RecoveryRules: over the file when it still has the recorded stamp, else as a new
// document when the record holds every byte, else only kept or discarded. A file is
// removed only when the user discards it; one that cannot be read is left where it is
// and said so; one the user puts off is asked about again at the next start.
#include <QCoreApplication>
#include <string>
#include <vector>

#include "document/engine/RecoveryRecord.h"
#include "document/engine/TRecoveryFolder.h"

class TMessageService;

struct TRecoveryChoice {
  // The recovery file, to be removed once its edits are safe elsewhere.
  std::string Name;
  TRecoveryRecord Record;
  // Over the file at Record.Path; else as a new document.
  bool OverFile = false;
};

class TRecoveryPrompt {
  Q_DECLARE_TR_FUNCTIONS(TRecoveryPrompt)
 public:
  TRecoveryPrompt(TMessageService& Messages, TRecoveryFolder Folder);
  // Asks about each file in turn; answers the edits the user chose to recover.
  std::vector<TRecoveryChoice> Ask();

 private:
  // Asks about one record; false when it is not to be recovered now.
  bool AskAbout(const std::string& Name, const TRecoveryRecord& Record, bool& OverFile);
  void Discard(const std::string& Name);
  TMessageService& FMessages;
  TRecoveryFolder FFolder;
};
