#pragma once
// The frame's document windows in its client area: each in a sub-window of its own,
// maximised, with a button on the window bar; the order they were opened in; tiling and
// cascading; and removing one, after which the window that was active before comes back as
// it was shown. A new window is handed the frame's message service and file dialogs.
#include <QList>
#include <QObject>
#include <QString>

class QMdiArea;
class QMdiSubWindow;
class TFileDialogs;
class TMDIButtonGroup;
class TMessageService;
class Tmdi_hex_Editor;

class TDocumentWindows : public QObject {
  Q_OBJECT
 public:
  TDocumentWindows(QMdiArea& Mdi, TMDIButtonGroup& Bar, TMessageService& Messages, TFileDialogs& Dialogs,
                   QObject* Parent = nullptr);

  // A new window with Caption and the frame's document icon IconIndex (0 file, 2 disk, 3
  // memory, -1 none); PathOrDescription is its hint. It becomes the active one.
  Tmdi_hex_Editor* Create(const QString& Caption, int IconIndex, const QString& PathOrDescription);
  // Removes Document's window; the window active before it becomes active again.
  void Discard(Tmdi_hex_Editor* Document);
  Tmdi_hex_Editor* Active() const;
  // In the order they were opened.
  QList<Tmdi_hex_Editor*> All() const;
  // The first window showing Path (compared ignoring case), or null.
  Tmdi_hex_Editor* FindByPath(const QString& Path) const;
  // The window after Window, wrapping round; null when Window is not one of these.
  Tmdi_hex_Editor* NextAfter(const Tmdi_hex_Editor* Window) const;
  // Asks every window with unsaved changes whether to save them, then closes them all. A
  // Cancel (or a failed save) keeps every window open and returns false.
  bool CloseAll();
  // Document (the active window) now stands for the file at Path: a file's icon and hint.
  void ShowAsFile(Tmdi_hex_Editor& Document, const QString& Path);
  void Cascade();
  // Horizontal stacks the windows like horizontal bands.
  void Tile(Qt::Orientation Orientation);

 signals:
  // A window came or went, or told that its state changed.
  void Changed();
  // A window went; the active one is known once the event loop has settled it.
  void WindowGone();
  void InterpreterRequested(Tmdi_hex_Editor* Document);

 private:
  QMdiArea& FMdi;
  TMDIButtonGroup& FBar;
  TMessageService& FMessages;
  TFileDialogs& FDialogs;
};
