#pragma once
// Keeps a recovery file of one document's unsaved edits (RecoveryRecord.h) in the
// recovery folder: written a short pause after the last edit, and at most every few
// seconds while editing goes on, each time whole; removed once nothing is unsaved (a save,
// an undo back to the saved state, a reload) or the document is closed on purpose.
//
// A write that fails (a full disk, a folder we may not write into) costs the user
// nothing but the safety net: editing goes on and WriteFailed says why, once per run of
// failures.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <string>

#include "document/engine/TRecoveryFolder.h"

class QTimer;
class THexViewedDocument;

class TRecoveryWriter : public QObject {
  Q_OBJECT
 public:
  static constexpr int DefaultPauseMs = 1500;
  static constexpr int DefaultIntervalMs = 5000;

  TRecoveryWriter(const THexViewedDocument& Document, TRecoveryFolder Folder, QObject* Parent = nullptr,
                  int PauseMs = DefaultPauseMs, int IntervalMs = DefaultIntervalMs);
  // Removes the file: a window that goes away was closed on purpose (after its question),
  // while a crash never gets here.
  ~TRecoveryWriter() override;

  // The window's caption, named in the record.
  void SetTitle(const QString& Title) { FTitle = Title; }
  // The document changed, or its modified state did: schedules a write, or removes the
  // file when nothing is unsaved any more.
  void Changed();
  // Writes the file now (nothing when nothing is unsaved). Returns whether it is written.
  bool WriteNow();
  // Removes the file and forgets what was pending.
  void Discard();
  // The file this writer keeps.
  QString FilePath() const;

 signals:
  void WriteFailed(const QString& Reason);

 private:
  void TimeUp();
  const THexViewedDocument& FDocument;
  TRecoveryFolder FFolder;
  std::string FName;
  QString FTitle;
  QTimer* FTimer;
  int FPauseMs, FIntervalMs;
  bool FPending = false;
  QElapsedTimer FSincePending;
  bool FWritten = false;
  QElapsedTimer FSinceWrite;
  bool FFailing = false;
};
