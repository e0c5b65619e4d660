#pragma once
// The notepad's own commands: its popup menu (undo, redo, cut, copy, paste, each enabled by
// what the notepad can do when the menu opens), loading a text file into it as one edit
// (so Undo brings the previous notes back) and saving it to a file, atomically and in UTF-8.
#include <QObject>

class TEditorMenus;
class TFileDialogs;
class TMessageService;
class TNotepadMemo;

class TNotepadFiles : public QObject {
  Q_OBJECT
 public:
  TNotepadFiles(TNotepadMemo& Memo, TEditorMenus& Menus, TFileDialogs& Dialogs, TMessageService& Messages,
                QObject* Parent = nullptr);

  void Load();
  void Save();

 private:
  void ShowMenuStates();
  TNotepadMemo& FMemo;
  TEditorMenus& FMenus;
  TFileDialogs& FDialogs;
  TMessageService& FMessages;
};
