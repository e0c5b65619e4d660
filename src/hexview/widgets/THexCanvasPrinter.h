#pragma once
// Draws the pages of one print job onto any QPainter (a page picture, a printer, an image):
// header and footer lines, the ruler and the rows with their colours and selection marks,
// in a font shrunk until a row fits the printed rectangle. It is made for one job (a page
// count or one page) and computes the pagination when it is made; the arithmetic itself is
// the engine's (THexPageLayout), the row texts too (THexPrintText).
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <string>

#include "hexview/engine/HexPrintTemplate.h"
#include "hexview/engine/THexPageLayout.h"
#include "hexview/engine/THexPrintText.h"

class QPainter;
class THexEditView;

// Everything one job reads. The document must not change while the job lives.
struct THexCanvasJob {
  const THexEditView& EditView;
  THexPrintPalette Palette;
  THexPrintSource Source;
  std::string Header;  // templates
  std::string Footer;
  THexPrintFlags Flags;
  THexPrintRect Rect;  // in the painter's units
  QFont Font;          // its point size is what shrinks to fit
  int DpiY = 96;       // the painter's pixels per inch, to turn points into pixels
  QString Date;        // for %d and %t, already formatted
  QString Time;
};

class THexCanvasPrinter {
 public:
  // Paginates at once; raises EHexEditor when not a single row fits on a page.
  THexCanvasPrinter(const THexCanvasJob& Job, QPainter& Painter);

  // Qt counts pages in an int; a job that long stops at the last page it can number.
  int PageCount() const { return static_cast<int>(std::min<int64_t>(FPages.PageCount, INT32_MAX)); }
  int RowsPerPage() const { return FPages.RowsPerPage; }
  int LineHeight() const { return FLineHeight; }
  // The font the rows are printed in, after fitting.
  const QFont& PrintFont() const { return FFont; }

  // Measuring: the rows that fit on a page (fewer when the range has fewer), -1 for an empty
  // document. Drawing: the rows drawn on Page (1-based), -1 when the page starts past the end.
  int DrawPage(bool MeasureOnly, int Page);
  QString ExpandTemplate(const std::string& Template, int Page) const;
  // Left, centred and right parts of Text (split at bars) between LeftX and RightX at Y.
  void DrawHeaderLine(int LeftX, int Y, int RightX, const QString& Text);

 private:
  void FitFont(const TTextWithAttr& FirstRow);
  THexPageMetrics Metrics(int Page) const;
  void DrawRuler(int Y);
  void DrawLine(const TTextWithAttr& Line, int Y, int Height);
  void DrawChar(const QString& Char, const QRect& Cell, const QColor& Text, bool Bold);
  void ForgetPenAndFont();
  QColor CellText(const TCellAttributes& Cell, bool Inverted) const;
  QColor CellBack(const TCellAttributes& Cell, bool Inverted) const;
  bool MarksSelection() const;
  bool BackgroundsUsed() const;

  const THexCanvasJob& J;
  QPainter& FPainter;
  THexPrintLineContext FLine;
  THexPrintRange FRange;
  THexPrintRange FMeasureRange;
  THexPagination FPages;
  QFont FFont;
  QFont FBoldFont;
  QFontMetrics FMetrics{QFont()};
  QFontMetrics FBoldMetrics{QFont()};
  QColor FPen;         // the pen and font last set while drawing a line
  int FFontKind = -1;  // 0 regular, 1 bold, -1 unknown
  double FPointSize = 10;
  int FLineHeight = 1;
  int FCellWidth = 1;
  int FAscent = 0;
  QColor FPageBrush;
  QColor FFontColor;
};
