// Printing a document window into a PDF file the way the print dialog's "print to file"
// does: a high-resolution PDF printer, the preview's Print button, the progress dialog's
// job. The file is read back with pdftotext, so a page that comes out blank or with its
// rows drawn outside the paper fails here.
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolButton>
#include <vector>

#include "document/widgets/DocumentWindowFixture.h"
#include "document/widgets/TUpDown.h"
#include "document/widgets/Tdlg_hex_Preview.h"
#include "hexview/widgets/THexEditorEx.h"
#include "hexview/widgets/THexEditorPrinter.h"

using namespace quillontest;

namespace {

// The text of the PDF's pages First..Last (1-based), or "" when pdftotext fails.
QString PdfText(const QString& Path, int First = 0, int Last = 0) {
  QStringList args = {QStringLiteral("-layout")};
  if (First > 0)
    args << QStringLiteral("-f") << QString::number(First) << QStringLiteral("-l") << QString::number(Last);
  args << Path << QStringLiteral("-");
  QProcess process;
  process.start(QStringLiteral("pdftotext"), args);
  if (!process.waitForFinished(120000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

class PrintToPdfTest : public TDocumentWindowTest {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
      GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // What the print dialog leaves behind when "print to file" is chosen.
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setPageSize(QPageSize(QPageSize::A4));
    Printer.setOutputFileName(PathOf(QStringLiteral("out.pdf")));
    // Every row of 16 bytes reads as a word in the text column: row r is 'A' + r % 26.
    std::vector<uint8_t> bytes(4096);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>('A' + (i / 16) % 26);
    Doc().NewDocument("t");
    Doc().AppendBuffer(bytes.data(), static_cast<int>(bytes.size()), false);
    Doc().ResetSelection();
    Doc().SetCaret(0, false);
  }
  THexEditorEx& Hexed() { return *Window->Hexed(); }
  // Opens the preview, optionally changes it, and presses Print.
  void PrintFromPreview(const std::function<void(Tdlg_hex_Preview&)>& Change = {}) {
    Tdlg_hex_Preview preview(nullptr, Hexed(), Printer, false);
    preview.show();
    QApplication::processEvents();
    if (Change) Change(preview);
    preview.Button1->click();
  }

  QPrinter Printer{QPrinter::HighResolution};
};

}  // namespace

TEST_F(PrintToPdfTest, ThePrintButtonPutsTheRowsOnTheHighResolutionPages) {
  ASSERT_GE(Printer.resolution(), 600);
  const int pages = THexEditorPrinter(Hexed(), Hexed().PrintSettings(), Printer).PageCount();
  ASSERT_GE(pages, 2);
  PrintFromPreview();
  const QString first = PdfText(Printer.outputFileName(), 1, 1);
  // The first row: its offset, its bytes in hex and as text.
  EXPECT_TRUE(
      first.contains(QStringLiteral("0x000 4141 4141 4141 4141 4141 4141 4141 4141   AAAAAAAAAAAAAAAA")))
      << first.toStdString();
  EXPECT_TRUE(first.contains(QStringLiteral("0x010 4242 4242"))) << first.toStdString();
  // The last row (0xFF0: row 255 is 'A' + 255 % 26 = 'V') on the last page.
  const QString last = PdfText(Printer.outputFileName(), pages, pages);
  EXPECT_TRUE(last.contains(QStringLiteral("0xFF0 5656 5656"))) << last.toStdString();
  EXPECT_TRUE(last.contains(QStringLiteral("VVVVVVVVVVVVVVVV"))) << last.toStdString();
}

TEST_F(PrintToPdfTest, HeaderFooterAndTheCurrentPageAsThePreviewSetsThem) {
  PrintFromPreview([](Tdlg_hex_Preview& Preview) {
    Preview.edPageHeader->setText(QStringLiteral("LEFTHEAD|page %p of %P|"));
    Preview.edPageFooter->setText(QStringLiteral("|FOOTNOTE"));
    Preview.udPage->UpButton()->click();
    Preview.rbPrintCurrentPage->setChecked(true);
  });
  const QString text = PdfText(Printer.outputFileName());
  EXPECT_TRUE(text.contains(QStringLiteral("LEFTHEAD"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("FOOTNOTE"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("page 2 of "))) << text.toStdString();
  // Only page 2 was printed: the first row is not in the file.
  EXPECT_FALSE(text.contains(QStringLiteral("0x000 "))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("4B4B 4B4B"))) << text.toStdString();
}
