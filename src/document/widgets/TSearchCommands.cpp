#include "document/widgets/TSearchCommands.h"

#include <QInputDialog>
#include <QWidget>
#include <exception>

#include "document/engine/FindCommands.h"
#include "document/engine/GotoAddress.h"
#include "document/widgets/TMessageService.h"
#include "document/widgets/TProgressDialog.h"
#include "document/widgets/Tdlg_hex_Find.h"
#include "document/widgets/Tdlg_hex_Replace.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/widgets/THexEditorEx.h"

namespace {

// Lets the control's searches report to a progress dialog for the length of one command,
// and puts back whatever it reported to before.
class TSearchProgress {
 public:
  // The initialisers save the old flag and handler before the body overwrites them; the destructor
  // depends on that order.
  TSearchProgress(THexEditorEx& Hexed, TProgressDialog& Dialog)
      : FHexed(Hexed), FWasReporting(Hexed.Document().FindProgress()), FWasHandler(Hexed.OnProgress) {
    FHexed.OnProgress = Dialog.ProgressEvent();
    FHexed.Document().SetFindProgress(true);
  }
  // Runs on an exception too. In RunSearch this object is declared after the dialog, so the
  // dialog's handler is taken off the control while the dialog still exists.
  ~TSearchProgress() {
    FHexed.Document().SetFindProgress(FWasReporting);
    FHexed.OnProgress = FWasHandler;
  }
  // A copy would put the old state back a second time, perhaps in the middle of another command.
  TSearchProgress(const TSearchProgress&) = delete;
  TSearchProgress& operator=(const TSearchProgress&) = delete;

 private:
  THexEditorEx& FHexed;
  bool FWasReporting;
  THexProgressEvent FWasHandler;
};

}  // namespace

TSearchCommands::TSearchCommands(THexEditorEx& Hexed, TMessageService& Messages, QWidget* Owner)
    : QObject(Owner), FHexed(Hexed), FMessages(Messages), FOwner(Owner) {}

void TSearchCommands::cmFind() {
  Tdlg_hex_Find dialog(FOwner);
  dialog.Load(FindData);
  if (dialog.exec() != QDialog::Accepted) return;
  // Stored before the input is checked, so text that gives no bytes starts no search but is still
  // there when the dialog next opens.
  dialog.Store(FindData);
  FindData.Prepared = PreparedInput(FindData.Text, FindData.IsText, FHexed.Document().Layout().SwapNibbles());
  if (!FindData.Prepared.empty()) cmFindnext();
}

void TSearchCommands::cmFindnext() {
  FindAgain(false);
}

void TSearchCommands::cmFindprevious() {
  FindAgain(true);
}

// Operation is called directly and has finished on return, so the callers may let it write to
// their local variables by reference.
bool TSearchCommands::RunSearch(const QString& Caption,
                                const std::function<void(const THexFindProgress&)>& Operation) {
  QString error;
  bool cancelled = false;
  {
    // Gone before any message is shown, so it cannot pop up over it later.
    TProgressDialog progress(FOwner, Caption, tr("正在搜索…"), 100, ProgressDelay);
    try {
      TSearchProgress reporting(FHexed, progress);
      Operation(progress.FindProgress());
    } catch (const std::exception& failure) {
      error = QString::fromStdString(failure.what());
    }
    // Must be read inside the block, because the dialog is destroyed at its end.
    cancelled = progress.Cancelled();
  }
  if (!error.isEmpty()) FMessages.ShowError(error);
  return error.isEmpty() && !cancelled;
}

// The lambda ignores the handler it is given, as FindNext is not passed one; progress comes
// through the control's OnProgress, which TSearchProgress sets. The foIdle outcome matches neither
// test below and so shows nothing.
void TSearchCommands::FindAgain(bool Backward) {
  TFindOutcome outcome = TFindOutcome::foIdle;
  // A search the user cancelled says nothing: it did not look everywhere.
  if (!RunSearch(tr("查找"),
                 [&](const THexFindProgress&) { outcome = FindNext(FHexed.Document(), FindData, Backward); }))
    return;
  if (outcome == TFindOutcome::foSearchSizeError)
    FMessages.ShowError(tr("要搜索的数据的大小必须是每个单位字节的倍数"));
  else if (outcome == TFindOutcome::foNotFound)
    FMessages.ShowInformation(tr("未找到匹配。"));
}

void TSearchCommands::cmReplace() {
  Tdlg_hex_Replace dialog(FOwner);
  dialog.Load(ReplaceData);
  if (dialog.exec() != QDialog::Accepted) return;
  dialog.Store(ReplaceData);
  // The nibble order is read after the dialog closes, so the prepared data follows the layout in
  // force when the replacement starts.
  PrepareReplaceData(ReplaceData, FHexed.Document().Layout().SwapNibbles());
  Replace();
}

void TSearchCommands::Replace() {
  TReplaceOutcome result;
  const auto replace = [&](const THexFindProgress& Progress) {
    // Unlike FindNext, ReplaceMatches takes the progress handler directly.
    result = ReplaceMatches(FHexed.Document(), ReplaceData, tr("Replace all").toStdString(), Progress);
  };
  if (!RunSearch(tr("替换"), replace)) return;
  switch (result.Outcome) {
    case TFindOutcome::foSearchSizeError:
      FMessages.ShowError(tr("要搜索的数据的大小必须是每个单位字节的倍数"));
      break;
    case TFindOutcome::foReplaceSizeError:
      FMessages.ShowError(tr("更换数据的大小必须是每个单位字节的倍数"));
      break;
    case TFindOutcome::foNotFound:
      FMessages.ShowError(tr("未找到匹配。"));
      break;
    default:
      // A single replacement ends without a message; a count is shown only for ReplaceAll.
      if (ReplaceData.ReplaceAll) FMessages.ShowInformation(tr("%1 replacements.").arg(result.Count));
  }
}

void TSearchCommands::cmGoto() {
  bool ok = false;
  const QString text =
      QInputDialog::getText(FOwner, tr("转到..."), tr("地址"), QLineEdit::Normal, QString(), &ok);
  // The flag tells Cancel from an empty text confirmed with OK, which goes on to GotoTarget like
  // other input.
  if (!ok) return;
  // The data size is passed along with the text; an empty result shows the error and leaves the
  // caret where it was.
  const auto target = GotoTarget(text.toStdString(), FHexed.Document().DataSize());
  if (!target) {
    FMessages.ShowError(tr("值是无效的偏移量。"));
    return;
  }
  FHexed.Seek(*target, 0);
}
