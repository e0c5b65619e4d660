/*
 * Turns the watcher's signals into one delayed Changed. Notice rearms the file watch at once and
 * restarts the single-shot timer, whose timeout rearms again before it emits. With a pause of 250
 * ms, signals at 0, 100 and 200 ms give one Changed at about 450 ms.
 */
#include "document/widgets/TFileWatch.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

TFileWatch::TFileWatch(QObject* Parent, int PauseMs)
    : QObject(Parent), FWatcher(new QFileSystemWatcher(this)), FPause(new QTimer(this)) {
  FPause->setSingleShot(true);
  FPause->setInterval(PauseMs);
  connect(FPause, &QTimer::timeout, this, [this] {
    Rearm();
    emit Changed();
  });
  connect(FWatcher, &QFileSystemWatcher::fileChanged, this, [this](const QString&) { Notice(); });
  // The folder tells of names that come and go, ours among them.
  connect(FWatcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString&) { Notice(); });
}

TFileWatch::~TFileWatch() = default;

void TFileWatch::Watch(const QString& Path) {
  if (!FWatcher->files().isEmpty()) FWatcher->removePaths(FWatcher->files());
  if (!FWatcher->directories().isEmpty()) FWatcher->removePaths(FWatcher->directories());
  // Drops a Changed still pending for the former path.
  FPause->stop();
  FArmed.reset();
  FPath = Path;
  if (FPath.isEmpty()) return;
  FWatcher->addPath(QFileInfo(FPath).absolutePath());
  Rearm();
}

void TFileWatch::Rearm() {
  if (FPath.isEmpty()) return;
  const std::optional<TFileIdentity> now = FileIdentityOf(FPath.toStdString());
  const bool watched = FWatcher->files().contains(FPath);
  if (watched && now == FArmed) return;
  // The watch holds another inode than the name does now; addPath would ignore a path still on its
  // list.
  if (watched) FWatcher->removePath(FPath);
  FArmed = now;
  if (now) FWatcher->addPath(FPath);
}

void TFileWatch::Notice() {
  Rearm();
  FPause->start();
}
