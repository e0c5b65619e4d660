#pragma once
// The parts of a document window and their places: the inspector on the left over the
// source strip (the source's icon and description), the hex control over the notepad on
// the right, the status bar under both. Both splitters keep their sizes in the window's
// settings, and a collapsed part opens again as wide (or high) as it was. Until the user
// chooses a width, the inspector takes the width its values need, narrowed on a small
// window so that the hex view shows whole rows (FirstInspectorWidth).
#include <QObject>
#include <optional>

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

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 signals:
  // The source's icon was clicked.
  void IconClicked();

 private:
  QWidget* BuildInspectorPanel(QWidget* Parent);
  QWidget* BuildSourceStrip(QWidget* Parent);
  // While the inspector has the width it was given rather than one the user chose: fits it
  // to the window's width again.
  void FitInspector();
  QSplitter* FInspectorSplitter;
  QSplitter* FNotepadSplitter;
  QLabel* FIcon = nullptr;
  QLabel* FDescription = nullptr;
  // The sizes to come back to when a collapsed part is opened again.
  int FInspectorWidth = 0;
  int FNotepadHeight = 120;
  // The width last given to the inspector by FitInspector; none once the width is the
  // user's (stored, or changed since).
  std::optional<int> FFittedWidth;
};
