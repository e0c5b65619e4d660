/*
 * Turns what the file watch sees into one reaction at a time: Check gathers the document's stamp,
 * the disk's stamp and what was handled before, lets DecideExternalChange choose, and then emits a
 * signal or asks the user. Ask and Keep carry out the user's answer.
 */
#include "document/widgets/TDiskFollower.h"

#include <QFile>
#include <QTimer>

#include "document/engine/ExternalChangeRules.h"
#include "document/widgets/TFileWatch.h"
#include "document/widgets/TMessageService.h"
#include "hexview/engine/THexDocument.h"

TDiskFollower::TDiskFollower(THexDocument& Document, TMessageService& Messages, QObject* Parent)
    : QObject(Parent), FDocument(Document), FMessages(Messages), FWatch(new TFileWatch(this)) {
  connect(FWatch, &TFileWatch::Changed, this, &TDiskFollower::Check);
}

void TDiskFollower::Follow(const QString& Path) {
  // The flag and the stamp work as a pair: a set flag with an empty stamp means that a deletion
  // was handled, a cleared flag that nothing was.
  FHasHandled = false;
  FHandled.reset();
  FWatch->Watch(Path);
}

const QString& TDiskFollower::Path() const {
  return FWatch->Path();
}

void TDiskFollower::Check() {
  if (Path().isEmpty()) return;
  TExternalChangeState state;
  state.Loaded = FDocument.FileStamp();
  state.Disk = FileStampOf(QFile::encodeName(Path()).toStdString());
  state.HasHandled = FHasHandled;
  state.Handled = FHandled;
  state.Modified = FDocument.Modified();
  state.ReadsOnDemand = FDocument.ReadsFileOnDemand();
  state.QuestionOpen = FQuestionOpen;
  switch (DecideExternalChange(state)) {
    case TExternalAction::eaNothing:
      return;
    case TExternalAction::eaReload:
      // Recorded before the signal, because a directly connected slot may call Follow before emit
      // returns, and writing afterwards would undo its reset.
      FHasHandled = true;
      FHandled = state.Disk;
      emit ReloadWanted();
      return;
    case TExternalAction::eaTellDeleted:
      FHasHandled = true;
      FHandled.reset();
      emit Notice(tr("%1 已被另一个程序删除。窗口保留其内容；保存会重新创建该文件。").arg(Path()));
      return;
    case TExternalAction::eaAsk:
      Ask(true, state.Disk);
      return;
    case TExternalAction::eaAskCannotKeep:
      Ask(false, state.Disk);
      return;
  }
}

void TDiskFollower::Ask(bool CanKeep, const std::optional<TFileStamp>& Disk) {
  FHasHandled = true;
  FHandled = Disk;
  const QString text = CanKeep ? tr("%1 已被另一个程序更改，而此窗口中有未保存的更改。").arg(Path())
                               : tr("%1 已被另一个程序改写。此窗口的未更改字节是按需从该文件读取的，"
                                    "因此对这么大的文档无法保留您的更改；请重新载入或将更改另存为新文件。")
                                     .arg(Path());
  const QList<TMessageChoice> choices = {
      {QMessageBox::Yes, tr("重新载入并放弃我的更改")},
      {QMessageBox::No, CanKeep ? tr("保留我的更改") : tr("暂不处理")},
      {QMessageBox::Save, tr("将我的更改另存为…")},
  };
  // The watch may call Check again while the question waits; the flag tells the decision that one
  // is already open.
  FQuestionOpen = true;
  // Enter, like Escape, must not pick an answer that drops anything.
  const QMessageBox::StandardButton answer = FMessages.AskChoice(text, choices, QMessageBox::No);
  FQuestionOpen = false;
  if (answer == QMessageBox::Yes) {
    emit ReloadWanted();
  } else if (answer == QMessageBox::Save) {
    // When the edits cannot be kept, No does nothing here: the document's stamp stays as it was,
    // and only FHandled remembers this disk state.
    emit SaveElsewhereWanted();
  } else if (CanKeep) {
    Keep(Disk);
  }
  // The file may have changed again while the question was open.
  QTimer::singleShot(0, this, &TDiskFollower::Check);
}

void TDiskFollower::Keep(const std::optional<TFileStamp>& Disk) {
  // The user has seen this state of the file and chose their edits: Save writes over it
  // without asking again, unless it changes once more.
  FDocument.SetFileStamp(Disk);
  // Without a file on disk there is no identity either, so both are passed on empty.
  FDocument.SetFileIdentity(Disk ? std::optional<TFileIdentity>(Disk->Identity) : std::nullopt);
  emit Notice(tr("已保留您的更改；保存时将覆盖另一个程序写入的 %1。").arg(Path()));
}
