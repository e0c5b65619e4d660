#pragma once
// What fills a document window and what it then stands for: a file, a new document, a dump
// of physical memory (or the firmware table) read up front, or disk sectors read as they are
// shown. Each load sets the path (the file shown, or "<new>" for a new document and every
// dump, which has no file to go back to), the kind of source, the file watch, the source
// strip and the status bar, and tells the window's caption.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <iosfwd>

#include "sources/engine/DiskCode.h"
#include "sources/engine/ReadProgress.h"
#include "sources/engine/TDevicePaths.h"

class QIcon;
class QWidget;
class TDiskFollower;
class TEditorPanels;
class THexViewedDocument;

enum TSourceKind : uint8_t { skFile = 0, skDisk = 1, skMemory = 2 };

class TSourceLoader : public QObject {
  Q_OBJECT
 public:
  // DialogParent carries the progress of a long read.
  TSourceLoader(THexViewedDocument& Document, TDiskFollower& Disk, TEditorPanels& Panels,
                QWidget& DialogParent, QObject* Parent = nullptr);

  static QString NewDocumentPath() { return QStringLiteral("<new>"); }
  const QString& Path() const { return FPath; }
  TSourceKind Kind() const { return FKind; }
  // A file document (not new, not a dump).
  bool HasFile() const;
  void SetDevicePaths(const TDevicePaths& Paths) { FPaths = Paths; }

  // Reads the whole file; its errors are raised. A failed reload of the file shown lets go
  // of it (the bytes may no longer be what it holds).
  void OpenFile(const QString& Path);
  void NewEmpty();
  // Returns false when the user cancelled the read.
  bool OpenMemoryDump(const QString& Description, uint32_t Start, uint32_t Size);
  bool OpenDiskDump(TDiskCode Code, const QString& Description, int64_t Count, int64_t Start);
  // The bytes stay, but the window no longer stands for a file: it becomes a new document.
  void Release();

 signals:
  void CaptionChanged(const QString& Caption);
  // The source changed (also when the document did not tell it).
  void SourceChanged();

 private:
  bool OpenDump(TSourceKind Kind, const QIcon& Icon, const QString& Description,
                const std::function<void(std::ostream&, const TReadProgress&)>& Read);
  void ShowDump(TSourceKind Kind, const QIcon& Icon, const QString& Description);
  THexViewedDocument& FDocument;
  TDiskFollower& FDisk;
  TEditorPanels& FPanels;
  QWidget& FDialogParent;
  TDevicePaths FPaths = TDevicePaths::FromEnvironment();
  QString FPath = NewDocumentPath();
  TSourceKind FKind = skFile;
};
