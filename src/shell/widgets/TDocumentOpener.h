#pragma once
// What the frame opens in new document windows: files (by name, from a list, from the
// program's command line, from a later start), and the unsaved edits earlier sessions left
// in the recovery folder. A window whose source cannot be read goes before the reason is
// shown; an opened file joins the recent files.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class TDocumentWindows;
class TFileDialogs;
class TMessageService;
class TRecentFilesMenu;
class Tmdi_hex_Editor;

class TDocumentOpener : public QObject {
  Q_OBJECT
 public:
  TDocumentOpener(TDocumentWindows& Windows, TMessageService& Messages, TFileDialogs& Dialogs,
                  TRecentFilesMenu& Recent, QObject* Parent = nullptr);

  // Opens Path when it is an existing file; otherwise warns that it does not exist or says
  // what it is. Returns false only when the file exists but could not be loaded.
  bool OpenFile(const QString& Path);
  // Stops at the first file that exists but could not be loaded.
  void OpenFiles(const QStringList& Paths);
  // Split parameters are joined into existing paths, the rest dropped without a word.
  void OpenCommandLine(const QStringList& Parameters);
  void OfferRecovery();
  // A new window filled by Load; when Load fails the window is removed before its error is
  // shown, and when it returns false (cancelled) it is removed silently. Returns whether
  // the window stays.
  bool OpenInNewWindow(const QString& Caption, int IconIndex, const QString& PathOrDescription,
                       const std::function<bool(Tmdi_hex_Editor&)>& Load);
  // Runs Step (a load or a picker); an error it raises is shown. Returns whether it succeeded.
  bool Attempt(const std::function<void()>& Step);

 signals:
  // What the frame's commands show may have changed.
  void Changed();

 private:
  // Why Path, which is no regular file, cannot be opened.
  QString NotAFileText(const QString& Path) const;
  TDocumentWindows& FWindows;
  TMessageService& FMessages;
  TFileDialogs& FDialogs;
  TRecentFilesMenu& FRecent;
};
