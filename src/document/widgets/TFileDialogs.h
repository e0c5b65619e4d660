#pragma once
// The shared open and save dialogs of the main window ("All files" filter, hidden files
// shown; the open dialog wants an existing file, the save dialog asks before replacing
// one). Each remembers its folder: a confirmed choice makes the chosen file's folder the
// next initial folder. A test hands a subclass that answers by script (override Run*).
#include <QString>
#include <QStringList>

class QWidget;

class TFileDialogs {
 public:
  explicit TFileDialogs(QWidget* Owner = nullptr);
  virtual ~TFileDialogs();
  TFileDialogs(const TFileDialogs&) = delete;
  TFileDialogs& operator=(const TFileDialogs&) = delete;

  void SetOwner(QWidget* Owner) { FOwner = Owner; }
  QWidget* Owner() const { return FOwner; }

  const QString& OpenFolder() const { return FOpenFolder; }
  void SetOpenFolder(const QString& Folder) { FOpenFolder = Folder; }
  const QString& SaveFolder() const { return FSaveFolder; }
  void SetSaveFolder(const QString& Folder) { FSaveFolder = Folder; }

  // The chosen file, or an empty string when cancelled.
  QString AskOpenFile();
  // The chosen files in the dialog's order (several only when Multiple), empty when cancelled.
  QStringList AskOpenFiles(bool Multiple);
  QString AskSaveFile();

 protected:
  virtual QStringList RunOpenDialog(const QString& Folder, bool Multiple);
  virtual QString RunSaveDialog(const QString& Folder);

 private:
  QWidget* FOwner;
  QString FOpenFolder;
  QString FSaveFolder;
};
