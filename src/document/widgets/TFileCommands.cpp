#include "document/widgets/TFileCommands.h"

#include <QFile>
#include <QLocale>

#include "common/widgets/TWaitCursor.h"
#include "document/engine/ReloadKeep.h"
#include "document/widgets/TDiskFollower.h"
#include "document/widgets/TEditorStatusBar.h"
#include "document/widgets/TFileDialogs.h"
#include "document/widgets/TMessageService.h"
#include "document/widgets/TSourceLoader.h"
#include "hexview/engine/AtomicFileWriter.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/widgets/THexEditorEx.h"

namespace {

QString ErrorText(const std::exception& Error) {
  return QString::fromStdString(Error.what());
}

}  // namespace

TFileCommands::TFileCommands(THexEditorEx& Hexed, TSourceLoader& Source, TDiskFollower& Disk,
                             TEditorStatusBar& StatusBar, TMessageService& Messages, TFileDialogs& Dialogs,
                             TRun Run, std::function<QString()> Title, QObject* Parent)
    : QObject(Parent),
      FHexed(Hexed),
      FSource(Source),
      FDisk(Disk),
      FStatusBar(StatusBar),
      FMessages(Messages),
      FDialogs(Dialogs),
      FRun(std::move(Run)),
      FTitle(std::move(Title)) {}

bool TFileCommands::SaveToPath(const QString& Path) {
  THexViewedDocument& document = FHexed.Document();
  // The document stays bound to its own file: saving elsewhere writes a copy.
  const std::string boundName = document.FileName();
  const std::optional<TFileIdentity> boundFile = document.FileIdentity();
  const std::optional<TFileStamp> boundStamp = document.FileStamp();
  const bool boundReadOnly = document.ReadOnlyFile();
  const bool copy = Path != FSource.Path();
  // Only the file the bytes came from is ever replaced in place.
  if (!copy && boundName != Path.toStdString()) {
    FMessages.ShowError(tr("%1 未载入此窗口，不会被覆盖。").arg(Path));
    return false;
  }
  if (!WriteDocument(Path)) return false;
  if (copy) {
    document.SetFileName(boundName);
    document.SetFileIdentity(boundFile);
    document.SetFileStamp(boundStamp);
    document.SetReadOnlyFile(boundReadOnly);
  } else {
    // Our own save put a new file at the name: follow that one.
    FDisk.Follow(FSource.Path());
  }
  emit Changed();
  if (copy) FStatusBar.ShowSavedCopy(Path);
  return true;
}

mode_t TFileCommands::NewFileMode() const {
  // Sectors and memory may hold secrets: their files are the user's alone.
  return FSource.Kind() == skFile ? 0666 : 0600;
}

bool TFileCommands::WriteDocument(const QString& Path) {
  THexViewedDocument& document = FHexed.Document();
  document.SetNewFileMode(NewFileMode());
  try {
    TWaitCursor wait;
    document.SaveToFile(Path.toStdString());
  } catch (const EFileReplaced& error) {
    // Someone put another file at the name, or wrote into the file, since it was opened:
    // write over it only when the user says so.
    const QString question = dynamic_cast<const EFileRewritten*>(&error) != nullptr
                                 ? tr("%1 已被另一个程序更改。仍要覆盖吗？").arg(Path)
                                 : tr("%1 已被另一个文件替换。仍要保存吗？").arg(Path);
    if (FMessages.AskYesNoCancel(question) != QMessageBox::Yes) return false;
    document.SetFileIdentity(std::nullopt);
    document.SetFileStamp(std::nullopt);
    return WriteDocument(Path);
  } catch (const std::exception& error) {
    FMessages.ShowError(ErrorText(error));
    return false;
  }
  return true;
}

bool TFileCommands::ConfirmSave() {
  if (!FHexed.Document().Modified()) return true;
  const QString name = FSource.HasFile() ? FSource.Path() : FTitle();
  switch (FMessages.AskYesNoCancel(tr("将更改保存到文件 %1？").arg(name))) {
    case QMessageBox::No:
      return true;
    case QMessageBox::Yes:
      break;
    default:
      return false;
  }
  if (FSource.HasFile()) return SaveToPath(FSource.Path());
  // A new document or a dump has no file to go back to: ask where to save it.
  const QString path = FDialogs.AskSaveFile();
  return !path.isEmpty() && SaveToPath(path);
}

bool TFileCommands::Refresh() {
  if (!FSource.HasFile() || !ConfirmSave()) return false;
  try {
    FSource.OpenFile(FSource.Path());
  } catch (const std::exception& error) {
    FMessages.ShowError(ErrorText(error));
    emit Changed();
    return false;
  }
  return true;
}

void TFileCommands::ReloadInPlace() {
  if (!FSource.HasFile()) return;
  const THexViewedDocument& document = FHexed.Document();
  const int64_t caret = document.CaretPos();
  const bool inChars = document.CaretInCharField();
  const THexBookmarks bookmarks = document.Bookmarks();
  const auto top = FHexed.TopRow();
  const auto left = FHexed.LeftCol();
  const QString path = FSource.Path();
  try {
    FSource.OpenFile(path);
  } catch (const std::exception& error) {
    FStatusBar.ShowNotice(tr("无法重新载入另一个程序更改的文件：%1").arg(ErrorText(error)));
    return;
  }
  const int64_t size = FHexed.Document().Size();
  FHexed.Document().SetBookmarks(BookmarksThatFit(bookmarks, size));
  FHexed.Document().SetCaret(CaretThatFits(caret, size, FHexed.Document().InsertMode()), inChars);
  FHexed.SetTopLeft(top, left);
  emit Changed();
  FStatusBar.ShowNotice(tr("%1 已被另一个程序更改，已重新载入。").arg(path));
}

void TFileCommands::SaveElsewhere() {
  // The changed file stays as the other program left it; the window moves to the copy, so
  // that what it shows and what it saves are the user's.
  const QString path = FDialogs.AskSaveFile();
  if (path.isEmpty() || path == FSource.Path() || !SaveToPath(path)) return;
  try {
    FSource.OpenFile(path);
  } catch (const std::exception& error) {
    FMessages.ShowError(ErrorText(error));
  }
}

void TFileCommands::SaveSelectionAs() {
  THexViewedDocument& document = FHexed.Document();
  if (document.SelCount() == 0) return;
  const QString path = FDialogs.AskSaveFile();
  if (path.isEmpty()) return;
  TAtomicWriteOptions options;
  options.NewFileMode = NewFileMode();
  try {
    TWaitCursor wait;
    WriteStreamAtomically(
        path.toStdString(),
        [&](std::ostream& Out) { document.SaveRangeToStream(Out, document.SelFirst(), document.SelCount()); },
        options);
  } catch (const std::exception& error) {
    FMessages.ShowError(ErrorText(error));
  }
}

void TFileCommands::InsertFileBytes(bool Append) {
  const QString path = FDialogs.AskOpenFile();
  if (path.isEmpty()) return;
  // The whole file first: a read error leaves the document as it was.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    FMessages.ShowError(tr("Cannot open %1. (%2)").arg(path, file.errorString()));
    return;
  }
  // The bytes are held in memory until they are inserted.
  if (file.size() > THexDocument::MaxMemoryBlock) {
    const QLocale locale;
    FMessages.ShowError(tr("%1 有 %2，太大，无法插入；一次最多可以插入 %3。")
                            .arg(path, locale.formattedDataSize(file.size()),
                                 locale.formattedDataSize(THexDocument::MaxMemoryBlock)));
    return;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    FMessages.ShowError(tr("Cannot read %1. (%2)").arg(path, file.errorString()));
    return;
  }
  if (bytes.isEmpty()) return;
  FRun([&] {
    THexViewedDocument& document = FHexed.Document();
    if (Append)
      document.AppendBuffer(bytes.constData(), bytes.size(), true, tr("Append File").toStdString());
    else
      document.InsertBuffer(bytes.constData(), bytes.size(), document.CaretPos(), true,
                            tr("Insert File").toStdString());
  });
}
