/*
 * Paints the part of a hex view that an exposed rectangle touches. FindVisible comes first: it
 * sets the row and column range, the grid's right and bottom ends and whether the selection shows,
 * which the later steps read. The ruler, gutter and data cells are then collected as fills and
 * text in cell batches, with the OnDrawCell hook, if set, consulted per cell. Once the batches are
 * finished, bookmarks, the area outside the grid, lines, marks and the caret are painted straight
 * onto the result, each over what came before.
 */
#include "hexview/widgets/THexPainter.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <span>

#include "hexview/engine/HexUtf8Cells.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/widgets/THexBookmarkImages.h"
#include "hexview/widgets/THexCellBatch.h"
#include "hexview/widgets/THexGlyphCache.h"
#include "hexview/widgets/THexGridMetrics.h"

namespace {

// The row text's cells by grid field: the offset, one digit per nibble column and one
// character per character column (a character beyond FFFFh is two code units of one cell).
struct TFieldTexts {
  QString Offset;
  // One element per cell, so a column number turns into an index by subtraction alone, even for
  // characters beyond FFFFh.
  std::u32string Hex;
  std::u32string Chars;
};

TFieldTexts SplitRowText(const THexRowText& Row) {
  TFieldTexts out;
  for (size_t i = 0; i < Row.Cells.size(); ++i) {
    char32_t c = Row.Text[i];
    // Two halves are joined only when they share one position, that is one cell: D83Dh and DE00h
    // become 1F600h. A high and a low half in neighbouring cells stay two characters.
    if (Row.Cells[i].Kind == rkChar && QChar::isHighSurrogate(c) && i + 1 < Row.Cells.size() &&
        QChar::isLowSurrogate(Row.Text[i + 1]) && Row.Cells[i + 1].Position == Row.Cells[i].Position) {
      c = QChar::surrogateToUcs4(Row.Text[i], Row.Text[i + 1]);
      ++i;
    }
    switch (Row.Cells[i].Kind) {
      case rkOffset:
        out.Offset += QChar(static_cast<char16_t>(c));
        break;
      case rkHex:
        out.Hex += c;
        break;
      case rkChar:
        out.Chars += c;
        break;
      default:
        break;
    }
  }
  return out;
}

char32_t FieldChar(const TFieldTexts& Texts, const THexLayout& Layout, int Col) {
  const std::u32string& text = Layout.IsCharCol(Col) ? Texts.Chars : Texts.Hex;
  // Digits start at column 2, two per byte: column 5 is index 3, the second digit of the row's
  // second byte. An index outside the text, as after the end of the data, gives a blank.
  const int index = Layout.IsCharCol(Col) ? Col - Layout.FirstCharCol() : Col - 2;
  return index >= 0 && static_cast<size_t>(index) < text.size() ? text[static_cast<size_t>(index)] : U' ';
}

char32_t WideCharCell(const THexPaintContext& C, const TFieldTexts& Texts, int Col, int64_t Row, QRect& Box,
                      char32_t Char) {
  const THexLayout& Layout = C.EditView.Layout();
  // A character a terminal would give two columns takes its cell and the continuation cell
  // after it (it has at least two more bytes), instead of shrinking into one.
  const int last = Layout.ColCount() - 1;
  // In the last column there is no cell to spill into, so a wide character keeps its single box
  // there.
  if (Utf8TerminalWidth(Char) == 2 && Col < last) {
    const QRect next = C.Metrics.CellRect(Col + 1, Row, C.View.LeftCol, C.View.TopRow);
    // With 8-pixel characters, a cell at 100 and the next at 108, the box ends at 108 + 8 - 1 =
    // 115 and is 16 pixels wide.
    Box.setRight(next.left() + std::min(C.Metrics.CharWidth(), next.width()) - 1);
    return Char;
  }
  // The cell after a wide character shows a blank, so that nothing is written over the character's
  // right half.
  if (Col > Layout.FirstCharCol() && Utf8TerminalWidth(FieldChar(Texts, Layout, Col - 1)) == 2) return U' ';
  return Char;
}

THexRowText BuildDataRow(const THexEditView& EditView, int64_t Row) {
  // Rows 0 and 1 are the ruler and the spacer, so data starts at row 2: with 16 bytes per row, row
  // 5 starts at offset 48.
  const int64_t start = (Row - 2) * EditView.BytesPerRow();
  return BuildRowText(EditView.Layout(), EditView.Document(), start, EditView.Document().DataSize() - 1, 0,
                      false);
}

}  // namespace

THexPainter::THexPainter(const THexPaintContext& Context) : C(Context) {}

void THexPainter::Paint(QPainter& Painter, const QRect& Client, const QRect& Exposed) {
  FindVisible(Client, Exposed);
  Painter.save();
  // Cells at the border are painted whole and cut here. It also keeps the inverting frame and
  // caret off pixels that this pass has not repainted.
  Painter.setClipRect(Exposed);
  Painter.setFont(C.Glyphs.Font());
  {
    THexCellBatch batch(Painter, C.Glyphs);
    // Takes the cells left of LeftCol, whose wide characters may reach into the first column
    // shown. They need a clip of their own, so they cannot share the main batch.
    THexCellBatch spill(Painter, C.Glyphs);
    if (FRuler) PaintRuler(Painter, batch);
    for (int64_t row = FFirstRow; row <= FLastRow; ++row) {
      const THexRowText text = BuildDataRow(C.EditView, row);
      if (FFixedCols) PaintGutter(Painter, batch, row, text);
      PaintDataRow(Painter, batch, spill, row, text);
    }
    batch.Finish();
    // What spills from left of the view shows in the first column shown, never over the
    // offsets: cut at the fixed columns' edge, and drawn over that column's background.
    Painter.save();
    Painter.setClipRect(DataArea(), Qt::IntersectClip);
    spill.Finish();
    Painter.restore();
  }
  // Both batches are done by now, so what follows lies on top of the cells. The caret comes last
  // because it inverts whatever is already there.
  if (FFixedCols) PaintBookmarks(Painter);
  PaintOutside(Painter, Client);
  PaintGridLines(Painter);
  PaintEdges(Painter);
  PaintMarks(Painter);
  PaintCaret(Painter);
  Painter.restore();
}

// Works out what to paint from the part of Exposed inside Client. Rows and columns are inclusive
// ranges; the fixed columns and the ruler have flags of their own, since they do not scroll.
void THexPainter::FindVisible(const QRect& Client, const QRect& Exposed) {
  const THexGridMetrics& m = C.Metrics;
  const QRect area = Exposed.intersected(Client);
  const int64_t top = C.View.TopRow;
  const int64_t lastRow = m.RowCount() - 1;
  FFixedCols = !area.isEmpty() && area.left() < m.FixedWidth();
  FRuler = C.EditView.Layout().ShowRuler() && !area.isEmpty() && area.top() < m.RulerHeight();
  const int firstY = std::max(area.top(), m.DataTop());
  if (area.isEmpty() || area.bottom() < firstY) {
    // First above last is the empty range: the row loops do not run and PaintGridLines returns at
    // once.
    FFirstRow = 2;
    FLastRow = 1;
  } else {
    // With data from y = 20, rows 16 pixels high and TopRow 10, an area from y = 50 to 99 gives
    // rows 10 + 30 / 16 = 11 to 10 + 79 / 16 = 14.
    FFirstRow = top + (firstY - m.DataTop()) / m.RowHeight();
    FLastRow = std::min<int64_t>(lastRow, top + (area.bottom() - m.DataTop()) / m.RowHeight());
  }
  const int left = C.View.LeftCol;
  if (area.isEmpty() || area.right() < m.FixedWidth()) {
    FFirstCol = 2;
    FLastCol = 1;
  } else {
    FFirstCol = m.ColAt(std::max(area.left(), m.FixedWidth()), left);
    FLastCol = m.ColAt(area.right(), left);
  }
  const int lastCol = m.ColCount() - 1;
  // One past the grid's last pixel column. Unlike FGridBottom it is not cut at the window and may
  // lie beyond its right edge.
  FGridRight = m.ColLeft(lastCol, left) + m.ColWidth(lastCol);
  // Rows below the window's bottom are counted only as far as it.
  const int64_t rowsDown = std::min<int64_t>(lastRow + 1 - top, Client.bottom() + 1);
  FGridBottom = static_cast<int>(
      std::min<int64_t>(int64_t{m.DataTop()} + rowsDown * m.RowHeight(), Client.bottom() + 1));
  // HideSelection takes effect only without focus; a focused view shows its selection regardless.
  FSelectionShown = C.EditView.HasSelection() && (!C.Options.HideSelection || C.View.Focused);
}

void THexPainter::PaintRuler(QPainter& Painter, THexCellBatch& Batch) {
  const THexGridMetrics& m = C.Metrics;
  const THexLayout& layout = C.EditView.Layout();
  const int height = m.RulerHeight();
  if (height <= 0) return;
  if (FFixedCols) Batch.Fill(0, m.FixedWidth(), 0, height, C.Colors[hcOffsetBackground]);
  // The ruler text is split like a data row, so FieldChar finds a column's label by the same index
  // as its data.
  const TFieldTexts texts = SplitRowText(BuildRulerText(layout, 0, false));
  for (int col = FFirstCol; col <= FLastCol; ++col) {
    const QRect cell = m.CellRect(col, 0, C.View.LeftCol, C.View.TopRow);
    if (cell.width() <= 0) continue;
    const bool current = col == C.View.CaretCol;
    const TCellColors colors{C.Colors[hcOffsetBackground],
                             C.Colors[current ? hcCurrentOffsetBackground : hcOffsetBackground],
                             C.Colors[current ? hcCurrentOffset : hcOffset]};
    // The separator is a column without a label, but it still goes through PaintCell, so its
    // background is filled and the hook sees it.
    const char32_t ch = col == layout.SeparatorCol() ? U' ' : FieldChar(texts, layout, col);
    const QRect box(cell.left(), cell.top(), std::min(m.CharWidth(), cell.width()), cell.height());
    PaintCell(Painter, Batch, col, 0, cell, box, ch, colors);
  }
  Batch.FlushFill();
}

void THexPainter::PaintGutter(QPainter& Painter, THexCellBatch& Batch, int64_t Row, const THexRowText& Text) {
  const THexGridMetrics& m = C.Metrics;
  const QRect cell = m.CellRect(0, Row, C.View.LeftCol, C.View.TopRow);
  const QRect spacer = m.CellRect(1, Row, C.View.LeftCol, C.View.TopRow);
  const bool current = Row == C.View.CaretRow;
  TCellColors colors{C.Colors[current ? hcCurrentOffsetBackground : hcOffsetBackground],
                     C.Colors[current ? hcCurrentOffsetBackground : hcOffsetBackground],
                     C.Colors[current ? hcCurrentOffset : hcOffset]};
  // Only the offset part of the row text is needed here; PaintDataRow takes the digits and
  // characters from the same text.
  QString text = SplitRowText(Text).Offset;
  if (cell.width() > 0) {
    // When the handler draws the cell itself, neither fill nor text is added that could cover its
    // work. Otherwise the fill uses the colours it left behind.
    if (C.OnDrawCell && !CallDrawCell(Painter, 0, Row, text, cell, colors))
      text.clear();
    else
      Batch.Fill(cell.left(), cell.right() + 1, cell.top(), cell.height(), colors.Brush);
  }
  Batch.Fill(spacer.left(), spacer.right() + 1, spacer.top(), spacer.height(), C.Colors[hcBackground]);
  Batch.FlushFill();
  // Right-aligned, its right end 4 pixels inside the cell; characters that would start left
  // of the cell are left out (the cell clips).
  const int cw = m.CharWidth();
  // In a cell from 0 to 79 with 8-pixel characters, eight digits start at 80 - 4 - 64 = 12. Ten
  // would start at -4, so the first is skipped and the second stands at 4.
  int x = cell.right() + 1 - 4 - static_cast<int>(text.size()) * cw;
  for (const QChar ch : text) {
    if (x >= cell.left()) Batch.Text(ch.unicode(), QRect(x, cell.top(), cw, cell.height()), colors.Text);
    x += cw;
  }
}

void THexPainter::PaintDataRow(QPainter& Painter, THexCellBatch& Batch, THexCellBatch& Spill, int64_t Row,
                               const THexRowText& Text) {
  const THexGridMetrics& m = C.Metrics;
  const THexLayout& layout = C.EditView.Layout();
  const TFieldTexts texts = SplitRowText(Text);
  const int64_t size = C.EditView.Document().DataSize();
  // A wide UTF-8 character spills into the cell after it, so that cell's neighbour on the
  // left is drawn too.
  const int firstCol = layout.Utf8Chars() && FFirstCol > layout.FirstCharCol() ? FFirstCol - 1 : FFirstCol;
  for (int col = firstCol; col <= FLastCol; ++col) {
    const QRect cell = m.CellRect(col, Row, C.View.LeftCol, C.View.TopRow);
    if (cell.width() <= 0) continue;
    const int64_t pos = layout.CellToPosition(col, Row);
    THexCellBatch& batch = col < C.View.LeftCol ? Spill : Batch;
    // Cells after the last byte of a short row are only filled. They skip PaintCell, so the hook
    // is not called for them and no colours are looked up for a byte that does not exist.
    if (col == layout.SeparatorCol() || pos >= size) {
      batch.Fill(cell.left(), cell.right() + 1, cell.top(), cell.height(), C.Colors[hcBackground]);
      continue;
    }
    // A Unicode cell covers two bytes except at an odd end: with 33 bytes, the cell at position 32
    // covers one, and byte 33 is not asked about.
    const int bytes = layout.IsCharCol(col) && layout.UnicodeChars() && size - pos >= 2 ? 2 : 1;
    QRect box(cell.left(), cell.top(), std::min(m.CharWidth(), cell.width()), cell.height());
    char32_t ch = FieldChar(texts, layout, col);
    if (layout.Utf8Chars() && layout.IsCharCol(col)) ch = WideCharCell(C, texts, col, Row, box, ch);
    PaintCell(Painter, batch, col, Row, cell, box, ch, DataCellColors(col, pos, bytes));
  }
  Batch.FlushFill();
  Spill.FlushFill();
}

void THexPainter::PaintCell(QPainter& Painter, THexCellBatch& Batch, int Col, int64_t Row, const QRect& Cell,
                            QRect Box, char32_t Char, TCellColors Colors) {
  if (C.OnDrawCell) {
    QString text = QString::fromUcs4(&Char, 1);
    // A cell the handler drew itself gets no fill and no text.
    if (!CallDrawCell(Painter, Col, Row, text, Box, Colors)) return;
    // A handler may empty the text: the cell is then filled but carries no character. toUcs4 keeps
    // a surrogate pair together as one character.
    Char = text.isEmpty() ? U'\0' : text.toUcs4().value(0);
  }
  // A cell from 100 to 111 with an 8-pixel box gets Back on 100 to 107 and Brush on 108 to 111. A
  // wide character's box ends beyond its cell, so the second range runs backwards and Fill has to
  // treat it as empty.
  Batch.Fill(Cell.left(), Box.right() + 1, Cell.top(), Cell.height(), Colors.Back);
  Batch.Fill(Box.right() + 1, Cell.right() + 1, Cell.top(), Cell.height(), Colors.Brush);
  if (Char != U'\0') Batch.Text(Char, Box, Colors.Text);
}

// Passes the colours to the handler through the painter's own state and reads them back before
// restore, so its changes reach this cell's colours but not the next cell. Returns whether the
// cell is still to be drawn.
bool THexPainter::CallDrawCell(QPainter& Painter, int Col, int64_t Row, QString& Text, const QRect& Rect,
                               TCellColors& Colors) const {
  Painter.save();
  Painter.setBrush(Colors.Brush);
  Painter.setPen(Colors.Text);
  Painter.setBackground(Colors.Back);
  bool defaultDraw = true;
  C.OnDrawCell(Painter, Col, Row, Text, Rect, defaultDraw);
  const QColor brush = Painter.brush().color();
  const QColor back = Painter.background().color();
  // A handler that only recolours the brush recolours the whole cell, as on a canvas whose
  // text is drawn on the brush.
  if (brush != Colors.Brush && back == Colors.Back)
    Colors.Back = brush;
  else
    Colors.Back = back;
  Colors.Brush = brush;
  Colors.Text = Painter.pen().color();
  Painter.restore();
  return defaultDraw;
}

// Picks the colours in layers: the field's plain colours, then those for changed bytes, then
// inversion for the selection. Since the selection works on the result, a changed byte stays
// distinguishable inside it. Pos must lie within the data.
THexPainter::TCellColors THexPainter::DataCellColors(int Col, int64_t Pos, int Bytes) const {
  const THexEditView& edit = C.EditView;
  const THexLayout& layout = edit.Layout();
  const bool charCol = layout.IsCharCol(Col);
  const bool active = charCol == C.View.ActiveCharField;
  // The last column of each field, 33 for the digits with 16 bytes per row. The gap after it
  // belongs to no field, so it keeps the plain background and is never shown as selected.
  const bool edge = Col == 2 * layout.BytesPerRow() + 1 || Col == layout.ColCount() - 1;
  TCellColors c;
  c.Brush = C.Colors[active && !edge ? hcActiveFieldBackground : hcBackground];
  // A two-byte character counts as changed when either of its bytes is.
  if (edit.Document().IsChanged(Pos) || (Bytes > 1 && edit.Document().IsChanged(Pos + 1))) {
    c.Text = C.Colors[hcChangedText];
    c.Back = C.Colors[hcChangedBackground];
  } else {
    c.Back = C.Colors[active ? hcActiveFieldBackground : hcBackground];
    // With two bytes per column, grid columns 2 to 5 are group 0 and 6 to 9 group 1, so the two
    // text colours alternate byte group by byte group.
    const int group = (Col - 2) / (2 * layout.BytesPerColumn());
    c.Text = charCol ? C.Colors.FontColor : C.Colors[group % 2 == 0 ? hcOddColumn : hcEvenColumn];
  }
  if (!FSelectionShown || !edit.IsSelected(Pos)) return c;
  // The selection runs on through the gaps between cells and stops after its last byte.
  const bool last = edit.SelLast() >= Pos && edit.SelLast() < Pos + Bytes;
  const bool gray = C.Options.GraySelectionIfNotFocused && !C.View.Focused;
  auto shown = [gray](const QColor& Color) {
    return gray ? GrayColor(InvertColor(Color)) : InvertColor(Color);
  };
  c.Text = shown(c.Text);
  c.Back = shown(c.Back);
  // The gap is left alone after the last selected byte. For a two-byte cell at 10, that is the
  // case with SelLast 10 or 11.
  if (!edge && !last) c.Brush = shown(c.Brush);
  return c;
}

void THexPainter::PaintBookmarks(QPainter& Painter) {
  const THexEditView& edit = C.EditView;
  const int bytesPerRow = edit.BytesPerRow();
  for (int i = 0; i < HexBookmarkCount; ++i) {
    const THexBookmark& mark = edit.Document().Bookmark(i);
    // A negative position marks a bookmark that is not set.
    if (mark.Position < 0) continue;
    const int64_t row = mark.Position / bytesPerRow + 2;
    // The row range is empty when no data row is exposed, so nothing is drawn then.
    if (row < FFirstRow || row > FLastRow) continue;
    const QRect cell = C.Metrics.CellRect(0, row, C.View.LeftCol, C.View.TopRow);
    const int size = THexBookmarkImages::ImageSize;
    // Images for marks in the character field follow those for the digit field, hence the shift by
    // HexBookmarkCount. The image is centred in the row's height.
    C.Bookmarks.Draw(Painter, QPoint(cell.left() + 3, cell.top() + (cell.height() - size) / 2),
                     mark.InCharField ? HexBookmarkCount + i : i);
  }
}

void THexPainter::PaintOutside(QPainter& Painter, const QRect& Client) {
  const THexGridMetrics& m = C.Metrics;
  const int right = Client.right() + 1;
  const int bottom = Client.bottom() + 1;
  if (FGridRight < right) {
    Painter.fillRect(QRect(FGridRight, 0, right - FGridRight, bottom), C.Colors[hcBackground]);
    // Painted after the full-height strip, because it covers the top of it to carry the ruler's
    // background on to the window's edge.
    Painter.fillRect(QRect(FGridRight, 0, right - FGridRight, m.DataTop()), C.Colors[hcOffsetBackground]);
  }
  if (FGridBottom < bottom) {
    const int gutter = m.GutterWidth();
    // The gutter's background runs on below the last row; the rest, including the corner right of
    // the grid, takes the plain background.
    Painter.fillRect(QRect(0, FGridBottom, gutter, bottom - FGridBottom), C.Colors[hcOffsetBackground]);
    Painter.fillRect(QRect(gutter, FGridBottom, right - gutter, bottom - FGridBottom),
                     C.Colors[hcBackground]);
  }
}

void THexPainter::PaintGridLines(QPainter& Painter) {
  if (!C.Options.DrawGridLines || FFirstRow > FLastRow) return;
  const THexGridMetrics& m = C.Metrics;
  const THexLayout& layout = C.EditView.Layout();
  const QColor grid = C.Colors[hcGrid];
  const int left = m.GutterWidth();
  const int top = m.RowTop(FFirstRow, C.View.TopRow);
  // The vertical lines span only the rows being painted and end on the last pixel of the last one.
  const int bottom = m.RowTop(FLastRow, C.View.TopRow) + m.RowHeight() - 1;
  for (int64_t row = FFirstRow; row <= FLastRow; ++row) {
    // Each row gives up its bottom pixel line to the grid, so neighbouring rows share one line.
    const int y = m.RowTop(row, C.View.TopRow) + m.RowHeight() - 1;
    HLine(Painter, left, FGridRight - 1, y, grid);
  }
  // A separator scrolled off to the left would come out under the fixed columns, so its line is
  // left out.
  if (layout.SeparatorCol() >= C.View.LeftCol)
    VLine(Painter, m.ColLeft(layout.SeparatorCol(), C.View.LeftCol), top, bottom, grid);
  VLine(Painter, FGridRight - 1, top, bottom, grid);
}

void THexPainter::PaintEdges(QPainter& Painter) {
  const THexGridMetrics& m = C.Metrics;
  const int gutter = m.GutterWidth();
  const int bottom = FGridBottom - 1;
  if (gutter > 0 && C.Options.DrawGutter3D) {
    // The shadow falls on the first pixel of the spacer and the highlight on the last pixel of the
    // gutter. The 3D edge replaces the grid line here rather than joining it.
    VLine(Painter, gutter, m.DataTop(), bottom, C.Colors.ButtonShadow);
    VLine(Painter, gutter - 1, m.DataTop(), bottom, C.Colors.ButtonHighlight);
  } else if (gutter > 0 && C.Options.DrawGridLines) {
    VLine(Painter, gutter - 1, m.DataTop(), bottom, C.Colors[hcGrid]);
  }
  if (!C.EditView.Layout().ShowRuler()) return;
  const int y = m.DataTop();
  if (C.Options.DrawGutter3D) {
    // Both lines lie in the ruler's own last two pixel rows, so the first data row loses nothing.
    HLine(Painter, 0, FGridRight - 1, y - 1, C.Colors.ButtonShadow);
    HLine(Painter, 0, FGridRight - 1, y - 2, C.Colors.ButtonHighlight);
  } else if (C.Options.DrawGridLines) {
    HLine(Painter, 0, FGridRight - 1, y - 1, C.Colors[hcGrid]);
  }
}

// Lines one logical pixel wide, as fills: they cover whole device pixels at any whole ratio,
// up to their last pixel, as a pen's line does not (its ends and edges fall on half pixels).
void THexPainter::HLine(QPainter& Painter, int X0, int X1, int Y, const QColor& Color) {
  // Both ends are inclusive, hence the + 1; an end before the start draws nothing.
  if (X1 >= X0) Painter.fillRect(QRect(X0, Y, X1 - X0 + 1, 1), Color);
}

void THexPainter::VLine(QPainter& Painter, int X, int Y0, int Y1, const QColor& Color) {
  if (Y1 >= Y0) Painter.fillRect(QRect(X, Y0, 1, Y1 - Y0 + 1), Color);
}

void THexPainter::PaintMarks(QPainter& Painter) {
  const THexGridMetrics& m = C.Metrics;
  const THexPaintView& v = C.View;
  Painter.save();
  // A marked cell can be scrolled partly or wholly under the fixed columns or the ruler; the clip
  // keeps its marks off them.
  Painter.setClipRect(DataArea(), Qt::IntersectClip);
  const int64_t size = C.EditView.Document().DataSize();
  if (v.DropRow >= 2 && v.DropCol >= 2) {
    const int64_t pos = C.EditView.Layout().CellToPosition(v.DropCol, v.DropRow);
    const QRect cell = m.CellRect(v.DropCol, v.DropRow, v.LeftCol, v.TopRow);
    // A drop may point behind the last byte, where no cell colours exist; the marker then takes
    // the font colour.
    const QColor ink = pos < size ? DataCellColors(v.DropCol, pos, 1).Text : C.Colors.FontColor;
    Painter.fillRect(QRect(cell.left() + 1, cell.top() + 1, 2, cell.height() - 2), ink);
  }
  if (v.Focused) {
    // With focus the caret itself shows the position, so the frame goes round the same byte in the
    // other field. Without focus the caret's own cell is framed instead.
    const QRect twin = TwinFrame();
    if (!twin.isNull()) DrawFrame(Painter, twin, C.Colors[hcCursorFrame]);
  } else if (C.Options.ShowPositionIfNotFocused) {
    const QRect cell = m.CellRect(v.CaretCol, v.CaretRow, v.LeftCol, v.TopRow);
    DrawFrame(Painter, QRect(cell.left(), cell.top(), m.CharWidth(), cell.height() - 1),
              C.Colors[hcNonFocusCursorFrame]);
  }
  Painter.restore();
}

QRect THexPainter::DataArea() const {
  const THexGridMetrics& m = C.Metrics;
  return QRect(QPoint(m.FixedWidth(), m.DataTop()), QPoint(FGridRight - 1, FGridBottom - 1));
}

// The rectangle in the other field that matches the caret, or a null one when the caret is on no
// byte: in a fixed column, on the separator or past the data.
QRect THexPainter::TwinFrame() const {
  const THexGridMetrics& m = C.Metrics;
  const THexLayout& layout = C.EditView.Layout();
  const THexPaintView& v = C.View;
  const int64_t pos = layout.CellToPosition(v.CaretCol, v.CaretRow);
  if (v.CaretCol < 2 || v.CaretCol == layout.SeparatorCol() || pos >= C.EditView.Document().DataSize())
    return {};
  const int twin = layout.OtherFieldCol(v.CaretCol);
  const QRect first = m.CellRect(twin, v.CaretRow, v.LeftCol, v.TopRow);
  int right = first.left() + m.CharWidth();
  if (layout.IsCharCol(v.CaretCol)) {
    // The nibble cells of the character's bytes: two, four for a whole Unicode character,
    // those of all its bytes in this row for a UTF-8 character.
    int nibbles = layout.UnicodeChars() && pos + 1 < C.EditView.Document().DataSize() ? 4 : 2;
    if (layout.Utf8Chars()) nibbles = 2 * Utf8CellAt(C.EditView.Document(), pos).Length;
    // The end is held at the row's last digit column. With 16 bytes per row and a twin column of
    // 30, six digits would end at column 35 and are cut to 33. Ends are taken from ColLeft because
    // the cells between may include gaps.
    right = m.ColLeft(std::min(twin + nibbles - 1, 2 * layout.BytesPerRow() + 1), v.LeftCol) + m.CharWidth();
  }
  return QRect(QPoint(first.left(), first.top()), QPoint(right - 1, first.bottom() - 1));
}

void THexPainter::DrawFrame(QPainter& Painter, const QRect& Box, const QColor& Color) const {
  Painter.save();
  Painter.setBrush(Qt::NoBrush);
  // With FocusFrame on, Color is not used; the frame's look then depends only on what lies below
  // it.
  if (C.Options.FocusFrame) {
    // A dotted outline that inverts what it covers, so it shows on any colour.
    Painter.setCompositionMode(QPainter::CompositionMode_Difference);
    Painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
  } else {
    Painter.setPen(QPen(Color, 1));
  }
  // The pen's middle on the middle of the box's outer pixels: the outline covers them at any
  // whole device pixel ratio and nothing outside the box (the cells around it may be painted
  // on their own).
  Painter.drawRect(QRectF(Box).adjusted(0.5, 0.5, -0.5, -0.5));
  Painter.restore();
}

void THexPainter::PaintCaret(QPainter& Painter) {
  const THexPaintView& v = C.View;
  // A caret row scrolled off above is dropped here; one too far to the left, right or below is cut
  // by the clip.
  if (!v.CaretVisible || v.CaretRow < v.TopRow) return;
  const THexGridMetrics& m = C.Metrics;
  const QRect cell = m.CellRect(v.CaretCol, v.CaretRow, v.LeftCol, v.TopRow);
  const int w = m.CharWidth();
  // Two pixels short of the row, so the caret stays clear of the grid line at its bottom.
  const int h = m.RowHeight() - 2;
  QRect shape(cell.left(), cell.top(), w, h);
  if (v.CaretShape == ckLeft) shape.setWidth(2);
  if (v.CaretShape == ckBottom) shape = QRect(cell.left(), cell.top() + h - 4, w, 2);
  Painter.save();
  Painter.setClipRect(DataArea(), Qt::IntersectClip);
  // White under "difference" inverts the cell, as a caret does.
  Painter.setCompositionMode(QPainter::CompositionMode_Difference);
  Painter.fillRect(shape, Qt::white);
  Painter.restore();
}
