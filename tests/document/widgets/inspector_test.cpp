// The data inspector in a document window: rows that follow the caret, the options and
// the start offset, digests computed between events, and the tree's own keys and looks.
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidgetItem>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "document/TScopedTimeZone.h"
#include "document/engine/InspectorRows.h"
#include "document/widgets/DocumentWindowFixture.h"
#include "document/widgets/TDigestSlicer.h"
#include "document/widgets/TInspector.h"
#include "document/widgets/TInspectorUpdater.h"
#include "hexview/widgets/THexEditorEx.h"
#include "tools/engine/Crc32.h"
#include "tools/engine/Md5.h"

using namespace quillontest;

namespace {

// Fixture for tests that act on the window or the document, call Settle, then read a row through
// Value. Window, Doc() and Item() come from the base class.
class TInspectorTest : public TDocumentWindowTest {
 protected:
  TInspector& Di() { return *Window->Inspector(); }
  QString Value(int Row) { return Di().ValueText(Row); }

  // Lets the queued refresh and every digest slice run.
  void Settle() {
    // The first turn lets the queued refresh start its digest passes; without it the loop below
    // could find nothing running and end at once. The last turn lets finished digests reach their
    // rows.
    QApplication::processEvents();
    TDigestSlicer& digests = Window->Inspection().Digests();
    QElapsedTimer clock;
    clock.start();
    // The limit of 60 seconds only ends the wait and reports nothing, so a digest that hangs shows
    // up as a wrong value in the caller's checks.
    while ((digests.Running(TDigestSlicer::dtWhole) || digests.Running(TDigestSlicer::dtSelection)) &&
           clock.elapsed() < 60000)
      QApplication::processEvents();
    QApplication::processEvents();
  }

  void Open(const QByteArray& Bytes) {
    Window->OpenFromFile(MakeFile(QStringLiteral("data.bin"), Bytes));
    Settle();
  }

  // Pads to eight hex digits, so a checksum with leading zeros compares equal to the row's text.
  static QString CrcText(const QByteArray& Bytes) {
    return QStringLiteral("%1")
        .arg(Crc32Of(Bytes.constData(), static_cast<size_t>(Bytes.size())), 8, 16, QLatin1Char('0'))
        .toUpper();
  }
  // The lambda takes unsigned char because std::toupper is undefined for negative values, which a
  // plain char may hold.
  static QString Upper(std::string Text) {
    std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char c) { return std::toupper(c); });
    return QString::fromStdString(Text);
  }
};

// The length is given because the literal holds zero bytes. Offset 1 starts FE FF 00 80, which
// reads little-endian as FFFE in 16 bits and 8000FFFE in 32; offset 5 holds C3, the x86 opcode of
// ret.
const QByteArray Sample("\x01\xFE\xFF\x00\x80\xC3\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 18);

TEST_F(TInspectorTest, RowsFollowTheCaretAndTheByteOrder) {
  Open(Sample);
  EXPECT_EQ(Value(irDataSize), QStringLiteral("18 B"));
  EXPECT_EQ(Value(ir8Bit), QStringLiteral("1"));
  Doc().MoveCaret(1);
  Settle();
  EXPECT_EQ(Value(irCaret), QStringLiteral("1"));
  // FEh is 254, and 254 - 256 = -2 as a signed byte.
  EXPECT_EQ(Value(ir8Signed), QStringLiteral("-2"));
  EXPECT_EQ(Value(ir16Hex), QStringLiteral("FFFE"));
  EXPECT_EQ(Value(ir32Hex), QStringLiteral("8000FFFE"));
  Item("mmSwapendian")->trigger();
  // Read without Settle: switching the byte order has to refresh the rows before trigger()
  // returns. The bytes now read in file order, and the single-byte row below keeps its value.
  EXPECT_EQ(Value(ir16Hex), QStringLiteral("FEFF"));
  EXPECT_EQ(Value(ir32Hex), QStringLiteral("FEFF0080"));
  EXPECT_EQ(Value(ir8Hex), QStringLiteral("FE"));
  Item("mmSwapendian")->trigger();
  EXPECT_EQ(Value(ir16Hex), QStringLiteral("FFFE"));
  Doc().MoveCaret(5);
  Settle();
  EXPECT_EQ(Value(irAsm), QStringLiteral("ret"));
  // The whole data's digests, against the digest functions on their own.
  EXPECT_EQ(Value(irCrc), CrcText(Sample));
  // The caret stands at 5 by now, yet the digests still cover all 18 bytes.
  EXPECT_EQ(Value(irMd5), Upper(Md5Of(Sample.constData(), 18)));
}

TEST_F(TInspectorTest, LocalTimeShiftsFileTimes) {
  // In a POSIX zone string the sign counts westwards, so XYZ-3 lies three hours east of UTC. The C
  // library takes the new value up through tzset().
  setenv("TZ", "XYZ-3", 1);
  tzset();
  // 2020-01-01 00:00:00 UTC as a file time.
  const uint64_t fileTime = 132223104000000000u;
  QByteArray bytes;
  // Lowest byte first, the inspector's default order; the cast keeps the low 8 bits of each
  // shifted value.
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>(fileTime >> (8 * i));
  Open(bytes);
  const QString utc = Value(irWinFile);
  // A time of exactly midnight is shown as the date alone, so no colon appears until the shift
  // makes it 3:00:00.
  EXPECT_FALSE(utc.contains(QLatin1Char(':'))) << utc.toStdString();
  Item("mmLocalDatetime")->trigger();
  const QString local = Value(irWinFile);
  EXPECT_NE(local, utc);
  EXPECT_TRUE(local.contains(QStringLiteral("3:00:00"))) << local.toStdString();
  // The environment belongs to the whole process, so the zone is taken out again for the tests
  // that run later.
  unsetenv("TZ");
  tzset();
}

// In a zone with daylight saving each local reading takes the offset of its own date: two
// hours east in a central European summer, one in winter.
TEST_F(TInspectorTest, LocalTimeTakesTheOffsetOfEachDate) {
  const TScopedTimeZone zone(CentralEuropeZone);
  // Switched on once, before any file is open; the choice has to last through both files opened in
  // the loop.
  Item("mmLocalDatetime")->trigger();
  const struct {
    uint64_t FileTime;
    const char* Local;
  } cases[] = {
      {133338900300000000u, "12:20:30"},  // 2023-07-15 10:20:30 UTC
      {133182516300000000u, "11:20:30"},  // 2023-01-15 10:20:30 UTC
  };
  for (const auto& c : cases) {
    QByteArray bytes;
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>(c.FileTime >> (8 * i));
    Open(bytes);
    EXPECT_TRUE(Value(irWinFile).contains(QLatin1String(c.Local))) << Value(irWinFile).toStdString();
  }
}

TEST_F(TInspectorTest, RecentDatesAreMarkedYellow) {
  // One day before the present, taken from the clock so that the date stays recent whenever the
  // test runs.
  const auto now = static_cast<uint32_t>(std::time(nullptr) - 86400);
  QByteArray bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(now >> (8 * i));
  // At offset 4 these bytes read as Unix time 0, a date in 1970, which is not recent. They also
  // give the row its full four bytes there.
  bytes += QByteArray(4, '\0');
  Open(bytes);
  EXPECT_TRUE(Di().IsHighlighted(irUnix));
  EXPECT_EQ(Di().Row(irUnix)->background(1).color(), QColor(Qt::yellow));
  Doc().MoveCaret(4);
  Settle();
  EXPECT_FALSE(Di().IsHighlighted(irUnix));
  // The brush has to be taken away again, not merely the flag, or the row would stay yellow after
  // the caret moves on.
  EXPECT_EQ(Di().Row(irUnix)->background(1).style(), Qt::NoBrush);
}

TEST_F(TInspectorTest, StartOffsetFromDoubleClickAndFromTyping) {
  Open(Sample);
  Doc().MoveCaret(6);
  // Calls the handler directly. It makes the caret's position the start offset, and caret rows
  // then count from there: 6 - 6 = 0, and later 2 - 6 = -4.
  Window->Hexed()->OnDblClick();
  Settle();
  EXPECT_EQ(Value(irStartOffset), QStringLiteral("6"));
  EXPECT_EQ(Value(irCaret), QStringLiteral("0"));
  Doc().MoveCaret(2);
  Settle();
  EXPECT_EQ(Value(irCaret), QStringLiteral("-4"));
  // Negative distances appear in hex as 64-bit two's complement, here 2^64 - 4.
  EXPECT_EQ(Value(irCaretHex), QStringLiteral("FFFFFFFFFFFFFFFC"));

  // What the row's editor commits.
  Di().Row(irStartOffset)->setText(1, QStringLiteral("$10"));
  // The $ prefix marks hex, so the offset is 16. The hex and binary rows follow at once; the
  // decimal row is read after the next refresh, where 16 has replaced the typed text.
  EXPECT_EQ(Value(irStartOffsetHex), QStringLiteral("10"));
  EXPECT_EQ(Value(irStartOffsetBinary), QStringLiteral("00010000"));
  Doc().MoveCaret(3);
  Settle();
  EXPECT_EQ(Value(irStartOffset), QStringLiteral("16"));
  // 3 - 16 = -13.
  EXPECT_EQ(Value(irCaret), QStringLiteral("-13"));
  Di().Row(irStartOffset)->setText(1, QStringLiteral("nonsense"));
  // Text that is no number sets the offset to 0 instead of keeping the former 16, so the caret row
  // shows plain positions again.
  EXPECT_EQ(Value(irStartOffsetHex), QStringLiteral("0"));
  Doc().MoveCaret(4);
  Settle();
  EXPECT_EQ(Value(irCaret), QStringLiteral("4"));
  // No other row takes an edit.
  EXPECT_FALSE(Di().Row(irCaret)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(Di().Row(irStartOffset)->flags() & Qt::ItemIsEditable);
}

TEST_F(TInspectorTest, SelectionDigestsStayWhenNothingIsSelectedAndEmptyDataKeepsTheRows) {
  Open(QByteArray("123456789"));
  // Both ends are included: 0 to 8 selects nine bytes. CBF43926 is the well-known CRC-32 check
  // value for the text 123456789.
  Doc().SelectRange(0, 8);
  Settle();
  EXPECT_EQ(Value(irSelection), QStringLiteral("9"));
  EXPECT_EQ(Value(irSelectionCrc), QStringLiteral("CBF43926"));
  EXPECT_EQ(Value(irSelectionMd5), QStringLiteral("25F9E794323B453885F5181F1B624D0B"));
  // Leaves nothing selected: the count drops to 0 while the digest row keeps the last selection's
  // value.
  Doc().SetSelStart(3);
  Settle();
  EXPECT_EQ(Value(irSelection), QStringLiteral("0"));
  EXPECT_EQ(Value(irSelectionCrc), QStringLiteral("CBF43926"));
  const QString byte = Value(ir8Bit);
  Window->NewEmptyDocument();
  Settle();
  // With no byte under the caret the value rows keep their last text, but size and digests follow
  // the empty data; the MD5 below is the known one of empty input.
  EXPECT_EQ(Value(ir8Bit), byte);
  EXPECT_EQ(Value(irDataSize), QStringLiteral("0 B"));
  EXPECT_EQ(Value(irMd5), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
}

TEST_F(TInspectorTest, TreeLooksAndKeys) {
  TInspector& di = Di();
  EXPECT_EQ(di.CaptionText(irStartOffset), QStringLiteral("开始偏移"));
  EXPECT_EQ(di.CaptionText(irDataSize), QStringLiteral("数据大小"));
  EXPECT_TRUE(di.Row(irData)->font(0).bold());
  EXPECT_FALSE(di.Row(ir8Bit)->font(0).bold());
  // Rows with sub-rows of their own start closed, the four group rows start open.
  for (int row : {irStartOffset, irCaret, irSelection, ir8Bit, ir16Bit, ir32Bit, ir64Bit})
    EXPECT_FALSE(di.Row(row)->isExpanded()) << row;
  for (int row : {irPosition, irData, irDateTime, irSummary}) EXPECT_TRUE(di.Row(row)->isExpanded()) << row;
  const QColor navy(0, 0, 0x80);
  // The exact colours hold only on a light base, so they are checked only if the machine's palette
  // has one.
  if (di.palette().color(QPalette::Base).lightness() >= 128) {
    EXPECT_EQ(di.Row(ir8Hex)->foreground(1).color(), QColor(Qt::red));
    EXPECT_EQ(di.Row(ir8Signed)->foreground(1).color(), QColor(Qt::blue));
    EXPECT_EQ(di.Row(ir8Bit)->foreground(1).color(), navy);
  }
  // A dark palette gets lighter shades.
  QPalette dark = di.palette();
  dark.setColor(QPalette::Base, Qt::black);
  di.setPalette(dark);
  // Existing rows are recoloured by the palette change itself. Navy has a lightness of 64, so the
  // new shade must be above 124.
  EXPECT_GT(di.Row(ir8Bit)->foreground(1).color().lightness(), navy.lightness() + 60);

  Open(Sample);
  EXPECT_EQ(di.Row(ir8Bit)->toolTip(1), Value(ir8Bit));
  QKeyEvent collapse(QEvent::KeyPress, Qt::Key_PageUp, Qt::ControlModifier);
  QApplication::sendEvent(&di, &collapse);
  EXPECT_FALSE(di.Row(irData)->isExpanded());
  QKeyEvent expand(QEvent::KeyPress, Qt::Key_PageDown, Qt::ControlModifier);
  QApplication::sendEvent(&di, &expand);
  // This row started closed, so Ctrl+PageDown opens the inner levels as well as the groups that
  // Ctrl+PageUp closed.
  EXPECT_TRUE(di.Row(ir8Bit)->isExpanded());
  EXPECT_TRUE(di.Row(irData)->isExpanded());
}

// Typing in a large modified document: the digests run between events, so no keystroke
// waits for them. The longest stall of the event loop goes to the log; the test asserts
// only that the digest rows end with the right values.
TEST_F(TInspectorTest, TypingInALargeDocumentNeverWaitsForTheDigests) {
  QByteArray big(64 << 20, '\0');
  // Marks the start of each 4 KiB block with the low byte of its number, so the data is not
  // uniform.
  for (int i = 0; i < big.size(); i += 4096) big[i] = static_cast<char>(i >> 12);
  Open(big);
  Window->show();
  QApplication::processEvents();
  Doc().MoveCaret(100);
  QElapsedTimer clock;
  qint64 longest = 0;
  for (int key = 0; key < 20; ++key) {
    clock.start();
    // Cycles through A to F, which are all hex digits and so change the data in the hex view.
    QTest::keyClick(Window->Hexed(), static_cast<Qt::Key>(Qt::Key_A + key % 6));
    QApplication::processEvents();
    longest = std::max(longest, clock.elapsed());
  }
  std::cout << "longest event-loop turn while typing: " << longest << " ms\n";
  Settle();
  // Without a real edit the digests from opening would still match, and the checks below would
  // prove nothing.
  ASSERT_TRUE(Doc().Modified());
  const QByteArray now = Bytes(Doc());
  EXPECT_NE(now, big);
  EXPECT_EQ(Value(irMd5), Upper(Md5Of(now.constData(), static_cast<size_t>(now.size()))));
  EXPECT_EQ(Value(irCrc), CrcText(now));
}

// Typing in a large document: no keystroke reads anything for the digests, and once
// typing pauses the whole document's pass reads again only from the last state it kept
// before the first changed byte (a state every MiB), with the digests of the bytes then.
TEST_F(TInspectorTest, AnEditReadsTheDocumentAgainOnlyFromBeforeItOnceTypingPauses) {
  constexpr int size = 8 << 20, mib = 1 << 20;
  struct {
    const char* Name;
    int Caret;
    bool Insert;
    Qt::Key Key;
    // Four keys per case: two hex digits make one byte, so typing inserts 2 bytes, while four
    // deletions remove 4.
    int SizeAfter;
    // The share covered by the state kept before the edit: 7 of 8 MiB is 87.5, shown as 87%, and 3
    // of 8 is 37.5, shown as 37%.
    const char* Waiting;
  } const cases[] = {
      {"overwrite near the end", size - 1000, false, Qt::Key_F, size, "正在计算… 87%"},
      {"insert in the middle", 3 * mib + 5, true, Qt::Key_B, size + 2, "正在计算… 37%"},
      {"delete the first byte", 0, true, Qt::Key_Delete, size - 4, "正在计算… 0%"},
  };
  QByteArray bytes(size, '\0');
  // i * 7 alone repeats every 256 bytes; the block number added to it makes neighbouring 4 KiB
  // blocks differ.
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + (i >> 12));
  TDigestSlicer& digests = Window->Inspection().Digests();
  // Long enough that the turns between the keys below all fall inside it.
  digests.SetPauseMilliseconds(2000);
  Window->show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Open(bytes);
    // The first pass must be complete here, since the kept states that the later pass resumes from
    // come out of it.
    ASSERT_EQ(Value(irCrc), CrcText(bytes));
    Doc().SetInsertMode(c.Insert);
    Doc().MoveCaret(c.Caret);
    // The counter keeps adding up over passes, so only differences from this point are compared.
    const int64_t before = digests.WholeBytesRead();
    for (int key = 0; key < 4; ++key) {
      QTest::keyClick(Window->Hexed(), c.Key);
      QApplication::processEvents();
      EXPECT_EQ(digests.WholeBytesRead(), before) << "key " << key;
      EXPECT_EQ(Value(irCrc), QString::fromUtf8(c.Waiting));
      EXPECT_EQ(Value(irMd5), QString::fromUtf8(c.Waiting));
    }
    // Sits through the two-second pause as well, which relies on Running staying true while a pass
    // is waiting.
    Settle();
    const QByteArray now = Bytes(Doc());
    ASSERT_EQ(now.size(), c.SizeAfter);
    // Integer division rounds the caret down to a whole MiB. Overwriting near the end reads 8 - 7
    // = 1 MiB, the insertion reads 5 MiB + 2 bytes, and deleting at 0 reads all that is left.
    EXPECT_EQ(digests.WholeBytesRead() - before, c.SizeAfter - c.Caret / mib * mib);
    EXPECT_EQ(Value(irCrc), CrcText(now));
    EXPECT_EQ(Value(irMd5), Upper(Md5Of(now.constData(), static_cast<size_t>(now.size()))));
  }
}

}  // namespace
