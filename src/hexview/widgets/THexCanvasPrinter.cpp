/*
 * Prints a hex view page by page through a QPainter, drawing rows of attributed text on a grid of
 * equal cells, with an optional header, footer and ruler. The constructor prepares what the pages
 * share: it picks the page colours, shrinks the font until a row fits the width and then
 * paginates. DrawPage relies on those results and can be asked for a single page by number. Below
 * it, DrawLine fills the backgrounds and passes the characters to DrawChar, which remembers the
 * painter's current pen and font between calls.
 */
#include "hexview/widgets/THexCanvasPrinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <vector>

#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexRowText.h"

namespace {

QColor FromRgb(uint32_t Rgb) {
  return QColor::fromRgb(static_cast<QRgb>(Rgb | 0xFF000000u));
}

// Sizes the font in pixels from the job's own resolution: 10 points at 600 dots per inch give 83
// pixels. The result is at least 1, since Qt rejects a pixel size of 0.
void SetPointSize(QFont& Font, double Points, int DpiY) {
  Font.setPixelSize(std::max(1, static_cast<int>(std::lround(Points * DpiY / 72.0))));
}

// Qt reports a point size of -1 for a font set in pixels, so such a font is converted: 16 pixels
// count as 12 points.
double PointSizeOf(const QFont& Font) {
  if (Font.pointSizeF() > 0) return Font.pointSizeF();
  // A font given in pixels is taken at the screen's usual 96 pixels per inch.
  return Font.pixelSize() > 0 ? Font.pixelSize() * 72.0 / 96.0 : 10.0;
}

}  // namespace

// FMeasureRange leaves out the selection-only flag while FRange keeps it. The font is fitted to
// the first row of FMeasureRange, so its size does not depend on whether just the selection is
// printed.
THexCanvasPrinter::THexCanvasPrinter(const THexCanvasJob& Job, QPainter& Painter)
    : J(Job),
      FPainter(Painter),
      FLine{Job.EditView, Job.Flags, Job.Palette, RowOffsetWidth(Job.EditView.Layout())},
      FRange(PrintRangeOf(Job.Flags, Job.Source)),
      FMeasureRange(PrintRangeOf(Job.Flags.Without(pfSelectionOnly), Job.Source)),
      FFont(Job.Font) {
  const bool mono = J.Flags.Has(pfMonochrome);
  FPageBrush =
      mono || !J.Flags.Has(pfUseBackgroundColor) ? QColor(Qt::white) : FromRgb(J.Palette[pcBackground]);
  FFontColor = mono ? QColor(Qt::black) : FromRgb(J.Palette[pcFont]);
  FPointSize = PointSizeOf(J.Font);
  SetPointSize(FFont, FPointSize, J.DpiY);
  // With nothing to measure, the font is not fitted and FPages keeps its initial values; DrawPage
  // returns early for an empty document.
  if (J.EditView.Document().DataSize() <= 0 || FMeasureRange.Empty()) return;
  FitFont(BuildPrintRow(FLine, FMeasureRange.First, FMeasureRange.Last));
  const int bytesPerRow = J.EditView.BytesPerRow();
  // FitFont has to come first, because Metrics passes on the line height it sets.
  FPages = Paginate(RowsThatFit(Metrics(1)), FMeasureRange, FRange, bytesPerRow);
}

void THexCanvasPrinter::FitFont(const TTextWithAttr& FirstRow) {
  const int width = J.Rect.Right - J.Rect.Left;
  // The row is drawn one cell of the width of "w" per character, so that is its width.
  auto rowWidth = [&] { return QFontMetrics(FFont).horizontalAdvance(QChar(u'w')) * FirstRow.Text.size(); };
  // Takes off one point at a time. A row of 75 characters with a 10 pixel "w" needs 750 pixels, so
  // at a width of 700 the font shrinks until the cell is 9 pixels or less, or the size has reached
  // one point or below.
  while (rowWidth() > static_cast<size_t>(std::max(width, 0)) && FPointSize > 1) {
    FPointSize -= 1;
    SetPointSize(FFont, FPointSize, J.DpiY);
  }
  const QFontMetrics metrics(FFont);
  FLineHeight = std::max(1, metrics.height());
  FCellWidth = std::max(1, metrics.horizontalAdvance(QChar(u'w')));
  FAscent = metrics.ascent();
  FBoldFont = FFont;
  FBoldFont.setBold(true);
  FMetrics = QFontMetrics(FFont);
  FBoldMetrics = QFontMetrics(FBoldFont);
}

// Header and footer count as present only if their expanded text is not empty, so an empty
// template takes up no room. RulerUnderlined follows the same test that DrawRuler uses to choose
// its form.
THexPageMetrics THexCanvasPrinter::Metrics(int Page) const {
  THexPageMetrics m;
  m.Top = J.Rect.Top;
  m.Bottom = J.Rect.Bottom;
  m.LineHeight = FLineHeight;
  m.Header = !ExpandTemplate(J.Header, Page).isEmpty();
  m.Footer = !ExpandTemplate(J.Footer, Page).isEmpty();
  m.Ruler = J.Flags.Has(pfIncludeRuler) && J.EditView.Layout().ShowRuler();
  m.RulerUnderlined = !BackgroundsUsed();
  return m;
}

bool THexCanvasPrinter::BackgroundsUsed() const {
  return J.Flags.Has(pfUseBackgroundColor) && !J.Flags.Has(pfMonochrome);
}

// When only the selection is printed, marking it would set nothing apart, so the marks are
// dropped.
bool THexCanvasPrinter::MarksSelection() const {
  return J.Flags.Has(pfSelectionBold) && !J.Flags.Has(pfSelectionOnly);
}

QString THexCanvasPrinter::ExpandTemplate(const std::string& Template, int Page) const {
  THexTemplateValues values;
  SetTranslationNames(values, J.EditView.Layout());
  values.FileName = J.EditView.Document().FileName();
  values.Page = Page;
  values.PageCount = FPages.PageCount;
  values.Date = J.Date.toStdString();
  values.Time = J.Time.toStdString();
  // The leading :: is needed: the member of the same name hides the free function.
  return QString::fromStdString(::ExpandTemplate(Template, values));
}

// Returns -1 for an empty document, the rows per page when only measuring, and otherwise the
// number of rows on the page. A count of zero or less is passed back before anything is painted.
int THexCanvasPrinter::DrawPage(bool MeasureOnly, int Page) {
  if (J.EditView.Document().DataSize() <= 0) return -1;
  const int bytesPerRow = J.EditView.BytesPerRow();
  if (MeasureOnly) return FPages.RowsPerPage;
  const int rows = RowsOnPage(FRange, FPages, bytesPerRow, Page);
  if (rows <= 0) return rows;
  const THexPageMetrics m = Metrics(Page);
  const QString header = ExpandTemplate(J.Header, Page);
  const QString footer = ExpandTemplate(J.Footer, Page);
  FPainter.save();
  FPainter.setFont(FFont);
  // J.Rect excludes its right and bottom edges, while a QRect built from two points includes both,
  // hence the - 1.
  const QRect rect(QPoint(J.Rect.Left, J.Rect.Top), QPoint(J.Rect.Right - 1, J.Rect.Bottom - 1));
  FPainter.fillRect(rect, FPageBrush);
  FPainter.setPen(FFontColor);
  const int h = FLineHeight;
  if (m.Header) {
    DrawHeaderLine(J.Rect.Left, J.Rect.Top, J.Rect.Right, header);
    FPainter.drawLine(J.Rect.Left, J.Rect.Top + h, J.Rect.Right, J.Rect.Top + h);
  }
  if (m.Ruler) DrawRuler(J.Rect.Top + (m.Header ? 2 * h : 0));
  int y = FirstRowTop(m);
  int64_t start = PageFirstByte(FRange, FPages, bytesPerRow, Page);
  // With 16 bytes per row and a page starting at offset 100h, the third row starts at 120h, two
  // line heights below the first.
  for (int i = 0; i < rows; ++i, start += bytesPerRow, y += h)
    DrawLine(BuildPrintRow(FLine, start, FRange.Last), y, h);
  if (m.Footer) {
    FPainter.setPen(FFontColor);
    DrawHeaderLine(J.Rect.Left, J.Rect.Bottom - h, J.Rect.Right, footer);
    FPainter.drawLine(J.Rect.Left, J.Rect.Bottom - h, J.Rect.Right, J.Rect.Bottom - h);
  }
  FPainter.restore();
  return rows;
}

void THexCanvasPrinter::DrawRuler(int Y) {
  const TTextWithAttr ruler = BuildPrintRuler(FLine);
  if (BackgroundsUsed()) {
    DrawLine(ruler, Y, FLineHeight);
    return;
  }
  // Without backgrounds the strip is one and a half lines high, leaving room for the underline. At
  // a line height of 20 it fills 30 pixels and the rule lies 21 below Y.
  DrawLine(ruler, Y, FLineHeight * 3 / 2);
  const int right = J.Rect.Left + FCellWidth * static_cast<int>(ruler.Text.size());
  FPainter.setPen(FFontColor);
  FPainter.drawLine(J.Rect.Left, Y + FLineHeight + 1, right, Y + FLineHeight + 1);
}

QColor THexCanvasPrinter::CellText(const TCellAttributes& Cell, bool Inverted) const {
  if (J.Flags.Has(pfMonochrome)) return Qt::black;
  const uint32_t rgb = Cell.TextColor & 0xFFFFFF;
  // The page is white when background colours are off, so white text would vanish and is printed
  // black.
  if (!J.Flags.Has(pfUseBackgroundColor)) return rgb == 0xFFFFFF ? QColor(Qt::black) : FromRgb(rgb);
  // The exclusive or turns each colour channel into its complement: 0000FFh becomes FFFF00h.
  return FromRgb(Inverted ? rgb ^ 0xFFFFFF : rgb);
}

QColor THexCanvasPrinter::CellBack(const TCellAttributes& Cell, bool Inverted) const {
  if (!BackgroundsUsed()) return FPageBrush;
  const uint32_t rgb = Cell.Background & 0xFFFFFF;
  return FromRgb(Inverted ? rgb ^ 0xFFFFFF : rgb);
}

// Draws one line of text from the left edge. The selection is marked in one of two ways: inverted
// colours when backgrounds are printed, bold type when they are not. Attributes are indexed by
// code unit, so Line.Attributes needs an entry for each unit of Line.Text.
void THexCanvasPrinter::DrawLine(const TTextWithAttr& Line, int Y, int Height) {
  const bool marks = MarksSelection();
  const bool invert = marks && BackgroundsUsed();
  const int left = J.Rect.Left;
  // A character beyond FFFFh is two code units in one cell: the cell of each unit.
  std::vector<int> cellOf(Line.Text.size() + 1);
  // For A, a surrogate pair and B the cells are 0, 1, 1, 2, and the extra last entry is 3. That
  // entry closes the final run and lets the character loop look one unit ahead.
  for (size_t i = 0, cell = 0; i <= Line.Text.size(); ++i) {
    cellOf[i] = static_cast<int>(cell);
    if (i == Line.Text.size() || !QChar::isHighSurrogate(Line.Text[i]) || i + 1 >= Line.Text.size() ||
        !QChar::isLowSurrogate(Line.Text[i + 1]))
      ++cell;
  }
  // Backgrounds first, one fill per run of equal colour; then the characters.
  int runStart = 0;
  QColor runColor;
  // Runs one step past the text so that the last run is filled too. Colours X, X, Y give a fill of
  // cells 0 to 1 at i = 2 and of cell 2 at i = 3.
  for (size_t i = 0; i <= Line.Text.size(); ++i) {
    const QColor back = i < Line.Text.size()
                            ? CellBack(Line.Attributes[i], invert && Line.Attributes[i].Highlighted)
                            : QColor();
    if (i > 0 && (i == Line.Text.size() || back != runColor))
      FPainter.fillRect(left + runStart * FCellWidth, Y, (cellOf[i] - runStart) * FCellWidth, Height,
                        runColor);
    if (i == 0 || back != runColor) {
      runStart = cellOf[i];
      runColor = back;
    }
  }
  // The pen and font may have been set outside DrawChar since the last line, so its record of them
  // cannot be relied on here.
  ForgetPenAndFont();
  for (size_t i = 0; i < Line.Text.size(); ++i) {
    const char16_t ch = Line.Text[i];
    if (ch == u' ') continue;
    const TCellAttributes& a = Line.Attributes[i];
    const bool bold = marks && !invert && a.Highlighted;
    QString text(QChar{ch});
    // Two units in the same cell are a surrogate pair; the step of i consumes the second, which
    // must not be drawn again.
    if (cellOf[i + 1] == cellOf[i]) text += QChar{Line.Text[++i]};
    DrawChar(text, QRect(left + cellOf[i] * FCellWidth, Y, FCellWidth, FLineHeight),
             CellText(a, invert && a.Highlighted), bold);
  }
  FPainter.setFont(FFont);
  FPainter.setPen(FFontColor);
}

void THexCanvasPrinter::DrawChar(const QString& Char, const QRect& Cell, const QColor& Text, bool Bold) {
  // Pen and font change only when they must: every change is one more record in a page
  // picture.
  if (Text != FPen) {
    FPen = Text;
    FPainter.setPen(Text);
  }
  const int kind = Bold ? 1 : 0;
  if (kind != FFontKind) {
    FFontKind = kind;
    FPainter.setFont(Bold ? FBoldFont : FFont);
  }
  const QString& text = Char;
  const QFontMetrics& metrics = Bold ? FBoldMetrics : FMetrics;
  if (metrics.horizontalAdvance(text) <= Cell.width()) {
    FPainter.drawText(Cell.left(), Cell.top() + FAscent, text);
    return;
  }
  QFont font = Bold ? FBoldFont : FFont;
  // A glyph wider than its cell (a wide Unicode character) shrinks until it fits.
  double points = FPointSize;
  // Shrinking stops at about two points; whatever is still too wide is cut off by the clip. The
  // baseline remains that of the regular font, so the small glyph lines up with its neighbours.
  while (points > 2 && QFontMetrics(font).horizontalAdvance(text) > Cell.width()) {
    points -= 1;
    SetPointSize(font, points, J.DpiY);
  }
  FPainter.save();
  FPainter.setClipRect(Cell);
  FPainter.setFont(font);
  FPainter.drawText(Cell.left(), Cell.top() + FAscent, text);
  // Restoring also brings back the font and pen that FFontKind and FPen describe, so the record
  // stays true.
  FPainter.restore();
}

// An invalid colour and a kind of -1 differ from what DrawChar is about to use, so the next
// character sets both pen and font.
void THexCanvasPrinter::ForgetPenAndFont() {
  FPen = QColor();
  FFontKind = -1;
}

void THexCanvasPrinter::DrawHeaderLine(int LeftX, int Y, int RightX, const QString& Text) {
  const THexHeaderParts parts = SplitHeaderLine(Text.toStdString());
  FPainter.save();
  FPainter.setBackgroundMode(Qt::TransparentMode);
  const int height = QFontMetrics(FPainter.font()).height();
  const QRect clip(LeftX, Y, RightX - LeftX, height);
  FPainter.setClipRect(clip);
  const int centre = LeftX + (RightX - LeftX) / 2;
  const int wide = RightX - LeftX;
  // Each part gets a box twice the line's width, so long text runs past the edge and is clipped
  // there instead of moving its anchor. For a line from 0 to 600 the boxes span -600 to 600, -300
  // to 900 and 0 to 1200. Where parts overlap, the left one is on top, being drawn last.
  FPainter.drawText(QRect(LeftX - wide, Y, 2 * wide, height), Qt::AlignRight | Qt::AlignTop,
                    QString::fromStdString(parts.Right));
  FPainter.drawText(QRect(centre - wide, Y, 2 * wide, height), Qt::AlignHCenter | Qt::AlignTop,
                    QString::fromStdString(parts.Centre));
  FPainter.drawText(QRect(LeftX, Y, 2 * wide, height), Qt::AlignLeft | Qt::AlignTop,
                    QString::fromStdString(parts.Left));
  FPainter.restore();
}
