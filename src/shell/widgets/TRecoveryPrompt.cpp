/*
 * Turns the files of a recovery folder into a list of edits to bring back. Ask reads and decodes
 * one file after another and hands the record to AskAbout, which gathers the facts, lets
 * DecideRecovery pick the offer and puts the question. Nothing is recovered here: the caller gets
 * the accepted records with their file names.
 */
#include "shell/widgets/TRecoveryPrompt.h"

#include "document/engine/RecoveryRules.h"
#include "document/widgets/TMessageService.h"

TRecoveryPrompt::TRecoveryPrompt(TMessageService& Messages, TRecoveryFolder Folder)
    : FMessages(Messages), FFolder(std::move(Folder)) {}

std::vector<TRecoveryChoice> TRecoveryPrompt::Ask() {
  std::vector<TRecoveryChoice> chosen;
  FFolder.RemoveStaleTemporaries();
  for (const std::string& name : FFolder.Names()) {
    TRecoveryRecord record;
    try {
      // Caught per file, so one damaged file costs a warning and the loop goes on with the next.
      record = DecodeRecovery(FFolder.Read(name));
    } catch (const std::exception& error) {
      FMessages.ShowWarning(
          tr("恢复文件 %1 无法读取（%2），它保留在原处。")
              .arg(QString::fromStdString(FFolder.FileOf(name)), QString::fromUtf8(error.what())));
      continue;
    }
    bool overFile = false;
    // The record is moved only after AskAbout, which takes it by reference, has returned.
    if (AskAbout(name, record, overFile)) chosen.push_back({name, std::move(record), overFile});
  }
  return chosen;
}

bool TRecoveryPrompt::AskAbout(const std::string& Name, const TRecoveryRecord& Record, bool& OverFile) {
  TRecoveryFacts facts;
  facts.OwnerRunning = RecordOwnerRunning(Record.OwnerPid, Record.OwnerStart);
  facts.HasPath = !Record.Path.empty();
  facts.ReadsFile = Record.ReadsFile();
  facts.Recorded = Record.Stamp;
  // A record without a path has no file to compare, so Disk keeps its initial value.
  if (facts.HasPath) facts.Disk = FileStampOf(Record.Path);
  const TRecoveryOffer offer = DecideRecovery(facts);
  if (offer == TRecoveryOffer::roLeave) return false;
  const QString name = QString::fromStdString(facts.HasPath ? Record.Path : Record.Title);
  QString text = tr("恢复对 %1 的未保存更改？").arg(name);
  QList<TMessageChoice> choices;
  switch (offer) {
    case TRecoveryOffer::roApply:
    case TRecoveryOffer::roAsNew:
      choices = {{QMessageBox::Yes, tr("恢复")}};
      break;
    case TRecoveryOffer::roNewOrDiscard:
      text += QStringLiteral("\n\n") +
              tr("这些更改之后，该文件已被更改或删除，因此无法在其上恢复；可以将它们作为新文档打开。");
      choices = {{QMessageBox::Yes, tr("作为新文档恢复")}};
      break;
    // No Yes choice is added here, so two choices remain below instead of three; that count makes
    // Cancel the default button.
    default:
      text += QStringLiteral("\n\n") +
              tr("这些更改之后，该文件已被更改或删除，而这些更改需要该文件原来的字节，因此无法恢复。");
      break;
  }
  choices += {{QMessageBox::No, tr("丢弃")}, {QMessageBox::Cancel, tr("下次启动时再问")}};
  // Enter recovers, which writes nothing yet; Escape puts the question off.
  const bool canRecover = choices.size() == 3;
  switch (FMessages.AskChoice(text, choices, QMessageBox::Cancel,
                              canRecover ? QMessageBox::Yes : QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      // Only roApply writes over the file; roAsNew and roNewOrDiscard leave this false.
      OverFile = offer == TRecoveryOffer::roApply;
      return true;
    case QMessageBox::No:
      Discard(Name);
      return false;
    default:
      return false;
  }
}

void TRecoveryPrompt::Discard(const std::string& Name) {
  try {
    FFolder.Remove(Name);
  } catch (const std::exception& error) {
    FMessages.ShowWarning(QString::fromUtf8(error.what()));
  }
}
