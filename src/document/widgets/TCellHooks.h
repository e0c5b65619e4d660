#pragma once
// The document window's cell colouring: which hook the hex control's cell drawing runs
// (date-time hits, zero bytes, comparison differences, or none), the date-time results
// it colours and the comparison partner. Installed as the control's OnDrawCell.
//
// The partner is another window's control; when it goes away, or when its bytes cannot
// be read while painting, the comparison ends here as ClearCompare does.
#include <QObject>
#include <QPointer>

#include "document/engine/CellHighlight.h"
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
  // No hook at all, and no partner.
  void ClearCompare();
  // Repaints the view (after the results or the partner's bytes changed).
  void Repaint();

 signals:
  // The comparison started or ended (the menus follow).
  void CompareChanged();

 private:
  void DrawCell(QPainter& Canvas, int Col, int Row, QString& Text, const QRect& Rect, bool& DefaultDraw);
  bool Marked(int Pos, bool& CompareColours);

  THexEditorEx& FHexed;
  TCellHook FHook = chDateHits;
  TDTAResults FDateResults;
  QPointer<THexEditorEx> FCompareWith;
};
