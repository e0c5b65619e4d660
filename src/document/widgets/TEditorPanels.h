#pragma once
// The parts of a document window and their places: the inspector on the left over the
// source strip (the source's icon and description), the hex control over the notepad on
// the right, the status bar under both. Both splitters keep their sizes in the window's
// settings, and a collapsed part opens again as wide (or high) as it was.
#include <QObject>

class QIcon;
class QLabel;
class QSplitter;
class QWidget;
class TEditorStatusBar;
class THexEditorEx;
class TInspector;
class TNotepadPanel;
class TQuillonSettings;

class TEditorPanels : public QObject {
  Q_OBJECT
 public:
  // Builds the parts into Owner, which takes them.
  explicit TEditorPanels(QWidget& Owner);

  THexEditorEx* Hexed;
  TInspector* Inspector;
  TNotepadPanel* Notepad;
  TEditorStatusBar* StatusBar;

  // The source strip; Status is what the status bar's last panel shows.
  void ShowSource(const QIcon& Icon, const QString& Description, const QString& Status);
  void RestoreSizes(const TQuillonSettings& Store);
  void StoreSizes(TQuillonSettings& Store) const;

 signals:
  // The source's icon was clicked.
  void IconClicked();

 private:
  QWidget* BuildInspectorPanel(QWidget* Parent);
  QWidget* BuildSourceStrip(QWidget* Parent);
  QSplitter* FInspectorSplitter;
  QSplitter* FNotepadSplitter;
  QLabel* FIcon = nullptr;
  QLabel* FDescription = nullptr;
  // The sizes to come back to when a collapsed part is opened again.
  int FInspectorWidth = 0;
  int FNotepadHeight = 120;
};
