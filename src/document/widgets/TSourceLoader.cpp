#include "document/widgets/TSourceLoader.h"

#include <QFileInfo>
#include <QIcon>
#include <memory>
#include <sstream>

#include "common/widgets/TWaitCursor.h"
#include "document/widgets/FileSummary.h"
#include "document/widgets/TDiskFollower.h"
#include "document/widgets/TEditorPanels.h"
#include "document/widgets/TProgressDialog.h"
#include "hexview/engine/THexEditView.h"
#include "sources/engine/DeviceDumps.h"
#include "sources/engine/TDiskSectorSource.h"

TSourceLoader::TSourceLoader(THexViewedDocument& Document, TDiskFollower& Disk, TEditorPanels& Panels,
                             QWidget& DialogParent, QObject* Parent)
    : QObject(Parent), FDocument(Document), FDisk(Disk), FPanels(Panels), FDialogParent(DialogParent) {}

bool TSourceLoader::HasFile() const {
  return FKind == skFile && FPath.compare(NewDocumentPath(), Qt::CaseInsensitive) != 0 && !FPath.isEmpty();
}

void TSourceLoader::OpenFile(const QString& Path) {
  // The window takes the path only once the file is loaded: a window bound to a file it
  // never read would let Save replace that file with whatever was typed since.
  try {
    TWaitCursor wait;
    FDocument.LoadFromFile(Path.toStdString());
  } catch (...) {
    // After a failed reload the window no longer shows what the file holds (a read that
    // broke off leaves it empty): it keeps its bytes but lets go of the file.
    if (FPath == Path) Release();
    throw;
  }
  FPath = Path;
  FKind = skFile;
  FDisk.Follow(Path);
  emit CaptionChanged(QFileInfo(Path).fileName());
  const TFileSummary summary = SummarizeFile(Path, FDocument);
  FPanels.ShowSource(summary.Icon, summary.Description, Path);
  emit SourceChanged();
}

void TSourceLoader::Release() {
  FPath = NewDocumentPath();
  FDisk.Follow(QString());
  FDocument.SetFileName(NewDocumentPath().toStdString());
  emit CaptionChanged(NewDocumentPath());
  FPanels.ShowSource(QIcon(), QString(), NewDocumentPath());
  emit SourceChanged();
}

void TSourceLoader::NewEmpty() {
  FPath = NewDocumentPath();
  FDisk.Follow(QString());
  FKind = skFile;
  emit CaptionChanged(NewDocumentPath());
  FDocument.NewDocument(NewDocumentPath().toStdString());
  FPanels.ShowSource(QIcon(), QString(), NewDocumentPath());
  emit SourceChanged();
}

bool TSourceLoader::OpenMemoryDump(const QString& Description, uint32_t Start, uint32_t Size) {
  const TMemoryChoice choice{Start, Size, Description.toStdString()};
  return OpenDump(skMemory, MemoryDumpIcon(), Description,
                  [&](std::ostream& Out, const TReadProgress& Progress) {
                    // No larger range than a document can hold is read at all.
                    SaveMemoryDump(choice, FPaths, Out, Progress, THexDocument::MaxMemoryBlock);
                  });
}

bool TSourceLoader::OpenDiskDump(TDiskCode Code, const QString& Description, int64_t Count, int64_t Start) {
  {
    TWaitCursor wait;
    FDocument.LoadFromSource(std::make_shared<TDiskSectorSource>(Code, Start, Count, FPaths));
  }
  ShowDump(skDisk, DiskDumpIcon(), Description);
  return true;
}

bool TSourceLoader::OpenDump(TSourceKind Kind, const QIcon& Icon, const QString& Description,
                             const std::function<void(std::ostream&, const TReadProgress&)>& Read) {
  std::stringstream stream;
  {
    TProgressDialog progress(&FDialogParent, Description, tr("正在读取 %1…").arg(Description));
    try {
      Read(stream, [&progress](uint64_t Done, uint64_t Total) {
        bool cancel = false;
        progress.Report(Total == 0 ? 100 : static_cast<int>(Done * 100 / Total), cancel);
        return !cancel;
      });
    } catch (const EReadCancelled&) {
      return false;
    }
  }
  {
    TWaitCursor wait;
    FDocument.LoadFromStream(stream);
  }
  ShowDump(Kind, Icon, Description);
  return true;
}

void TSourceLoader::ShowDump(TSourceKind Kind, const QIcon& Icon, const QString& Description) {
  // A dump has no file to go back to: Save asks where to write it.
  FPath = NewDocumentPath();
  FDisk.Follow(QString());
  FKind = Kind;
  emit CaptionChanged(Description);
  FPanels.ShowSource(Icon, Description, Description);
  emit SourceChanged();
}
