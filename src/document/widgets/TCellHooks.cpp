/*
 * Colours cells of a hex editor according to the active hook: date hits, zero bytes or differences
 * from a partner editor. The constructor installs DrawCell as the editor's drawing callback; for
 * each cell it finds the byte position, asks Marked, and sets brush and pen if the answer is yes.
 * The other methods switch the hook and request a repaint.
 */
#include "document/widgets/TCellHooks.h"

#include <QColor>
#include <QPainter>
#include <QTimer>

#include "hexview/engine/THexDocument.h"
#include "hexview/widgets/THexEditorEx.h"

// The editor becomes the QObject parent and so deletes this object with itself; the callback
// captures this and must not be called after that.
TCellHooks::TCellHooks(THexEditorEx& Hexed) : QObject(&Hexed), FHexed(Hexed) {
  FHexed.OnDrawCell = [this](QPainter& Canvas, int Col, int Row, QString& Text, const QRect& Rect,
                             bool& DefaultDraw) { DrawCell(Canvas, Col, Row, Text, Rect, DefaultDraw); };
}

void TCellHooks::Repaint() {
  FHexed.viewport()->update();
}

void TCellHooks::SetMarkZeros(bool On) {
  // Switching zeros off selects the date hits, not chNone.
  FHook = On ? chMarkZeros : chDateHits;
  Repaint();
}

void TCellHooks::StartCompare(THexEditorEx* Partner) {
  // Drops the link to the earlier partner, whose destruction would otherwise end the new
  // comparison.
  if (FCompareWith) disconnect(FCompareWith, &QObject::destroyed, this, nullptr);
  FCompareWith = Partner;
  FHook = chCompare;
  if (Partner) connect(Partner, &QObject::destroyed, this, &TCellHooks::ClearCompare);
  Repaint();
  emit CompareChanged();
}

void TCellHooks::ClearCompare() {
  if (FCompareWith) disconnect(FCompareWith, &QObject::destroyed, this, nullptr);
  FCompareWith = nullptr;
  FHook = chNone;
  Repaint();
  emit CompareChanged();
}

bool TCellHooks::Marked(int Pos, bool& CompareColours) {
  const THexDocument& document = FHexed.Document();
  CompareColours = false;
  switch (FHook) {
    case chDateHits:
      return FDateResults.Covers(Pos);
    case chMarkZeros:
      return ZeroMarked(Pos, document.DataSize(), document.ReadByte(Pos));
    case chCompare: {
      CompareColours = true;
      if (!FCompareWith) return false;
      const THexDocument& partner = FCompareWith->Document();
      // Positions past the end of either document are not marked and not read: with sizes 100 and
      // 80, cells 80 to 99 stay plain.
      if (Pos >= partner.DataSize() || Pos >= document.DataSize()) return false;
      return DifferenceMarked(Pos, document.DataSize(), partner.DataSize(), document.ReadByte(Pos),
                              partner.ReadByte(Pos));
    }
    case chNone:
      break;
  }
  return false;
}

void TCellHooks::DrawCell(QPainter& Canvas, int Col, int Row, QString&, const QRect&, bool&) {
  if (FHook == chNone) return;
  const THexDocument& document = FHexed.Document();
  const THexLayout& layout = document.Layout();
  // Header cells and the separator column stand for no byte, so they are left out before the
  // position is worked out.
  if (Col < THexLayout::FixedCols || Row < THexLayout::FixedRows || Col == layout.SeparatorCol()) return;
  const int pos = layout.CellToPosition(Col, Row);
  // The last row can have cells after the final byte.
  if (pos >= document.DataSize()) return;
  bool compareColours = false;
  bool marked = false;
  // Marked reads document bytes, which may fail. Outside a comparison the cell is then simply left
  // unmarked.
  try {
    marked = Marked(pos, compareColours);
  } catch (const std::exception&) {
    // The partner's bytes could not be read: the comparison ends, after this paint.
    if (FHook == chCompare) QTimer::singleShot(0, this, &TCellHooks::ClearCompare);
    return;
  }
  if (!marked) return;
  const bool selected = document.IsSelected(pos);
  const TCellHighlight colours = compareColours ? CompareHighlight(selected) : ScanHighlight(selected);
  // Only brush and pen change here; the text is not drawn and DefaultDraw keeps the value it came
  // with.
  Canvas.setBrush(QColor::fromRgb(colours.Background));
  Canvas.setPen(QColor::fromRgb(colours.Text));
}
