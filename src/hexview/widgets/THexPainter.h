#pragma once
// Paints the visible part of a hex view into a QPainter: ruler, gutter with bookmarks, data
// cells with their colours (changed bytes, selection, active field), grid lines, 3D edges,
// the area outside the grid, the caret's twin frame, the drop marker and the caret itself.
// It reads the document and never changes it. Only the rows and columns inside the exposed
// rectangle are visited, so a paint costs the same anywhere in any document; cells are
// collected into few fills and glyph runs (THexCellBatch).
#include <QColor>
#include <QRect>

#include "hexview/engine/THexRowText.h"
#include "hexview/widgets/THexColors.h"
#include "hexview/widgets/THexPaintTypes.h"

class QPainter;
class THexBookmarkImages;
class THexCellBatch;
class THexEditView;
class THexGlyphCache;
class THexGridMetrics;

struct THexPaintContext {
  const THexEditView& EditView;
  const THexGridMetrics& Metrics;
  const THexGlyphCache& Glyphs;
  const THexBookmarkImages& Bookmarks;
  THexPaintColors Colors;
  THexPaintOptions Options;
  THexPaintView View;
  THexDrawCellEvent OnDrawCell;
};

class THexPainter {
 public:
  explicit THexPainter(const THexPaintContext& Context);
  // Paints what of the grid lies inside Exposed; Client is the whole viewport.
  void Paint(QPainter& Painter, const QRect& Client, const QRect& Exposed);

 private:
  struct TCellColors {
    QColor Brush;  // the cell outside its character box
    QColor Back;   // the character box
    QColor Text;
  };

  void FindVisible(const QRect& Client, const QRect& Exposed);
  void PaintRuler(QPainter& Painter, THexCellBatch& Batch);
  void PaintGutter(QPainter& Painter, THexCellBatch& Batch, int64_t Row, const THexRowText& Text);
  // Spill takes the cell left of the view that a wide UTF-8 character of it spills from.
  void PaintDataRow(QPainter& Painter, THexCellBatch& Batch, THexCellBatch& Spill, int64_t Row,
                    const THexRowText& Text);
  // One text cell: the hook, then fill and character (unless the hook took it over).
  void PaintCell(QPainter& Painter, THexCellBatch& Batch, int Col, int64_t Row, const QRect& Cell, QRect Box,
                 char32_t Char, TCellColors Colors);
  TCellColors DataCellColors(int Col, int64_t Pos, int Bytes) const;
  bool CallDrawCell(QPainter& Painter, int Col, int64_t Row, QString& Text, const QRect& Rect,
                    TCellColors& Colors) const;
  void PaintBookmarks(QPainter& Painter);
  void PaintGridLines(QPainter& Painter);
  void PaintOutside(QPainter& Painter, const QRect& Client);
  void PaintEdges(QPainter& Painter);
  static void HLine(QPainter& Painter, int X0, int X1, int Y, const QColor& Color);
  static void VLine(QPainter& Painter, int X, int Y0, int Y1, const QColor& Color);
  void PaintMarks(QPainter& Painter);
  // The scrolling data cells' part of the window (marks and the caret stay inside it).
  QRect DataArea() const;
  QRect TwinFrame() const;
  void DrawFrame(QPainter& Painter, const QRect& Box, const QColor& Color) const;
  void PaintCaret(QPainter& Painter);

  const THexPaintContext& C;
  // Rows and scrolling columns to paint (inclusive); FirstRow > LastRow when none.
  int64_t FFirstRow = 2;
  int64_t FLastRow = 1;
  int FFirstCol = 2;
  int FLastCol = 1;
  bool FFixedCols = false;  // the gutter and spacer are exposed
  bool FRuler = false;      // the ruler is shown and exposed
  bool FSelectionShown = false;
  int FGridRight = 0;
  int FGridBottom = 0;
};
