// The print preview and progress dialogs of a document window, printing into PDF files.
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <deque>
#include <vector>

#include "document/widgets/DocumentWindowFixture.h"
#include "document/widgets/TUpDown.h"
#include "document/widgets/Tdlg_hex_Preview.h"
#include "document/widgets/Tdlg_hex_Progress.h"
#include "hexview/widgets/THexEditorEx.h"
#include "hexview/widgets/THexEditorPrinter.h"

using namespace quillontest;

// Readable failure messages.
void PrintTo(const QString& Text, std::ostream* Out) {
  *Out << '"' << Text.toStdString() << '"';
}

namespace {

// Gives a null string if the program can't start, runs over 60 seconds or exits with an error. The
// callers turn that into -1 pages or no rows, so a missing tool fails the checks instead of
// passing them.
QString RunTool(const QString& Program, const QStringList& Arguments) {
  QProcess process;
  process.start(Program, Arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns -1 when pdfinfo gives no count, which no real page count equals.
int PdfPages(const QString& Path) {
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                        .match(RunTool(QStringLiteral("pdfinfo"), {Path}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The data rows printed on one page of a PDF (header and footer left out), as poppler's
// pdftotext reads them: blanks collapsed, a colon after the offset left out.
QStringList PdfRows(const QString& Path, int Page) {
  // The same number for -f and -l limits the output to one page, -layout keeps each printed row on
  // one line, and the final dash sends the text to standard output.
  const QString text = RunTool(QStringLiteral("pdftotext"),
                               {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(Page),
                                QStringLiteral("-l"), QString::number(Page), Path, QStringLiteral("-")});
  QStringList rows;
  // Only lines that open with an upper-case hex offset count as data rows; that is what leaves the
  // header and footer out.
  const QRegularExpression row(QStringLiteral("^(0x[0-9A-F]+):? "));
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    QString simple = line.simplified();
    const QRegularExpressionMatch m = row.match(simple);
    // Rewrites the matched start as offset and one blank, so "0x010:  4141  AA" becomes "0x010
    // 4141 AA", the form that RowsOfAs builds.
    if (m.hasMatch()) rows << simple.replace(0, m.capturedLength(), m.captured(1) + QLatin1Char(' '));
  }
  return rows;
}

// The share of dark pixels in a picture on white.
double Ink(const QImage& Image) {
  qint64 dark = 0;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x) dark += qGray(Image.pixel(x, y)) < 128;
  // A null image, as from a file that could not be loaded, counts as no ink. This avoids dividing
  // by zero and fails the callers' thresholds.
  return Image.isNull() ? 0 : double(dark) / (double(Image.width()) * Image.height());
}

double PdfInk(const QString& Path, int Page, const QString& Folder) {
  // With -singlefile pdftoppm adds only .png to this name and no page number, so each call writes
  // the same file. At 48 dpi an A4 page is about 397 by 561 pixels, enough to measure ink.
  const QString png = Folder + QStringLiteral("/ink");
  RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("48"), QStringLiteral("-f"),
                                       QString::number(Page), QStringLiteral("-l"), QString::number(Page),
                                       QStringLiteral("-png"), QStringLiteral("-singlefile"), Path, png});
  return Ink(QImage(png + QStringLiteral(".png")));
}

// The picture's bounds need not begin at 0,0, so the drawing is shifted to put their corner at the
// image's origin. The share is therefore of the drawn area, not of the sheet.
double PictureInk(const QPicture& Picture) {
  const QRect box = Picture.boundingRect();
  QImage image(box.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.translate(-box.topLeft());
  painter.drawPicture(QPoint(0, 0), Picture);
  // Painting has to be finished before the pixels are read.
  painter.end();
  return Ink(image);
}

// The rows of a document of Size bytes 41h: offset, eight pairs, sixteen A's.
QStringList RowsOfAs(int Size) {
  QStringList rows;
  // All offsets are as wide as the last one: for 4000 bytes that is 3999 = F9F, three digits, so
  // the first row starts 0x000.
  const int digits = QString::number(Size - 1, 16).size();
  for (int at = 0; at < Size; at += 16) {
    const int n = std::min(16, Size - at);
    QString hex;
    // Each group brings its own leading blank, and an odd last byte stands alone: three bytes give
    // " 4141 41".
    for (int i = 0; i < n; i += 2) hex += (i + 1 < n ? QStringLiteral(" 4141") : QStringLiteral(" 41"));
    rows << QStringLiteral("0x%1%2 %3")
                .arg(QString::number(at, 16).toUpper().rightJustified(digits, QLatin1Char('0')), hex,
                     QString(n, QLatin1Char('A')));
  }
  return rows;
}

// Fixture with a PDF printer of fixed size and resolution and a document of 41h bytes, so that
// page counts and printed rows can be worked out. Preview is built on Printer and on the window's
// editor, so both must outlive it.
class PrintPreviewTest : public TDocumentWindowTest {
 protected:
  void SetUp() override {
    Printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    Printer->setOutputFormat(QPrinter::PdfFormat);
    Printer->setResolution(96);
    Printer->setPageSize(QPageSize(QPageSize::A4));
    // No margins from the printer itself, which leaves the page layout to the margins in the print
    // options.
    Printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    Printer->setOutputFileName(PathOf(QStringLiteral("out.pdf")));
    // 4000 bytes make 250 rows of sixteen, several pages at the default margins.
    Fill(4000);
  }
  // Closes the dialog while the printer and the editor it was built on still exist.
  void TearDown() override { Preview.reset(); }

  // Replaces the document and clears selection and caret, so a test may call it again for another
  // size; 0 gives an empty document.
  void Fill(int Size) {
    std::vector<uint8_t> bytes(static_cast<size_t>(Size), 0x41);
    Doc().NewDocument("t");
    if (Size > 0) Doc().AppendBuffer(bytes.data(), Size, false);
    Doc().ResetSelection();
    Doc().SetCaret(0, false);
  }
  THexEditorEx& Hexed() { return *Window->Hexed(); }
  THexPrintOptions Options() { return Hexed().PrintSettings().PrintOptions(); }
  // Changes the flags on a copy and stores the whole set back, which keeps margins, header and
  // footer as they were.
  void SetFlags(THexPrintFlags Flags) {
    THexPrintOptions o = Options();
    o.SetFlags(Flags);
    Hexed().PrintSettings().SetPrintOptions(o);
  }
  // Counts with a new printer object on each call, so the result follows the current settings and
  // is independent of the number the dialog shows.
  int PageCount() { return THexEditorPrinter(Hexed(), Hexed().PrintSettings(), *Printer).PageCount(); }
  // The last constructor argument is false, so the dialog waits for the user instead of printing
  // at once. Its error messages are collected in Errors for the tests to compare.
  Tdlg_hex_Preview& Open() {
    Preview = std::make_unique<Tdlg_hex_Preview>(nullptr, Hexed(), *Printer, false);
    Preview->OnError = [this](const QString& Message) { Errors << Message; };
    Preview->show();
    QApplication::processEvents();
    return *Preview;
  }
  // QLineEdit::setText does not emit textEdited, the signal of real typing, so it is sent by hand.
  static void TypeMargin(QLineEdit* Edit, const QString& Text) {
    Edit->setText(Text);
    emit Edit->textEdited(Text);
  }

  std::unique_ptr<QPrinter> Printer;
  std::unique_ptr<Tdlg_hex_Preview> Preview;
  QStringList Errors;
};

}  // namespace

TEST_F(PrintPreviewTest, DocumentWindowDefaultsAndItsPrintCommand) {
  EXPECT_EQ(Options().Flags(), (THexPrintFlags{pfSelectionBold, pfUseBackgroundColor}));
  EXPECT_EQ(Options().MarginLeft(), 20);
  EXPECT_FALSE(Hexed().PrintSettings().UseEditorFontForPrinting());
  bool shown = false;
  // Registered before PrintDocument, which returns only when the dialog has closed. The callback
  // closes it through Button2, and shown proves that the callback ran.
  WhenShown<Tdlg_hex_Preview>([&](Tdlg_hex_Preview* dialog) {
    shown = true;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("打印"));
    EXPECT_TRUE(dialog->Page() != nullptr);
    dialog->Button2->click();
  });
  Window->PrintDocument();
  EXPECT_TRUE(shown);
}

TEST_F(PrintPreviewTest, SelectionChoiceAndItsBoldBox) {
  SetFlags({pfSelectionOnly, pfSelectionBold});
  Tdlg_hex_Preview& p = Open();
  // No selection: the choice is off whatever is stored.
  EXPECT_FALSE(p.rbPrintSelection->isEnabled());
  EXPECT_FALSE(p.rbPrintSelection->isChecked());
  EXPECT_TRUE(p.rbPrintAllPages->isChecked());
  EXPECT_TRUE(p.cbSelBold->isChecked());
  // Closed without touching the choice, so pfSelectionOnly is still stored and takes effect once
  // there is a selection.
  Preview.reset();

  // Sixteen bytes, both ends included: one row and so one page, which is why the page edit and its
  // arrows are off below.
  Doc().SelectRange(0, 15);
  Open();
  EXPECT_TRUE(Preview->rbPrintSelection->isChecked());
  // When only the selection is printed the bold box is switched off and shown unchecked, but this
  // changes the display alone.
  EXPECT_FALSE(Preview->cbSelBold->isEnabled());
  EXPECT_FALSE(Preview->cbSelBold->isChecked());
  EXPECT_TRUE(Options().Flags().Has(pfSelectionBold));  // the stored mark stays
  EXPECT_EQ(Preview->lbPageNum->text(), QStringLiteral("of 1"));
  EXPECT_FALSE(Preview->udPage->isEnabled());
  EXPECT_FALSE(Preview->edPage->isEnabled());
  // Choosing another range swaps the stored range flag, and the bold box shows its stored mark
  // again.
  Preview->rbPrintCurrentView->setChecked(true);
  EXPECT_TRUE(Options().Flags().Has(pfCurrentViewOnly));
  EXPECT_FALSE(Options().Flags().Has(pfSelectionOnly));
  EXPECT_TRUE(Preview->cbSelBold->isChecked());
}

TEST_F(PrintPreviewTest, ColourBoxesFollowTheFlags) {
  // The colour box is the reverse of pfMonochrome. While that flag is set the background box is
  // off and unchecked, although pfUseBackgroundColor stays stored and brings the mark back later.
  SetFlags({pfMonochrome, pfUseBackgroundColor});
  Tdlg_hex_Preview& p = Open();
  EXPECT_FALSE(p.cbColors->isChecked());
  EXPECT_FALSE(p.cbBack->isEnabled());
  EXPECT_FALSE(p.cbBack->isChecked());
  p.cbColors->setChecked(true);
  EXPECT_FALSE(Options().Flags().Has(pfMonochrome));
  EXPECT_TRUE(p.cbBack->isEnabled());
  EXPECT_TRUE(p.cbBack->isChecked());
  p.cbBack->setChecked(false);
  EXPECT_FALSE(Options().Flags().Has(pfUseBackgroundColor));
  // A plain setText is enough here: the header edit reacts to any change of its text, unlike the
  // margins, which need TypeMargin.
  p.edPageHeader->setText(QStringLiteral("%f"));
  EXPECT_EQ(Options().PageHeader(), "%f");
}

TEST_F(PrintPreviewTest, MarginsRepaginateAndBadOnesAreRefused) {
  Tdlg_hex_Preview& p = Open();
  const int pages = PageCount();
  // More than one page is needed for the arrows to be on and for the count to be worth comparing.
  ASSERT_GT(pages, 1);
  EXPECT_EQ(p.lbPageNum->text(), QStringLiteral("of %1").arg(pages));
  EXPECT_TRUE(p.udPage->isEnabled());
  TypeMargin(p.edMarginTop, QStringLiteral("x"));  // not a number: the margin stays
  EXPECT_EQ(Options().MarginTop(), 15);
  // A larger top margin leaves fewer rows per page, so the count has to rise, both in a new
  // calculation and in the dialog's label.
  TypeMargin(p.edMarginTop, QStringLiteral("150"));
  EXPECT_EQ(Options().MarginTop(), 150);
  EXPECT_GT(PageCount(), pages);
  EXPECT_EQ(p.lbPageNum->text(), QStringLiteral("of %1").arg(PageCount()));
  EXPECT_TRUE(Errors.isEmpty());
  // On top of the 150 already set, this leaves no room on the page. The option and the edit both
  // go back to 25, exactly one message is reported, and a page is still shown.
  TypeMargin(p.edMarginBottom, QStringLiteral("200"));
  EXPECT_EQ(Errors, QStringList{QStringLiteral("Invalid page margins.")});
  EXPECT_EQ(Options().MarginBottom(), 25);
  EXPECT_EQ(p.edMarginBottom->text(), QStringLiteral("25"));
  EXPECT_TRUE(p.Page() != nullptr);
}

// The previewed page is the printed page drawn: inked, and another picture for another page.
TEST_F(PrintPreviewTest, ThePreviewDrawsThePageItShows) {
  Tdlg_hex_Preview& p = Open();
  ASSERT_TRUE(p.Page() != nullptr);
  const double first = PictureInk(*p.Page());
  // Half a percent of dark pixels is enough to tell printed text from an empty page.
  EXPECT_GT(first, 0.005);
  // A deep copy, because the picture behind Page() changes when another page is shown.
  const QByteArray firstData(p.Page()->data(), p.Page()->size());
  p.udPage->UpButton()->click();
  ASSERT_EQ(p.edPage->text(), QStringLiteral("2"));
  ASSERT_TRUE(p.Page() != nullptr);
  EXPECT_GT(PictureInk(*p.Page()), 0.005);
  EXPECT_NE(QByteArray(p.Page()->data(), p.Page()->size()), firstData);
}

// From the keyboard: the arrows are no tab stops, so Tab runs edit, edit, Setup, Print;
// the edits' Up and Down keys step within their limits and the page shown follows.
TEST_F(PrintPreviewTest, TheEditsStepWithTheirArrowKeysAndTabPassesTheArrows) {
  Tdlg_hex_Preview& p = Open();
  // Focus, and with it focusWidget() below, depends on the window being the active one.
  QApplication::setActiveWindow(&p);
  p.edPage->setFocus();
  const QByteArray firstData(p.Page()->data(), p.Page()->size());
  struct TStep {
    QLineEdit* Edit;
    Qt::Key Key;
    QString After;
  };
  // The steps build on one another: page 1 stays at its lower limit and then goes to 2, and the
  // zoom goes from 100 to 150 and back. Page 2 is thus the one shown afterwards.
  const TStep steps[] = {
      {p.edPage, Qt::Key_Down, QStringLiteral("1")},  // already the first page
      {p.edPage, Qt::Key_Up, QStringLiteral("2")},
      {p.edZoom, Qt::Key_Up, QStringLiteral("150")},
      {p.edZoom, Qt::Key_Down, QStringLiteral("100")},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.After.toStdString());
    QTest::keyClick(step.Edit, step.Key);
    EXPECT_EQ(step.Edit->text(), step.After);
  }
  EXPECT_NE(QByteArray(p.Page()->data(), p.Page()->size()), firstData) << "page 2 is not shown";
  const QWidget* const chain[] = {p.edZoom, p.btnSetup, p.Button1, p.Button2};
  for (const QWidget* next : chain) {
    // Each Tab goes to whichever widget has the focus at that moment, starting from the page edit,
    // so one wrong stop also upsets the checks after it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
}

TEST_F(PrintPreviewTest, ZoomScalesThePicture) {
  Tdlg_hex_Preview& p = Open();
  // The size at the initial zoom of 100, the base for the comparison below.
  const QSize fitted = p.imgPreview->size();
  ASSERT_GT(fitted.width(), 0);
  // In steps of 50 eight clicks lead from 100 to 500, and the last two must change nothing at the
  // limit.
  for (int i = 0; i < 10; ++i) p.udZoom->UpButton()->click();
  EXPECT_EQ(p.edZoom->text(), QStringLiteral("500"));
  // Five times the fitted size, with a few pixels allowed for rounding.
  EXPECT_NEAR(p.imgPreview->width(), fitted.width() * 5, 5);
  EXPECT_NEAR(p.imgPreview->height(), fitted.height() * 5, 5);
}

TEST_F(PrintPreviewTest, PrintingTheCurrentPageOnly) {
  Tdlg_hex_Preview& p = Open();
  // The test prints page 4, so the document needs at least that many.
  ASSERT_GE(p.udPage->Max(), 4);
  for (int i = 0; i < 3; ++i) p.udPage->UpButton()->click();
  EXPECT_EQ(p.edPage->text(), QStringLiteral("4"));
  p.rbPrintCurrentPage->setChecked(true);
  QString label;
  WhenShown<Tdlg_hex_Progress>([&](Tdlg_hex_Progress* dialog) {
    // The label is copied as the dialog finishes, since the dialog can't be read once the click on
    // Button1 has returned.
    QObject::connect(dialog, &QDialog::finished, [&label, dialog] { label = dialog->lbPrinting->text(); });
  });
  p.Button1->click();
  // The label names the page's number in the document, although the PDF holds just one page.
  EXPECT_EQ(label, QStringLiteral("Printing page 4 of 4"));
  EXPECT_EQ(PdfPages(Printer->outputFileName()), 1);
  // The page holds the fourth run of rows: three pages of R rows each come before it, and it
  // holds R rows or the rest.
  const QStringList rows = PdfRows(Printer->outputFileName(), 1), all = RowsOfAs(4000);
  ASSERT_FALSE(rows.isEmpty());
  // With R rows to a page, page 4 starts at row 3R, so the index divides by 3 and gives R. If R
  // were 60, the index would be 180, and of the 70 rows left 60 would be expected.
  const qsizetype first = all.indexOf(rows.first());
  // Rules out -1 for a row that was not found as well as 0 for the first page.
  EXPECT_GT(first, 0);
  EXPECT_EQ(first % 3, 0);
  EXPECT_EQ(rows.size(), std::min(first / 3, all.size() - first));
  EXPECT_EQ(rows, all.mid(first, rows.size()));
  EXPECT_GT(PdfInk(Printer->outputFileName(), 1, Dir.path()), 0.005);
}

TEST_F(PrintPreviewTest, CancelAbortsTheJob) {
  Fill(200000);
  const int pages = PageCount();
  // Leaves enough pages after the third for a cancel to take effect before the job ends.
  ASSERT_GE(pages, 10);
  Tdlg_hex_Progress dialog(nullptr, Hexed(), *Printer, 1, pages);
  // An interval of 0 fires on each turn of the event loop, so the label is read while exec() is
  // printing. This works because the job returns to the loop between pages.
  QTimer poll;
  int cancelledAt = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Printing page (\\d+) of")).match(dialog.lbPrinting->text());
    // Waits for page 3, so that output has begun and there is something to remove, and clicks only
    // once.
    if (cancelledAt == 0 && m.hasMatch() && m.captured(1).toInt() >= 3) {
      cancelledAt = m.captured(1).toInt();
      dialog.btnCancel->click();
    }
  });
  poll.start(0);
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_TRUE(dialog.Cancelled());
  EXPECT_GE(cancelledAt, 3);
  EXPECT_LT(cancelledAt, pages);
  EXPECT_FALSE(QFileInfo::exists(Printer->outputFileName()));  // nothing of the job is left
}

TEST_F(PrintPreviewTest, PrintAtOnceRunsTheWholeJobAndCloses) {
  const int pages = PageCount();
  // The last argument, true, makes exec() print and close without a click.
  Tdlg_hex_Preview dialog(nullptr, Hexed(), *Printer, true);
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(PdfPages(Printer->outputFileName()), pages);
  // Every row once, in order, and every page inked.
  QStringList rows;
  // The rows of all pages are joined in order and compared with the full list, so a row lost or
  // repeated at a page break would show.
  for (int page = 1; page <= pages; ++page) {
    rows << PdfRows(Printer->outputFileName(), page);
    EXPECT_GT(PdfInk(Printer->outputFileName(), page, Dir.path()), 0.005) << page;
  }
  EXPECT_EQ(rows, RowsOfAs(4000));
}

TEST_F(PrintPreviewTest, SettingsStayWithTheDocumentWindows) {
  // Values that differ from the window's defaults, so that a second window which merely started
  // with defaults would fail the comparison.
  THexPrintOptions o;
  o.SetMargin(1, 11);
  o.SetMargin(4, 44);
  o.SetPageHeader("%f|%p");
  o.SetPageFooter("end");
  o.SetFlags({pfMonochrome, pfIncludeRuler});
  Hexed().PrintSettings().SetPrintOptions(o);
  QFont font = Hexed().PrintSettings().PrintFont();
  font.setPointSize(13);
  Hexed().PrintSettings().SetPrintFont(font);
  Window->SaveSettings();
  // A new window picks the settings up when it is created, so it has to come after SaveSettings.
  std::unique_ptr<Tmdi_hex_Editor> second = NewWindow();
  const THexPrintSettings& restored = second->Hexed()->PrintSettings();
  EXPECT_EQ(restored.PrintOptions(), o);
  EXPECT_EQ(restored.PrintFont().pointSize(), 13);
  EXPECT_FALSE(restored.UseEditorFontForPrinting());

  // The switch was checked as false above; the other value goes through the same round, this time
  // saved by the second window and read by a third.
  second->Hexed()->PrintSettings().SetUseEditorFontForPrinting(true);
  second->SaveSettings();
  EXPECT_TRUE(NewWindow()->Hexed()->PrintSettings().UseEditorFontForPrinting());
}

// The document window's Print command on a document of millions of pages: printing the
// whole range is asked about first, and goes on only when the user says so; a range of
// few pages (the current page) is printed without asking.
TEST_F(PrintPreviewTest, AJobOfManyPagesIsAskedAboutFirst) {
  // A real printer would get real jobs; the test needs the preview's own PDF printer.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has printers";
  const QString large = PathOf(QStringLiteral("large.bin"));
  {
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The 64-bit type matters, as 6 << 30 overflows an int. 6 GiB are 402,653,184 rows of sixteen
    // bytes, so even 100 rows to a page would make over four million pages.
    ASSERT_TRUE(file.resize(int64_t{6} << 30));  // sparse: no disk is taken
  }
  Window->OpenFromFile(large);
  const QString pdf = PathOf(QStringLiteral("many.pdf"));
  const struct {
    const char* What;
    bool CurrentPage;
    // Replies for the questions, used in place of a user; the case that must not ask has none. No
    // and Cancel both have to stop the job.
    std::deque<QMessageBox::StandardButton> Answers;
    int Questions;
    bool Started;
  } cases[] = {
      {"all pages, declined", false, {QMessageBox::No}, 1, false},
      {"all pages, box closed", false, {QMessageBox::Cancel}, 1, false},
      {"all pages, accepted", false, {QMessageBox::Yes}, 1, true},
      {"the current page", true, {}, 0, true},
  };
  for (const auto& c : cases) {
    Messages.Shown.clear();
    Messages.Answers = c.Answers;
    bool started = false;
    // A job that starts is cancelled at its first page: millions would take hours.
    QTimer cancel;
    // The progress dialog is created inside the click on Button1, which returns only when the job
    // is over, so a timer looks for it among the top-level windows.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<Tdlg_hex_Progress*>(w); progress && progress->isVisible()) {
          started = true;
          // The single page is left to finish, because its PDF is examined below.
          if (!c.CurrentPage) progress->btnCancel->click();
        }
    });
    WhenShown<Tdlg_hex_Preview>([&](Tdlg_hex_Preview* dialog) {
      // Stands in for choosing a printer: the job goes to the PDF file, and true lets it go on.
      dialog->OnPrinterSetup = [&](QPrinter& Printer) {
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(pdf);
        return true;
      };
      EXPECT_GT(dialog->udPage->Max(), 1000000) << c.What;
      dialog->rbPrintCurrentPage->setChecked(c.CurrentPage);
      cancel.start(0);
      // Returns after the job has ended or been declined. Only then is the timer stopped and the
      // preview closed, which lets PrintDocument return.
      dialog->Button1->click();
      cancel.stop();
      dialog->Button2->click();
    });
    Window->PrintDocument();
    ASSERT_EQ(Messages.Count(TMessageKind::mkQuestion), c.Questions) << c.What;
    if (c.Questions > 0) {
      const QString text = Messages.Shown.front().Text;
      EXPECT_TRUE(text.startsWith(QStringLiteral("要打印的范围有 "))) << text.toStdString();
      // The question names the limit in the user's number format, so the expected text is built
      // with QLocale too.
      EXPECT_TRUE(text.contains(QLocale().toString(THexEditorPrinter::PagesWithoutAsking)))
          << text.toStdString();
    }
    // One page may be printed before the progress dialog is ever looked at.
    if (!c.CurrentPage) {
      EXPECT_EQ(started, c.Started) << c.What;
    }
    // Declined jobs write nothing and the accepted one is cancelled, so only the current page
    // leaves a file.
    EXPECT_EQ(QFileInfo::exists(pdf), c.CurrentPage) << c.What;
    if (c.CurrentPage) {
      EXPECT_EQ(PdfPages(pdf), 1);
    }
    // Removed so that the next case's check for the file does not find this one.
    QFile::remove(pdf);
  }
}
