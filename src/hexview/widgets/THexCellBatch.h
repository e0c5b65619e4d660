#pragma once
// Collects what a paint draws cell by cell and sends it to the painter in few calls: the
// fills of one row are merged into runs of equal colour as they come, and the characters of
// the whole paint are kept as one glyph run per text colour, drawn after all fills. A cell
// whose character the view's font cannot draw in its box is drawn on its own with the
// platform's font fallback, shrunk until it fits.
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRect>
#include <vector>

#include "hexview/widgets/THexGlyphCache.h"

class QPainter;

class THexCellBatch {
 public:
  THexCellBatch(QPainter& Painter, const THexGlyphCache& Glyphs);

  // Fills [X0, X1) x [Top, Top + Height). Fills of one row must come left to right; a fill
  // that continues the pending one in the same colour extends it.
  void Fill(int X0, int X1, int Top, int Height, const QColor& Color);
  // Draws the pending fill.
  void FlushFill();

  // Character Char in Color with its box Box (the glyph's cell starts at Box's left edge,
  // its baseline at Box's top plus the font's ascent). Blanks are skipped.
  void Text(char32_t Char, const QRect& Box, const QColor& Color);

  // Draws the pending fill, then every collected character.
  void Finish();

 private:
  struct TRun {
    QColor Color;
    QList<quint32> Glyphs;
    QList<QPointF> Positions;
  };
  struct TLoose {
    char32_t Char;
    QRect Box;
    QColor Color;
  };
  TRun& RunFor(const QColor& Color);
  void DrawLoose(const TLoose& Cell);

  QPainter& FPainter;
  const THexGlyphCache& FGlyphs;
  bool FPending = false;
  QRect FFill;
  QColor FFillColor;
  std::vector<TRun> FRuns;
  std::vector<TLoose> FLoose;
};
