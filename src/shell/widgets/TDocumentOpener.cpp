/*
 * Turns paths, command lines and recovery records into document windows. OpenInNewWindow is the
 * common end of these routes: it creates the window, lets a loader fill it and discards it when
 * the loader throws or declines. OpenCommandLine reduces its parameters to paths for OpenFiles,
 * which runs OpenFile on one after another. Standard exceptions from a loader become error
 * messages here, so callers see just a bool.
 */
#include "shell/widgets/TDocumentOpener.h"

#include <QFileInfo>
#include <exception>
#include <string>
#include <vector>

#include "document/engine/FormatText.h"
#include "document/engine/PathKind.h"
#include "document/widgets/TFileDialogs.h"
#include "document/widgets/TMessageService.h"
#include "document/widgets/Tmdi_hex_Editor.h"
#include "shell/engine/TCommandLineAccumulator.h"
#include "shell/widgets/TDocumentWindows.h"
#include "shell/widgets/TFrameSettings.h"
#include "shell/widgets/TRecentFilesMenu.h"
#include "shell/widgets/TRecoveryPrompt.h"

TDocumentOpener::TDocumentOpener(TDocumentWindows& Windows, TMessageService& Messages, TFileDialogs& Dialogs,
                                 TRecentFilesMenu& Recent, QObject* Parent)
    : QObject(Parent), FWindows(Windows), FMessages(Messages), FDialogs(Dialogs), FRecent(Recent) {}

// Changed is emitted after a failure too, because Step may have altered something before it threw.
bool TDocumentOpener::Attempt(const std::function<void()>& Step) {
  try {
    Step();
  } catch (const std::exception& error) {
    FMessages.ShowError(QString::fromUtf8(error.what()));
    emit Changed();
    return false;
  }
  emit Changed();
  return true;
}

bool TDocumentOpener::OpenInNewWindow(const QString& Caption, int IconIndex, const QString& PathOrDescription,
                                      const std::function<bool(Tmdi_hex_Editor&)>& Load) {
  // The window has to exist before loading, since Load fills the editor it is given.
  Tmdi_hex_Editor* document = FWindows.Create(Caption, IconIndex, PathOrDescription);
  try {
    if (!Load(*document)) {
      // Cancelled by the user: nothing to say.
      FWindows.Discard(document);
      return false;
    }
  } catch (const std::exception& error) {
    // A window whose source could not be read would show nothing true, and its Save
    // could reach a file it never held: it goes before the reason is shown.
    FWindows.Discard(document);
    FMessages.ShowError(QString::fromUtf8(error.what()));
    return false;
  }
  // The failing paths need no signal here, because Discard emits the Changed of TDocumentWindows.
  emit Changed();
  return true;
}

QString TDocumentOpener::NotAFileText(const QString& Path) const {
  switch (ClassifyPath(Path.toStdString())) {
    case TPathKind::Folder:
      return tr("%1 是文件夹，不是文件。").arg(Path);
    case TPathKind::NamedPipe:
      return tr("%1 是命名管道 (FIFO)，不是普通文件，无法打开。").arg(Path);
    case TPathKind::CharacterDevice:
      return tr("%1 是字符设备，不是普通文件，无法打开。").arg(Path);
    case TPathKind::BlockDevice:
      return tr("%1 是块设备，不是普通文件；请用“磁盘”读取它的扇区。").arg(Path);
    case TPathKind::Socket:
      return tr("%1 是套接字，不是普通文件，无法打开。").arg(Path);
    case TPathKind::Other:
      return tr("%1 不是普通文件，无法打开。").arg(Path);
    case TPathKind::Missing:
    case TPathKind::RegularFile:
      break;
  }
  return QString::fromStdString(
      FormatText(tr("File %s does not exist.").toStdString(), {Path.toStdString()}));
}

bool TDocumentOpener::OpenFile(const QString& Path) {
  const QFileInfo info(Path);
  // The warning still counts as true, so OpenFiles goes on: of a missing path followed by a good
  // one, the first warns and the second opens.
  if (Path.isEmpty() || !info.isFile()) {
    FMessages.ShowWarning(NotAFileText(Path));
    return true;
  }
  const QString fullPath = info.absoluteFilePath();
  if (!OpenInNewWindow(info.fileName(), 0, fullPath, [&](Tmdi_hex_Editor& Document) {
        Document.OpenFromFile(fullPath);
        return true;
      }))
    return false;
  // Reached only after a successful load, so a file that could not be read changes neither the
  // dialogs' folder nor the recent list.
  FDialogs.SetOpenFolder(info.absolutePath());
  FRecent.Add(fullPath);
  TFrameSettings::SaveRecentFiles(FRecent.Items());
  return true;
}

void TDocumentOpener::OpenFiles(const QStringList& Paths) {
  for (const QString& path : Paths) {
    if (!OpenFile(path)) break;
  }
}

void TDocumentOpener::OpenCommandLine(const QStringList& Parameters) {
  std::vector<std::string> texts;
  for (const QString& parameter : Parameters) texts.push_back(parameter.toStdString());
  const auto isFile = [](const std::string& Text) {
    return QFileInfo(QString::fromStdString(Text)).isFile();
  };
  QStringList paths;
  // Join tries the pieces against isFile. Its results are made absolute, so they no longer depend
  // on the working directory.
  for (const auto& path : TCommandLineAccumulator::Join(texts, isFile)) {
    paths << QFileInfo(QString::fromStdString(path)).absoluteFilePath();
  }
  OpenFiles(paths);
}

void TDocumentOpener::OfferRecovery() {
  const TRecoveryFolder folder = TRecoveryFolder::FromEnvironment();
  for (const TRecoveryChoice& choice : TRecoveryPrompt(FMessages, folder).Ask()) {
    const QString path = QString::fromStdString(choice.Record.Path);
    // Recovery over a file uses its name, icon 0 and path. Otherwise one new document name serves
    // as both caption and hint, with icon -1, so it is asked for only once.
    const QString caption = choice.OverFile ? QFileInfo(path).fileName() : Tmdi_hex_Editor::NewDocumentPath();
    bool written = false;
    if (!OpenInNewWindow(caption, choice.OverFile ? 0 : -1, choice.OverFile ? path : caption,
                         [&](Tmdi_hex_Editor& Document) {
                           // The result goes out through written and not through the return value:
                           // on false the window still stays, but its record must be kept.
                           written = Document.OpenRecovered(choice.Record, choice.OverFile);
                           return true;
                         }))
      continue;
    if (!written) continue;
    try {
      // The record is removed only after OpenRecovered returned true. A load that threw has
      // already moved on to the next choice.
      folder.Remove(choice.Name);
    } catch (const std::exception&) {
      // Offered again next time, which loses nothing.
    }
  }
}
