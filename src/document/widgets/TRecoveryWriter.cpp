#include "document/widgets/TRecoveryWriter.h"

#include <unistd.h>

#include <QTimer>
#include <algorithm>

#include "document/engine/RecoveryRecord.h"
#include "hexview/engine/THexEditView.h"

TRecoveryWriter::TRecoveryWriter(const THexViewedDocument& Document, TRecoveryFolder Folder, QObject* Parent,
                                 int PauseMs, int IntervalMs)
    : QObject(Parent),
      FDocument(Document),
      FFolder(std::move(Folder)),
      FName(TRecoveryFolder::NewName()),
      FTimer(new QTimer(this)),
      FPauseMs(PauseMs),
      FIntervalMs(IntervalMs) {
  FTimer->setSingleShot(true);
  connect(FTimer, &QTimer::timeout, this, &TRecoveryWriter::TimeUp);
}

TRecoveryWriter::~TRecoveryWriter() {
  Discard();
}

QString TRecoveryWriter::FilePath() const {
  return QString::fromStdString(FFolder.FileOf(FName));
}

void TRecoveryWriter::Changed() {
  if (!FDocument.Modified()) {
    Discard();
    return;
  }
  if (!FPending) {
    FPending = true;
    FSincePending.start();
  }
  // A pause in editing, but typing that never pauses is written after the interval too.
  const qint64 left = FIntervalMs - FSincePending.elapsed();
  FTimer->start(static_cast<int>(std::clamp<qint64>(left, 0, FPauseMs)));
}

void TRecoveryWriter::TimeUp() {
  // At most one write per interval, however the edits come.
  if (FWritten && FSinceWrite.elapsed() < FIntervalMs) {
    FTimer->start(static_cast<int>(FIntervalMs - FSinceWrite.elapsed()));
    return;
  }
  WriteNow();
}

bool TRecoveryWriter::WriteNow() {
  FTimer->stop();
  FPending = false;
  if (!FDocument.Modified()) return true;
  FSinceWrite.start();
  try {
    TRecoveryRecord record = RecoveryOf(FDocument);
    record.OwnerPid = ::getpid();
    record.OwnerStart = ProcessStartTime(::getpid());
    record.Title = FTitle.toStdString();
    FFolder.Write(FName, EncodeRecovery(record));
  } catch (const std::exception& error) {
    if (!FFailing) emit WriteFailed(QString::fromStdString(error.what()));
    FFailing = true;
    return false;
  }
  FFailing = false;
  FWritten = true;
  return true;
}

void TRecoveryWriter::Discard() {
  FTimer->stop();
  FPending = false;
  if (!FWritten) return;
  FWritten = false;
  try {
    FFolder.Remove(FName);
  } catch (const std::exception&) {
    // A file left behind is offered at the next start, which is the safe side.
  }
}
