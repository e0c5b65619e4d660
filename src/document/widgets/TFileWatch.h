#pragma once
// Tells when the file at one path may have changed: Qt's watcher on the file and on its
// folder, so that a file replaced by renaming (which ends the watch on the old inode),
// deleted or made anew is still followed. Bursts of notifications (a program writing in
// several steps) arrive as one Changed, a short pause after the last.
//
// It only says "look again"; what changed, if anything, is for the caller to find out
// from the file's stamp, so our own saves cost nothing but that look.
#include <QObject>
#include <QString>
#include <optional>

#include "hexview/engine/SharedFolderPolicy.h"

class QFileSystemWatcher;
class QTimer;

class TFileWatch : public QObject {
  Q_OBJECT
 public:
  static constexpr int DefaultPauseMs = 250;

  explicit TFileWatch(QObject* Parent = nullptr, int PauseMs = DefaultPauseMs);
  ~TFileWatch() override;

  // Follows Path from now on (empty: nothing).
  void Watch(const QString& Path);
  const QString& Path() const { return FPath; }
  // Arms the watch on the file again when it is there now (after a rename replaced it).
  void Rearm();

 signals:
  void Changed();

 private:
  void Notice();
  QFileSystemWatcher* FWatcher;
  QTimer* FPause;
  QString FPath;
  // The file the watch on FPath follows: a watch stays on its inode, and the inode of a
  // file renamed away lives on while we hold it open, so a new file at the name needs a
  // watch of its own.
  std::optional<TFileIdentity> FArmed;
};
