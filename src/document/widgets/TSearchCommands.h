#pragma once
// The document window's Find, Find next, Find previous, Replace and Go to commands: the
// dialogs, the window's memory of the last Find and the last Replace (independent of
// each other), and the messages. The rules themselves are FindCommands' and
// GotoAddress'. Long searches show a TProgressDialog whose Cancel ends them without a
// message and without a change. Handed the hex control it searches, the message service and the widget
// its dialogs belong to; the window refreshes itself after each command.
#include <QObject>
#include <functional>

#include "document/engine/TFindData.h"
#include "document/engine/TReplaceData.h"
#include "hexview/engine/THexFinder.h"

class QWidget;
class THexEditorEx;
class TMessageService;

class TSearchCommands : public QObject {
  Q_OBJECT
 public:
  TSearchCommands(THexEditorEx& Hexed, TMessageService& Messages, QWidget* Owner);

  // The Find dialog; on OK its input becomes FindData and, when it gives bytes to look
  // for, Find next runs.
  void cmFind();
  // From the caret to the next match (the previous one backwards) of FindData; nothing
  // without a previous Find.
  void cmFindnext();
  void cmFindprevious();
  // The Replace dialog; on OK replaces the first match from the caret, or every match.
  void cmReplace();
  // The address box; moves the caret to the byte typed.
  void cmGoto();

  TFindData FindData;
  TReplaceData ReplaceData;
  // How long a search runs before its progress dialog (with Cancel) appears, in ms.
  int ProgressDelay = 500;

 private:
  // Runs Operation with a progress dialog for its searches, shows its error; false when
  // it failed or the user cancelled it.
  bool RunSearch(const QString& Caption, const std::function<void(const THexFindProgress&)>& Operation);
  void FindAgain(bool Backward);
  void Replace();
  THexEditorEx& FHexed;
  TMessageService& FMessages;
  QWidget* FOwner;
};
