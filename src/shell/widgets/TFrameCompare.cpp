/*
 * Starts a comparison between the active document and a partner, once from each side, then tiles
 * the windows. Compare does nothing when there is no active document or ChoosePartner returns
 * null.
 */
#include "shell/widgets/TFrameCompare.h"

#include "document/widgets/TFileDialogs.h"
#include "document/widgets/Tmdi_hex_Editor.h"
#include "shell/widgets/TDocumentOpener.h"
#include "shell/widgets/TDocumentWindows.h"

TFrameCompare::TFrameCompare(TDocumentWindows& Windows, TDocumentOpener& Opener, TFileDialogs& Dialogs,
                             QWidget& Owner)
    : FWindows(Windows), FOpener(Opener), FDialogs(Dialogs), FOwner(Owner) {}

Tmdi_hex_Editor* TFrameCompare::ChoosePartner(Tmdi_hex_Editor* A, const TChooser& Choose) const {
  const QList<Tmdi_hex_Editor*> documents = FWindows.All();
  Tmdi_hex_Editor* b = nullptr;
  if (documents.size() == 1) {
    const QString path = FDialogs.AskOpenFile();
    if (path.isEmpty() || !FOpener.OpenFile(path)) return nullptr;
    // The window just opened, even when A shows the same file: a window compared with
    // itself could never show a difference.
    b = FWindows.Active();
  } else if (documents.size() == 2) {
    b = FWindows.NextAfter(A);
  } else {
    QList<Tmdi_hex_Editor*> candidates;
    QStringList paths;
    for (Tmdi_hex_Editor* document : documents) {
      if (document == A) continue;
      candidates.append(document);
      paths.append(document->DocumentPath());
    }
    // Paths and candidates are filled in step, so the chosen index fits both. With windows 1, 2
    // and 3 open and 2 as A, index 1 means window 3. A cancel gives -1 and leaves b null.
    const int chosen = Choose(&FOwner, paths);
    if (chosen >= 0 && chosen < candidates.size()) b = candidates[chosen];
  }
  // OpenFile also returns true after merely warning about a path that is no file; A is then still
  // active and is rejected here.
  return b == A ? nullptr : b;
}

void TFrameCompare::Compare(bool Aligned, const TChooser& Choose) const {
  // Taken before the partner is chosen, because opening a file makes its window the active one.
  Tmdi_hex_Editor* a = FWindows.Active();
  if (a == nullptr) return;
  Tmdi_hex_Editor* b = ChoosePartner(a, Choose);
  if (b == nullptr) return;
  if (Aligned) {
    a->StartAlignedCompare(*b, false);
    b->StartAlignedCompare(*a, true);
  } else {
    a->StartCompare(*b);
    b->StartCompare(*a);
  }
  FWindows.Tile(Qt::Horizontal);
}
