#pragma once
// The frame's comparison commands: the active document window is compared with a partner,
// which is a file opened for it when the window is alone, the other window of two, or the
// window chosen among more; both then show their differences, tiled one above the other.
#include <QStringList>
#include <functional>

class QWidget;
class TDocumentOpener;
class TDocumentWindows;
class TFileDialogs;
class Tmdi_hex_Editor;

class TFrameCompare {
 public:
  // The select-editor dialog: the chosen line of Paths, or -1.
  using TChooser = std::function<int(QWidget* Owner, const QStringList& Paths)>;
  // Owner carries the select-editor dialog.
  TFrameCompare(TDocumentWindows& Windows, TDocumentOpener& Opener, TFileDialogs& Dialogs, QWidget& Owner);

  // The partner of A, or null when the user cancelled.
  Tmdi_hex_Editor* ChoosePartner(Tmdi_hex_Editor* A, const TChooser& Choose) const;
  // The active window with its partner, by position or aligned (the active window is the
  // first input).
  void Compare(bool Aligned, const TChooser& Choose) const;

 private:
  TDocumentWindows& FWindows;
  TDocumentOpener& FOpener;
  TFileDialogs& FDialogs;
  QWidget& FOwner;
};
