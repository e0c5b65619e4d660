#pragma once
// Follows the file of one document on disk and reacts when another program changes it:
// an unmodified document is to be read again (ReloadWanted), a modified one asks the user
// once what to do with the edits, and a file that is gone is told (Notice). The rules are
// ExternalChangeRules'; this class watches, asks and reports.
//
// It is handed the document and the message service; the window that owns it does the
// reload and the save elsewhere when the signals ask for them.
#include <QObject>
#include <QString>
#include <optional>

#include "hexview/engine/FileStamp.h"

class TFileWatch;
class THexDocument;
class TMessageService;

class TDiskFollower : public QObject {
  Q_OBJECT
 public:
  TDiskFollower(THexDocument& Document, TMessageService& Messages, QObject* Parent = nullptr);

  // Follows Path from now on (empty: nothing); what was handled before is forgotten.
  void Follow(const QString& Path);
  const QString& Path() const;
  // Looks at the file now and reacts; the watch calls it after every change it sees.
  void Check();

 signals:
  void ReloadWanted();
  void SaveElsewhereWanted();
  // A line for the status bar.
  void Notice(const QString& Text);

 private:
  void Ask(bool CanKeep, const std::optional<TFileStamp>& Disk);
  void Keep(const std::optional<TFileStamp>& Disk);
  THexDocument& FDocument;
  TMessageService& FMessages;
  TFileWatch* FWatch;
  bool FQuestionOpen = false;
  bool FHasHandled = false;
  std::optional<TFileStamp> FHandled;
};
