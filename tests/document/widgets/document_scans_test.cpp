// The document window's content scans, cell colouring and comparison, driven through its
// menu items with scripted options dialogs, and checked in the notepad and in the
// rendered hex view.
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <cstring>

#include "document/TScopedTimeZone.h"
#include "document/engine/TDateReadings.h"
#include "document/widgets/DocumentWindowFixture.h"
#include "document/widgets/TCellHooks.h"
#include "document/widgets/TProgressDialog.h"
#include "document/widgets/TScanCommands.h"
#include "document/widgets/Tdlg_hex_DA.h"
#include "document/widgets/Tdlg_hex_EL.h"
#include "document/widgets/Tdlg_hex_SS.h"
#include "hexview/widgets/THexEditorEx.h"

namespace {

using namespace quillontest;

// Coloured compares pixels for exact equality, so these values must match the drawn fill to the
// last bit; a near shade would find no cells.
const QColor MoneyGreen(0xC0, 0xDC, 0xC0);
const QColor Maroon(0x80, 0x00, 0x00);

class DocumentScansTest : public TDocumentWindowTest {
 protected:
  void SetUp() override {
    // The window needs a real size before anything is rendered, because Render takes its image
    // size from the viewport.
    Show(*Window);
    // The lambdas read the members when the command asks, not when SetUp runs. A test can
    // therefore change StringOptions or DateChoice between two triggers, and an empty optional
    // stands for a cancelled dialog.
    Window->Scans().AskStrings = [this](QWidget*) { return StringOptions; };
    Window->Scans().AskDate = [this](QWidget*, const TDateSearchChoice&) { return DateChoice; };
  }

  static void Show(Tmdi_hex_Editor& W) {
    W.resize(1000, 600);
    W.show();
  }
  // Appends to what the document already holds. After a 20 byte document, loading one more byte
  // puts it at position 20, which the Mark zeros comparison test relies on. The document is
  // changed directly here, so HexedChange has to tell the window afterwards.
  static void Load(Tmdi_hex_Editor& W, const QByteArray& Bytes) {
    W.Document().AppendBuffer(Bytes.constData(), static_cast<int>(Bytes.size()), false);
    W.Document().SetModified(false);
    W.Document().ResetSelection();
    W.HexedChange();
  }
  static QImage Render(Tmdi_hex_Editor& W) {
    THexEditorEx& hexed = *W.Hexed();
    QImage image(hexed.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // Magenta is none of the colours the tests look for, so an area the view leaves unpainted
    // cannot pass for a coloured cell.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    hexed.Render(painter, QRect(QPoint(0, 0), hexed.viewport()->size()));
    return image;
  }
  // The fill right of the character box of the hex cell of byte Pos.
  static QColor CellColour(Tmdi_hex_Editor& W, const QImage& Image, int Pos) {
    const THexLayout::TCell cell = W.Document().Layout().PositionToCell(Pos, false);
    const QRect rect = W.Hexed()->CellRect(cell.Col, cell.Row);
    // The corner pixel shows the cell's fill; a pixel in the middle could fall on a stroke of the
    // digits.
    return Image.pixelColor(rect.right(), rect.bottom());
  }
  // Renders once and samples the hex cell of each byte, returning the matching positions in
  // ascending order. The whole document must fit in the viewport, since a cell outside the image
  // has no pixel to read. It suits documents of a few rows.
  std::vector<int> Coloured(Tmdi_hex_Editor& W, const QColor& Colour) {
    const QImage image = Render(W);
    std::vector<int> positions;
    for (int pos = 0; pos < W.Document().DataSize(); ++pos)
      if (CellColour(W, image, pos) == Colour) positions.push_back(pos);
    return positions;
  }
  QString Notes() const { return Window->Notepad()->toPlainText(); }

  std::optional<TStringScanOptions> StringOptions = TStringScanOptions{3, 1024, false};
  std::optional<TDateSearchChoice> DateChoice = TDateSearchChoice{QDate(2024, 6, 1), 3};
};

QByteArray DateFixture() {
  // The filler is 0xFF rather than 0, so that Mark zeros finds just the zeros placed on purpose or
  // contained in the two times.
  QByteArray data(24, '\xFF');
  // A file time counts 100 ns steps from 1601-01-01 UTC. Here that is 13327747750 s; less the
  // 11644473600 s up to 1970 it leaves 1683274150, which is the Unix time below plus 29350 s, or
  // 08:09:10.
  const uint64_t fileTime = 133277477500000000ull;  // 2023-05-05 08:09:10
  std::memcpy(data.data() + 3, &fileTime, 8);
  const uint32_t unix = 1683244800;  // 2023-05-05
  std::memcpy(data.data() + 16, &unix, 4);
  // A lone zero outside both readings, which cover bytes 3 to 10 and 16 to 19.
  data[22] = 0;
  return data;
}

TEST_F(DocumentScansTest, StringSearchAppendsBothPassesToTheNotepad) {
  // With a minimum length of 3, "AB" and the final "12" are too short, and "-" ends "tail". The
  // Unicode pass starts at byte 6 because the F of "CDEF" and the zero after it also form a
  // two-byte character, hence "FHello".
  Load(*Window, QByteArray("AB\0CDEF\0H\0e\0l\0l\0o\0\0\0tail-12", 27));
  Window->Notepad()->setPlainText(QStringLiteral("my notes"));
  Item("mmStringsearch")->trigger();
  // The result block ends without a newline. The search puts one before its block when the notepad
  // already has text, which is why the second run below is joined by a single newline.
  const QString once = QStringLiteral(
      "ASCII字符串搜索\n  0x0003: CDEF\n  0x0014: tail\n\nUnicode字符串搜索\n  0x0006: FHello");
  EXPECT_EQ(Notes(), QStringLiteral("my notes\n") + once);
  // Cancelling the options adds nothing; a second search adds again.
  StringOptions.reset();
  Item("mmStringsearch")->trigger();
  EXPECT_EQ(Notes(), QStringLiteral("my notes\n") + once);
  StringOptions = TStringScanOptions{3, 1024, false};
  Item("mmStringsearch")->trigger();
  EXPECT_EQ(Notes(), QStringLiteral("my notes\n") + once + QLatin1Char('\n') + once);
}

TEST_F(DocumentScansTest, DisassemblyFromTheCaretListsOffsetsFromTheCaret) {
  // Two nop, then push ebp at 2, the two-byte mov at 3 and ret at 5. The listing is expected to
  // end with ret, so the FF bytes behind it do not appear.
  Load(*Window, QByteArray("\x90\x90\x55\x8B\xEC\xC3\xFF\xFF", 8));
  std::optional<TDisasmChoice> choice = TDisasmChoice{true, true};
  // Captured by reference: the later assignments to choice change the next answer, and reset makes
  // it a cancelled dialog.
  Window->Scans().AskDisasm = [&choice](QWidget*) { return choice; };
  Doc().SetCaret(2, false);
  Item("mmDisasm")->trigger();
  const QString dashes(60, QLatin1Char('-'));
  EXPECT_EQ(Notes(),
            QStringLiteral("Disassembled code [Offset: 0x00000002]\n") + dashes +
                QStringLiteral("\n0x00000002\tpush ebp\n0x00000003\tmov ebp, esp\n0x00000005\tret\n"));
  Window->Notepad()->clear();
  choice = TDisasmChoice{false, true};
  Item("mmDisasm")->trigger();
  EXPECT_TRUE(Notes().startsWith(QStringLiteral("Disassembled code [Offset: 0x00000000]\n") + dashes +
                                 QStringLiteral("\n0x00000000\tnop\n")));
  Window->Notepad()->clear();
  choice.reset();
  Item("mmDisasm")->trigger();
  EXPECT_TRUE(Notes().isEmpty());
}

TEST_F(DocumentScansTest, ToolsNeedDataAndClearingNeedsAComparison) {
  Window->UpdateMenus();
  for (const char* name : {"mmStringsearch", "Datetime1", "mmMarkzeros", "Clearresults1", "mmDisasm"})
    EXPECT_FALSE(Item(name)->isEnabled()) << name;
  EXPECT_FALSE(Item("pmClearCR")->isEnabled());
  // Load ends in HexedChange, and the items are expected to be enabled from that; the test does
  // not call UpdateMenus again.
  Load(*Window, "abc");
  for (const char* name : {"mmStringsearch", "Datetime1", "mmMarkzeros", "Clearresults1", "mmDisasm"})
    EXPECT_TRUE(Item(name)->isEnabled()) << name;
  EXPECT_FALSE(Item("pmClearCR")->isEnabled());
  EXPECT_FALSE(Item("mmNextDifference")->isEnabled());
}

TEST_F(DocumentScansTest, DateSearchListsAndColoursItsHits) {
  Load(*Window, DateFixture());
  Item("Datetime1")->trigger();
  // Expected dates go through the same DateText as the output, so the test checks which dates are
  // found and not how a date is written. Both hits lie about thirteen months before the searched
  // date, and the tolerance of 3 still admits them.
  const QString search = TScanCommands::DateText(*TDateReadings::Encode(2024, 6, 1));
  EXPECT_EQ(Notes(),
            QStringLiteral("日期时间分析结果(%1,3)\n  0x0003: WIN FILE 64 = %2\n  0x0010: UNIX 32 = %3")
                .arg(search, TScanCommands::DateText(*TDateReadings::Encode(2023, 5, 5, 8, 9, 10)),
                     TScanCommands::DateText(*TDateReadings::Encode(2023, 5, 5))));
  // Eight bytes for the file time, four for the Unix time.
  EXPECT_EQ(Coloured(*Window, MoneyGreen), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 18, 19}));
  // Mark zeros hides them and colours the zero bytes (the first byte of each reading is
  // one too); off again shows them again.
  Item("mmMarkzeros")->trigger();
  // Both stored times are multiples of 256, so their lowest bytes, at 3 and 16, are zero; 22 is
  // the separate zero of the fixture.
  EXPECT_EQ(Coloured(*Window, MoneyGreen), (std::vector<int>{3, 16, 22}));
  Item("mmMarkzeros")->trigger();
  EXPECT_EQ(Coloured(*Window, MoneyGreen).size(), 12u);
  // A selected hit is maroon.
  Doc().SelectRange(4, 5);
  // SelectRange includes both ends, so 4 to 5 is two cells.
  EXPECT_EQ(Coloured(*Window, Maroon), (std::vector<int>{4, 5}));
  Doc().ResetSelection();
  // Clear results keeps the notes.
  Item("Clearresults1")->trigger();
  EXPECT_TRUE(Coloured(*Window, MoneyGreen).empty());
  EXPECT_TRUE(Notes().contains(QStringLiteral("UNIX 32")));
}

TEST_F(DocumentScansTest, DateSearchFollowsTheLocalDateTimeItem) {
  // Stops the test before an empty callback would be called.
  ASSERT_TRUE(Window->Scans().LocalTime);
  EXPECT_FALSE(Window->Scans().LocalTime());
  // The callback is not set again after this, so it has to read the item's state at each call.
  Item("mmLocalDatetime")->setChecked(true);
  EXPECT_TRUE(Window->Scans().LocalTime());
}

// With the local date-time item checked, in a zone with daylight saving, each hit takes the
// offset of its own date: two hours east in a central European summer, one in winter.
TEST_F(DocumentScansTest, LocalDateSearchTakesTheOffsetOfEachDate) {
  // Stays in scope to the end of the test, so that the search and the expected texts are made
  // under the same zone.
  const TScopedTimeZone zone(CentralEuropeZone);
  QByteArray data(40, '\xFF');
  const uint64_t summer = 133338900300000000ull;  // 2023-07-15 10:20:30 UTC
  const uint64_t winter = 133182516300000000ull;  // 2023-01-15 10:20:30 UTC
  std::memcpy(data.data() + 3, &summer, 8);
  std::memcpy(data.data() + 20, &winter, 8);
  Load(*Window, data);
  Item("mmLocalDatetime")->setChecked(true);
  Item("Datetime1")->trigger();
  const QString notes = Notes();
  // 10:20:30 UTC becomes 12:20:30 in July and 11:20:30 in January. A single offset used for both
  // hits would fail one of the two checks.
  EXPECT_TRUE(notes.contains(TScanCommands::DateText(*TDateReadings::Encode(2023, 7, 15, 12, 20, 30))))
      << notes.toStdString();
  EXPECT_TRUE(notes.contains(TScanCommands::DateText(*TDateReadings::Encode(2023, 1, 15, 11, 20, 30))))
      << notes.toStdString();
}

TEST_F(DocumentScansTest, DateSearchOnShortDataAddsTheHeadingOnly) {
  // Seven bytes cannot hold an eight-byte file time, and four of these digits read as a
  // little-endian Unix time fall in 1997 to 1999, far from 2024.
  Load(*Window, "1234567");
  Item("Datetime1")->trigger();
  EXPECT_EQ(Notes(), QStringLiteral("日期时间分析结果(%1,3)")
                         .arg(TScanCommands::DateText(*TDateReadings::Encode(2024, 6, 1))));
}

TEST_F(DocumentScansTest, AToleranceThatIsNoNumberEndsTheCommandWithAnError) {
  Load(*Window, DateFixture());
  // ToleranceOf throws inside the callback, so the exception passes through the running command,
  // which must turn it into one error message and leave the notepad untouched.
  Window->Scans().AskDate = [](QWidget*, const TDateSearchChoice&) -> std::optional<TDateSearchChoice> {
    return TDateSearchChoice{QDate(2024, 6, 1), ToleranceOf(QStringLiteral("three"))};
  };
  Item("Datetime1")->trigger();
  EXPECT_EQ(Messages.Count(TMessageKind::mkError), 1);
  EXPECT_TRUE(Notes().isEmpty());
  // 256 is a number but out of range, and is refused in the same way as a word; blanks around a
  // number are accepted.
  EXPECT_THROW(ToleranceOf(QStringLiteral("256")), std::invalid_argument);
  EXPECT_EQ(ToleranceOf(QStringLiteral(" 7 ")), 7);
}

// Every report of the engine runs pending events here, so the canceller gets its turn on
// the first report after the box shows, however quickly this machine scans.
TEST_F(DocumentScansTest, CancelInTheProgressBoxStopsTheScanAndKeepsItsLines) {
  // A zero after every 99 letters gives a long run of short strings: 83886 of them, and a last one
  // of 8 letters.
  QByteArray data(8 << 20, 'a');
  for (int at = 99; at < data.size(); at += 100) data[at] = 0;
  Load(*Window, data);
  Window->Scans().StepInterval = 0;
  QTimer canceller;
  int cancelled = 0;
  // The command creates the box itself, so the timer looks for it among the top-level widgets. The
  // Cancelled check keeps later ticks from cancelling and counting again.
  QObject::connect(&canceller, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<TProgressDialog*>(w);
          dialog && dialog->isVisible() && !dialog->Cancelled()) {
        EXPECT_EQ(dialog->windowTitle(), Window->windowTitle());
        dialog->cancel();
        ++cancelled;
      }
  });
  // Must be running before the trigger, which returns when the scan is over.
  canceller.start(0);
  Item("mmStringsearch")->trigger();
  EXPECT_EQ(cancelled, 1);
  const QString notes = Notes();
  EXPECT_TRUE(notes.startsWith(QStringLiteral("ASCII字符串搜索\n  0x0000: ")));
  EXPECT_FALSE(notes.contains(QStringLiteral("Unicode")));
  // A complete ASCII pass would write 83887 lines with a newline before each, while size / 100 is
  // 83886. A smaller count shows that the scan stopped early.
  EXPECT_LT(notes.count(QLatin1Char('\n')), data.size() / 100);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<TProgressDialog*>(w)) << "left over";
}

class DocumentCompareTest : public DocumentScansTest {
 protected:
  void SetUp() override {
    DocumentScansTest::SetUp();
    Show(*Other);
    // The texts differ at 4 ('4' against 'X') and at 16 ('0' against 'Y'). Bytes 17 to 19 have no
    // counterpart in the shorter document and do not count as differences.
    Load(*Window, "0123456789abcdef0123");
    Load(*Other, "0123X56789abcdefY");
    // Each window colours by its own comparison, so both directions are started; clearing one
    // leaves the other.
    Window->StartCompare(*Other);
    Other->StartCompare(*Window);
  }
  // Owned separately from Window, so that a test can destroy the partner while Window lives on.
  std::unique_ptr<Tmdi_hex_Editor> Other = NewWindow();
};

TEST_F(DocumentCompareTest, DifferencesOfTheCommonPartAreColouredInBoth) {
  EXPECT_EQ(Coloured(*Window, MoneyGreen), (std::vector<int>{4, 16}));
  EXPECT_EQ(Coloured(*Other, MoneyGreen), (std::vector<int>{4, 16}));
  Doc().SelectRange(4, 4);
  // A selected difference is drawn black, unlike a selected date hit, which is maroon.
  EXPECT_EQ(Coloured(*Window, Qt::black), (std::vector<int>{4}));
  EXPECT_TRUE(Item("pmClearCR")->isEnabled());
}

TEST_F(DocumentCompareTest, EditsInEitherWindowShowAtTheNextPaint) {
  const uint8_t x = 'X';
  // Makes byte 4 equal to the partner's. HexedChange is not called, so the colours have to come
  // from comparing the current bytes while painting.
  Doc().ChangeBytes(4, &x, 1);
  EXPECT_EQ(Coloured(*Window, MoneyGreen), (std::vector<int>{16}));
  Other->Document().ChangeBytes(0, &x, 1);
  EXPECT_EQ(Coloured(*Window, MoneyGreen), (std::vector<int>{0, 16}));
}

TEST_F(DocumentCompareTest, ClearingInOneWindowLeavesTheOther) {
  Window->cmClearCR();
  EXPECT_EQ(Window->CompareWith(), nullptr);
  EXPECT_TRUE(Coloured(*Window, MoneyGreen).empty());
  EXPECT_EQ(Coloured(*Other, MoneyGreen), (std::vector<int>{4, 16}));
  // No hook at all: zero bytes or date hits are not coloured until Mark zeros is used.
  EXPECT_FALSE(Item("pmClearCR")->isEnabled());
}

TEST_F(DocumentCompareTest, ClosingThePartnerEndsTheComparison) {
  // Window must drop its pointer to the partner here; otherwise the rendering below would read a
  // destroyed document.
  Other.reset();
  EXPECT_EQ(Window->CompareWith(), nullptr);
  EXPECT_TRUE(Coloured(*Window, MoneyGreen).empty());
}

TEST_F(DocumentCompareTest, MarkZerosReplacesTheHookAndStartingAComparisonUnchecksIt) {
  // Appended after the 20 characters of SetUp, none of which is zero, so position 20 is the one
  // zero byte.
  Load(*Window, QByteArray(1, '\0'));
  Item("mmMarkzeros")->trigger();
  EXPECT_EQ(Coloured(*Window, MoneyGreen), (std::vector<int>{20}));
  // Mark zeros takes over the colouring but does not forget the partner.
  EXPECT_NE(Window->CompareWith(), nullptr);
  Window->StartCompare(*Other);
  EXPECT_FALSE(Item("mmMarkzeros")->isChecked());
  EXPECT_EQ(Coloured(*Window, MoneyGreen), (std::vector<int>{4, 16}));
}

TEST_F(DocumentCompareTest, NextAndPreviousDifferenceMoveTheCaret) {
  Doc().SetCaret(0, false);
  Item("mmNextDifference")->trigger();
  EXPECT_EQ(Doc().CaretPos(), 4);
  // The search starts behind the caret, so from 4 it goes on to 16 instead of finding 4 again.
  Item("mmNextDifference")->trigger();
  EXPECT_EQ(Doc().CaretPos(), 16);
  Item("mmNextDifference")->trigger();  // none after: the caret stays
  EXPECT_EQ(Doc().CaretPos(), 16);
  Item("mmPrevDifference")->trigger();
  EXPECT_EQ(Doc().CaretPos(), 4);
}

}  // namespace

namespace {

TEST(ScanDialogsTest, OptionsDialogsStartWithTheirDefaults) {
  // A QApplication must exist before any widget is constructed, and these tests have no fixture to
  // provide one.
  quillontest::App();
  Tdlg_hex_SS strings(nullptr);
  EXPECT_EQ(strings.windowTitle(), QStringLiteral("字符串搜索选项"));
  const TStringScanOptions options = strings.Options();
  EXPECT_EQ(options.MinLength, 5);
  EXPECT_EQ(options.MaxLength, 1024);
  EXPECT_FALSE(options.AllowNonAlphanumeric);
  EXPECT_EQ(strings.seMin->maximum(), 1024);
  EXPECT_EQ(strings.seMax->maximum(), 4096);
  Tdlg_hex_DA disasm(nullptr);
  EXPECT_TRUE(disasm.rbStart->isChecked());
  EXPECT_TRUE(disasm.cbStop->isChecked());
}

TEST(ScanDialogsTest, SelectEditorNeedsASelectionAndADoubleClickChooses) {
  quillontest::App();
  Tdlg_hex_EL dialog(nullptr, {QStringLiteral("/a.bin"), QStringLiteral("<new>")});
  EXPECT_FALSE(dialog.bOK->isEnabled());
  dialog.Box->setCurrentRow(1);
  EXPECT_TRUE(dialog.bOK->isEnabled());
  EXPECT_EQ(dialog.Selected(), 1);
  dialog.show();
  // The signal is emitted directly, so the test does not depend on where the list draws its row.
  emit dialog.Box->itemDoubleClicked(dialog.Box->item(1));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
