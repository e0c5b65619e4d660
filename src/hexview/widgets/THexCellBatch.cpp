#include "hexview/widgets/THexCellBatch.h"

#include <QGlyphRun>
#include <QPainter>

THexCellBatch::THexCellBatch(QPainter& Painter, const THexGlyphCache& Glyphs)
    : FPainter(Painter), FGlyphs(Glyphs) {}

void THexCellBatch::Fill(int X0, int X1, int Top, int Height, const QColor& Color) {
  if (X1 <= X0 || Height <= 0) return;
  // The end is left plus width because QRect::right() is one less. Fill(0, 8) then Fill(8, 16)
  // with equal top, height and colour becomes one rectangle 16 wide; a gap or overlap starts a new
  // one.
  if (FPending && FFill.top() == Top && FFill.height() == Height && FFill.left() + FFill.width() == X0 &&
      FFillColor == Color) {
    FFill.setWidth(X1 - FFill.left());
    return;
  }
  FlushFill();
  FFill = QRect(X0, Top, X1 - X0, Height);
  FFillColor = Color;
  FPending = true;
}

void THexCellBatch::FlushFill() {
  if (!FPending) return;
  FPainter.fillRect(FFill, FFillColor);
  FPending = false;
}

// The reference is good only until the next new colour, since push_back may move the runs.
THexCellBatch::TRun& THexCellBatch::RunFor(const QColor& Color) {
  for (TRun& run : FRuns)
    if (run.Color == Color) return run;
  FRuns.push_back({Color, {}, {}});
  return FRuns.back();
}

void THexCellBatch::Text(char32_t Char, const QRect& Box, const QColor& Color) {
  // Blanks and control characters (a code page's unassigned bytes show as C1 controls) have
  // nothing to draw.
  if (Char <= u' ' || (Char >= 0x7F && Char <= 0x9F) || Box.width() <= 0) return;
  const quint32 glyph = FGlyphs.Glyph(Char);
  if (glyph == 0) {
    FLoose.push_back({Char, Box, Color});
    return;
  }
  TRun& run = RunFor(Color);
  run.Glyphs.append(glyph);
  run.Positions.append(QPointF(Box.left(), Box.top() + FGlyphs.Ascent()));
}

void THexCellBatch::DrawLoose(const TLoose& Cell) {
  FPainter.save();
  FPainter.setClipRect(Cell.Box, Qt::IntersectClip);
  FPainter.setFont(FGlyphs.FittingFont(Cell.Char, Cell.Box.width()));
  FPainter.setPen(Cell.Color);
  FPainter.drawText(QPointF(Cell.Box.left(), Cell.Box.top() + FGlyphs.Ascent()),
                    QString::fromUcs4(&Cell.Char, 1));
  FPainter.restore();
}

void THexCellBatch::Finish() {
  FlushFill();
  for (TRun& run : FRuns) {
    if (run.Glyphs.isEmpty()) continue;
    QGlyphRun glyphs;
    glyphs.setRawFont(FGlyphs.RawFont());
    glyphs.setGlyphIndexes(run.Glyphs);
    glyphs.setPositions(run.Positions);
    FPainter.setPen(run.Color);
    // Positions already hold painter coordinates, hence the zero origin.
    FPainter.drawGlyphRun(QPointF(0, 0), glyphs);
  }
  FRuns.clear();
  for (const TLoose& cell : FLoose) DrawLoose(cell);
  FLoose.clear();
}
