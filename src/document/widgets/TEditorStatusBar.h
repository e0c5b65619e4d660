#pragma once
// The document window's status bar: "Modified", what typing does (insert or overwrite, so
// that a document that takes no typing says why), and the file's path or the dump's
// description, which a note about a copy saved elsewhere replaces until the bytes next
// change. Notices (a reload, a recovery write that failed) show over it for a while.
#include <QStatusBar>
#include <QString>

class QLabel;

class TEditorStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit TEditorStatusBar(QWidget* Parent = nullptr);

  // The path or description the last panel stands for.
  void SetSource(const QString& Text);
  const QString& Source() const { return FSource; }
  // Until the bytes change.
  void ShowSavedCopy(const QString& Path);
  void BytesChanged() { FBytesChanged = true; }
  // The panels from the document's state.
  void ShowState(bool Modified, bool InsertMode);
  void ShowNotice(const QString& Text);
  QString Notice() const { return currentMessage(); }

 private:
  void ShowTypingMode(bool InsertMode);
  QLabel* FModified;
  QLabel* FMode;
  QLabel* FPath;
  QString FSource;
  bool FBytesChanged = false;
};
