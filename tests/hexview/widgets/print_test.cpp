// Pages of a hex view: pagination, errors, the picture of a page in an image, and a real
// print job written as PDF and read back with poppler's pdftotext, pdfinfo and pdftoppm.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexRowText.h"
#include "hexview/widgets/HexViewTestApp.h"
#include "hexview/widgets/THexEditorEx.h"
#include "hexview/widgets/THexEditorPrinter.h"

// Readable failure messages.
void PrintTo(const QString& Text, std::ostream* Out) {
  *Out << '"' << Text.toStdString() << '"';
}

namespace {

// All three channels differ and none is in the middle, so the inverse (55, 35, 0) cannot be
// mistaken for the colour itself, for white paper or for black text.
const QColor Sky(200, 220, 255);

// Gives the text of an EHexEditor, or "(none)" when Action returns normally. An exception of
// another type passes through and fails the test by itself.
std::string ErrorOf(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const EHexEditor& e) {
    return e.what();
  }
  return "(none)";
}

// A tool that is missing, fails or runs longer than a minute gives an empty string, the same as
// one that prints nothing. Callers notice it because their patterns then find no match.
QString RunTool(const QString& Program, const QStringList& Arguments) {
  QProcess process;
  process.start(Program, Arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext pads its columns with spaces to keep the layout. Printed and expected text both go
// through here, so only the words and their order are compared.
QString Collapse(const QString& Text) {
  return Text.simplified();
}

// Settings reach a print in one direction: a test edits FOptions, Apply passes them to the editor,
// and PageCount, PageImage and PrintPdf each build a new THexEditorPrinter that reads them from
// there.
class HexPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    HexViewTestApp();
    Editor = std::make_unique<THexEditorEx>();
    Editor->resize(900, 400);
    // Fixed colours instead of the desktop's palette, because the tests below count exact colours
    // and add up darkness.
    QPalette palette = Editor->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    Editor->setPalette(palette);
    Editor->Document().SetFileName("/tmp/folder/fixture.bin");
    Editor->Document().SetBytesPerRow(16);
    // 1000 bytes at 16 a row make 63 rows; the last one starts at byte 992 and holds 8 bytes.
    Load(1000);
    Printer.setOutputFormat(QPrinter::PdfFormat);
    // The same 96 dots per inch are used by the hand-made canvas job, by pdftoppm and by the
    // conversions from points below; change them together.
    Printer.setResolution(96);
    Printer.setPageSize(QPageSize(QPageSize::A4));
    Printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    Printer.setFullPage(false);
  }

  // Size bytes, each row alike: "ABCD..." so that rows differ only in their marks.
  void Load(int Size) {
    THexViewedDocument& doc = Doc();
    doc.NewDocument("fixture");
    std::vector<uint8_t> bytes(static_cast<size_t>(Size));
    // The pattern repeats every 16 bytes ('A' to 'P'), which is the row length set in SetUp. With
    // another row length the rows would no longer be alike.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(0x41 + i % 16);
    if (Size > 0) doc.AppendBuffer(bytes.data(), Size, false);
    // NewDocument was given another name, and the header test expects %f to print fixture.bin.
    doc.SetFileName("/tmp/folder/fixture.bin");
    doc.ResetSelection();
    doc.SetCaret(0, false);
  }

  THexViewedDocument& Doc() { return Editor->Document(); }
  // The options being edited; Apply hands them to the view.
  THexPrintOptions& Options() { return FOptions; }
  void Apply() { Editor->PrintSettings().SetPrintOptions(FOptions); }
  void SetFlags(THexPrintFlags Flags) {
    Options().SetFlags(Flags);
    Apply();
  }

  int PageCount() {
    THexEditorPrinter printer(*Editor, Editor->PrintSettings(), Printer);
    return printer.PageCount();
  }

  // Records the page as a picture, then replays it on an image as large as the printer's page, so
  // that single pixels can be read without a PDF.
  QImage PageImage(int Page) {
    THexEditorPrinter printer(*Editor, Editor->PrintSettings(), Printer);
    const std::unique_ptr<QPicture> picture = printer.CreatePageMetafile(Page);
    QImage image(Printer.width(), Printer.height(), QImage::Format_RGB32);
    // Magenta shows up whatever the page leaves unpainted: its channels are 255, 0, 255, so such a
    // spot fails the grey check of the monochrome test.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    painter.drawPicture(0, 0, *picture);
    return image;
  }

  // The whole document printed as a PDF job; the file's path.
  QString PrintPdf() {
    // The counter gives every job of a test its own file: job1.pdf, job2.pdf and so on.
    const QString path = Dir.filePath(QStringLiteral("job%1.pdf").arg(++FJobs));
    Printer.setOutputFileName(path);
    Printer.setDocName(THexEditorPrinter::JobTitle());
    THexEditorPrinter printer(*Editor, Editor->PrintSettings(), Printer);
    const int count = printer.PageCount();
    QPainter painter;
    // ASSERT_TRUE would not compile here, since it returns without a value and this method returns
    // a path.
    EXPECT_TRUE(painter.begin(&Printer));
    for (int page = 1; page <= count; ++page) {
      printer.PrintPage(painter, page);
      // Only between pages: a call after the last one would add an empty page, and pdfinfo would
      // then report one more than PageCount.
      if (page < count) Printer.newPage();
    }
    // Ending the painter finishes the PDF, which must be complete before the copy below and before
    // the tools read it.
    painter.end();
    // To look at a job: QUILLON_KEEP_PDF=file keeps a copy of the last one.
    const QString keep = qEnvironmentVariable("QUILLON_KEEP_PDF");
    if (!keep.isEmpty()) {
      // QFile::copy does not overwrite, so an older copy has to go first.
      QFile::remove(keep);
      QFile::copy(path, keep);
    }
    return path;
  }

  static int PdfPages(const QString& Path) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(RunTool(QStringLiteral("pdfinfo"), {Path}));
    // -1 can never equal a real page count, so a failed pdfinfo shows as a mismatch.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  }

  static QStringList PdfLines(const QString& Path, int Page) {
    const QString text = RunTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(Page),
                                  QStringLiteral("-l"), QString::number(Page), Path, QStringLiteral("-")});
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      const QString s = Collapse(line);
      // Blank lines and the form feed that closes a page are dropped. The header is thus the first
      // entry of the list and the footer the last.
      if (!s.isEmpty() && s != QStringLiteral("\f")) lines << s;
    }
    return lines;
  }

  QString ExpectedRow(int Start) {
    // The expected text comes from the engine's own row builder, for the row that begins at byte
    // Start. The range ends at the last byte, inclusive, so the short final row is cut in the same
    // way.
    const THexRowText row = BuildRowText(Doc().Layout(), Doc(), Start, Doc().DataSize() - 1,
                                         RowOffsetWidth(Doc().Layout()), true);
    return Collapse(QString::fromStdU16String(row.Text));
  }

  // The application comes before the printer.
  bool FAppReady = (HexViewTestApp(), true);
  std::unique_ptr<THexEditorEx> Editor;
  // Members are built in the order of their declaration and before SetUp runs, so the call in
  // SetUp alone would be too late for the printer. Keep FAppReady above it.
  QPrinter Printer{QPrinter::ScreenResolution};
  QTemporaryDir Dir;
  THexPrintOptions FOptions;
  int FJobs = 0;
};

int CountColor(const QImage& Image, QRgb Color) {
  int n = 0;
  // The mask drops the alpha byte, and each match adds 1. Blended pixels at the edges of
  // characters are not counted.
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x) n += (Image.pixel(x, y) & 0xFFFFFF) == (Color & 0xFFFFFF);
  return n;
}

}  // namespace

TEST_F(HexPrint, PageCountFollowsRangeAndMargins) {
  SetFlags({pfMonochrome});
  const int all = PageCount();
  EXPECT_GE(all, 2);  // 63 rows do not fit on one A4 page in 11 points
  Doc().SelectRange(0, 0);
  SetFlags({pfMonochrome, pfSelectionOnly});
  // The range includes both ends, so this selection is the single byte 0.
  EXPECT_EQ(PageCount(), 1);
  // Without a selection "selection only" is dropped.
  Doc().ResetSelection();
  // The flag is still set here; only the selection has gone.
  EXPECT_EQ(PageCount(), all);
  // Larger margins leave fewer rows per page.
  Options().SetMargin(2, 120);
  Apply();
  EXPECT_GT(PageCount(), all);
  Load(0);
  EXPECT_EQ(PageCount(), 0);
}

TEST_F(HexPrint, PageErrors) {
  THexEditorPrinter printer(*Editor, Editor->PrintSettings(), Printer);
  const int count = printer.PageCount();
  QPicture picture;
  QPainter painter(&picture);
  EXPECT_EQ(ErrorOf([&] { printer.PrintPage(painter, 0); }), "Invalid page index");
  EXPECT_EQ(ErrorOf([&] { printer.PrintToCanvas(painter, 96, count + 1, printer.PrintRect()); }),
            "Invalid page index");
  EXPECT_EQ(ErrorOf([&] { printer.PrintToCanvas(painter, 96, -1, printer.PrintRect()); }),
            "Invalid page index");
  // Page numbers run from 1 to count, so count itself is accepted.
  EXPECT_EQ(printer.PrintToCanvas(painter, 96, count, printer.PrintRect()), count);
  // Margins that leave no room for a single row: the pagination fails, nothing is drawn.
  Options().SetMargin(2, 148);
  Options().SetMargin(4, 148);
  Apply();
  // The printer made at the top of the test is asked again, so PageCount has to follow the new
  // margins and not its earlier result.
  EXPECT_NE(ErrorOf([&] { printer.PageCount(); }), "(none)");
}

TEST_F(HexPrint, MonochromeAndInvertedSelection) {
  Doc().SelectRange(16, 31);
  SetFlags({pfMonochrome, pfSelectionBold, pfUseBackgroundColor});
  const QImage mono = PageImage(1);
  for (int y = 0; y < mono.height(); y += 3)
    for (int x = 0; x < mono.width(); x += 3) {
      const QColor c = mono.pixelColor(x, y);
      // ASSERT stops at the first coloured pixel; EXPECT could report thousands.
      ASSERT_TRUE(c.red() == c.green() && c.green() == c.blue()) << x << "," << y;
    }

  // Backgrounds in the view's colours: the selected bytes are printed inverted.
  Editor->Colors().SetBackground(THexColor::Rgb(Sky));
  // With one colour for both backgrounds there is a single inverse to look for.
  Editor->Colors().SetActiveFieldBackground(THexColor::Rgb(Sky));
  const QRgb inverted = qRgb(255 - 200, 255 - 220, 0);
  SetFlags({pfUseBackgroundColor, pfSelectionBold});
  const QImage coloured = PageImage(1);
  EXPECT_GT(CountColor(coloured, Sky.rgb()), 1000);
  EXPECT_GT(CountColor(coloured, inverted), 1000);
  // Without the mark, or printing the selection alone, nothing is inverted.
  SetFlags({pfUseBackgroundColor});
  EXPECT_EQ(CountColor(PageImage(1), inverted), 0);
  SetFlags({pfUseBackgroundColor, pfSelectionBold, pfSelectionOnly});
  EXPECT_EQ(CountColor(PageImage(1), inverted), 0);
}

TEST_F(HexPrint, WideRowsShrinkTheFont) {
  Doc().SetBytesPerRow(64);
  SetFlags({pfMonochrome});
  THexEditorPrinter printer(*Editor, Editor->PrintSettings(), Printer);
  const THexPrintRect rect = printer.PrintRect();
  QPicture picture;
  QPainter painter(&picture);
  THexCanvasJob job{Doc(),
                    {},
                    {Doc().DataSize(), false, 0, -1, 0, -1},
                    "",
                    "",
                    {pfMonochrome},
                    rect,
                    Editor->font(),
                    96,
                    QString(),
                    QString()};
  THexCanvasPrinter canvas(job, painter);
  const int rowLength = static_cast<int>(ExpectedRow(0).size());
  // The right side is the view's font size in pixels: 11 points would be 11 * 96 / 72, rounded to
  // 15.
  EXPECT_LT(canvas.PrintFont().pixelSize(), qRound(Editor->font().pointSizeF() * 96 / 72));
  EXPECT_LE(QFontMetrics(canvas.PrintFont()).horizontalAdvance(QChar(u'w')) * rowLength,
            rect.Right - rect.Left);
  EXPECT_GT(canvas.DrawPage(false, 1), 0);
}

TEST_F(HexPrint, PdfJobHoldsEveryRowHeaderAndFooter) {
  // The bars separate the parts of the header. On the page they stand apart, and Collapse joins
  // them with single spaces.
  Options().SetPageHeader("%f|Page %p of %P|end");
  Options().SetPageFooter("%< %>");
  Options().SetFlags({pfMonochrome, pfIncludeRuler});
  Apply();
  Doc().SetShowRuler(true);
  const int count = PageCount();
  ASSERT_GE(count, 2);
  const QString pdf = PrintPdf();
  ASSERT_EQ(PdfPages(pdf), count) << "pdfinfo (poppler-utils) missing?";
  int next = 0;  // the next row's first byte
  for (int page = 1; page <= count; ++page) {
    const QStringList lines = PdfLines(pdf, page);
    // The least a page can hold: header, ruler, one row and footer.
    ASSERT_GE(lines.size(), 4) << page;
    EXPECT_EQ(lines.first(), QStringLiteral("fixture.bin Page %1 of %2 end").arg(page).arg(count));
    EXPECT_EQ(lines.last(), QStringLiteral("WIN Windows"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral(": 0001 0203"))) << lines[1].toStdString();
    // next runs on from page to page, so a row lost or printed twice at a page break makes every
    // later comparison fail.
    for (int i = 2; i < lines.size() - 1; ++i, next += 16) EXPECT_EQ(lines[i], ExpectedRow(next)) << page;
  }
  EXPECT_EQ(next, 1008);  // every row once, the last one holding byte 999
}

TEST_F(HexPrint, PdfMarksSelectedBytes) {
  // Row 1 selected; rows 1 and 2 hold the same characters.
  Doc().SelectRange(16, 31);
  // Byte 40 is in row 2 (bytes 32 to 47), which keeps the caret out of the selected row.
  Doc().SetCaret(40, false);
  // Prints the document, turns page 1 into an image and returns the darkness of rows 1 and 2. As
  // their characters are equal, a difference comes from the marks.
  const auto inkOfRows = [&](THexPrintFlags Flags) {
    SetFlags(Flags);
    const QString pdf = PrintPdf();
    const QString png = Dir.filePath(QStringLiteral("page"));
    // With -singlefile the image is named page.png, without a page number, and each call replaces
    // the one before.
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"),
                                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
    const QImage image(png + QStringLiteral(".png"));
    // Row positions from the words' boxes: the offsets 0x010 and 0x020.
    const QString boxes = RunTool(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                   QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    std::vector<double> ink;
    for (const char* word : {"0x010", "0x020"}) {
      const QRegularExpression re(
          QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">%1:?<")
              .arg(QRegularExpression::escape(QString::fromLatin1(word))));
      const QRegularExpressionMatch m = re.match(boxes);
      EXPECT_TRUE(m.hasMatch()) << word;
      // The boxes are in points, 72 to the inch, and the image has 96 pixels to the inch: a yMin
      // of 36 is pixel row 48.
      const int top = qRound(m.captured(1).toDouble() * 96 / 72);
      const int bottom = qRound(m.captured(2).toDouble() * 96 / 72);
      double sum = 0;
      for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x) sum += 255 - qGray(image.pixel(x, y));
      ink.push_back(sum);
    }
    return ink;
  };
  const std::vector<double> bold = inkOfRows({pfMonochrome, pfSelectionBold});
  ASSERT_EQ(bold.size(), 2u);
  // The factors leave room for rounding of the row edges: bold must add at least 15%, unmarked
  // rows may differ by less than 5%, and a dark background must triple the sum.
  EXPECT_GT(bold[0], bold[1] * 1.15);
  const std::vector<double> plain = inkOfRows({pfMonochrome});
  EXPECT_LT(plain[0], plain[1] * 1.05);
  const std::vector<double> inverted = inkOfRows({pfUseBackgroundColor, pfSelectionBold});
  EXPECT_GT(inverted[0], inverted[1] * 3);
}
