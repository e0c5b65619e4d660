#pragma once
// A document window's file commands: saving (atomically, with a backup of the file it
// replaces; elsewhere it writes a copy and the window stays with its own file), the
// question before unsaved changes are dropped, reading the file again (on request, or in
// place when another program changed it), saving the selection, and inserting or appending
// another file's bytes as one undo step.
//
// Commands that edit run through the handed Run (which shows their error and the window's
// new state); Title is the window's caption, named when a document without a file is asked
// about. Changed says the window's state is to be shown again.
#include <sys/types.h>

#include <QObject>
#include <QString>
#include <functional>

class TDiskFollower;
class TEditorStatusBar;
class TFileDialogs;
class THexEditorEx;
class TMessageService;
class TSourceLoader;

class TFileCommands : public QObject {
  Q_OBJECT
 public:
  using TRun = std::function<void(const std::function<void()>& Command)>;
  TFileCommands(THexEditorEx& Hexed, TSourceLoader& Source, TDiskFollower& Disk, TEditorStatusBar& StatusBar,
                TMessageService& Messages, TFileDialogs& Dialogs, TRun Run, std::function<QString()> Title,
                QObject* Parent = nullptr);

  bool SaveToPath(const QString& Path);
  bool ConfirmSave();
  bool Refresh();
  void ReloadInPlace();
  void SaveElsewhere();
  void SaveSelectionAs();
  void InsertFileBytes(bool Append);

 signals:
  void Changed();

 private:
  bool WriteDocument(const QString& Path);
  // Permission bits, before the umask, of a file this window's bytes create.
  mode_t NewFileMode() const;
  THexEditorEx& FHexed;
  TSourceLoader& FSource;
  TDiskFollower& FDisk;
  TEditorStatusBar& FStatusBar;
  TMessageService& FMessages;
  TFileDialogs& FDialogs;
  TRun FRun;
  std::function<QString()> FTitle;
};
