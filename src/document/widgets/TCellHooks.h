#pragma once
// The document window's cell colouring: which hook the hex control's cell drawing runs
// (date-time hits, zero bytes, comparison differences by position or aligned, or none),
// the date-time results it colours and the comparison partner. Installed as the control's
// OnDrawCell. An aligned comparison keeps its differences and works them out again, when
// next needed, after either document changed.
//
// The partner is another window's control; when it goes away, or when its bytes cannot
// be read while painting, the comparison ends here as ClearCompare does.
#include <QObject>
#include <QPointer>
#include <optional>

#include "document/engine/CellHighlight.h"
#include "document/engine/TAlignedHunks.h"
#include "document/engine/TDTAResults.h"
#include "hexview/widgets/THexEditorEx.h"

class QPainter;
class QRect;
class QString;

class TCellHooks : public QObject {
  Q_OBJECT
 public:
  explicit TCellHooks(THexEditorEx& Hexed);

  TCellHook Hook() const { return FHook; }
  TDTAResults& DateResults() { return FDateResults; }
  THexEditorEx* CompareWith() const { return FCompareWith; }

  // Mark zeros on: zero bytes; off: the date-time hits.
  void SetMarkZeros(bool On);
  // Colours the bytes that differ from Partner's.
  void StartCompare(THexEditorEx* Partner);
  // Colours the changed, inserted and deleted bytes of an aligned comparison with Partner;
  // Side says which input this window's document is.
  void StartAlignedCompare(THexEditorEx* Partner, TAlignSide Side);
  bool Aligned() const { return FHook == chAligned && FCompareWith; }
  TAlignSide Side() const { return FSide; }
  // The aligned comparison's differences, worked out again when stale; null when not
  // comparing aligned.
  const TAlignedHunks* AlignedHunks();
  // Either document's bytes changed: the differences are worked out again when next needed.
  void MarkStale() { FStale = true; }
  // No hook at all, and no partner.
  void ClearCompare();
  // Repaints the view (after the results or the partner's bytes changed).
  void Repaint();

 signals:
  // The comparison started or ended (the menus follow).
  void CompareChanged();

 private:
  void DrawCell(QPainter& Canvas, int Col, int64_t Row, QString& Text, const QRect& Rect, bool& DefaultDraw);
  // The colours of the cell at Pos, or none for the control's own.
  std::optional<TCellHighlight> Highlight(int64_t Pos, bool Selected);

  THexEditorEx& FHexed;
  TCellHook FHook = chDateHits;
  TDTAResults FDateResults;
  QPointer<THexEditorEx> FCompareWith;
  TAlignSide FSide = TAlignSide::A;
  TAlignedHunks FHunks;
  bool FStale = true;
};
