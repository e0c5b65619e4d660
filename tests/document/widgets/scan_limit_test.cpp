// What one scan keeps: at most the window's line limit in the notepad (and as many date
// hits to colour), with a line saying how many more were found. Random data used to add
// millions of lines and gigabytes; the bound is checked by counting, never by timing.
#include <QPlainTextEdit>
#include <QSettings>
#include <cstring>

#include "document/engine/TScanLineBudget.h"
#include "document/widgets/DocumentWindowFixture.h"
#include "document/widgets/TCellHooks.h"
#include "document/widgets/TScanCommands.h"

namespace {

using namespace quillontest;

// Answers the scan dialogs with fixed choices, so that triggering a menu item runs a whole scan
// with nobody at the screen, and lowers the window's line limit to 100 so that small documents
// overrun it.
class ScanLimitTest : public TDocumentWindowTest {
 protected:
  void SetUp() override {
    Window->Scans().AskStrings = [](QWidget*) { return TStringScanOptions{3, 1024, false}; };
    Window->Scans().AskDate = [](QWidget*, const TDateSearchChoice&) {
      return TDateSearchChoice{QDate(2023, 5, 5), 3};
    };
    Window->Scans().AskDisasm = [](QWidget*) { return TDisasmChoice{false, false}; };
    Window->Scans().LineLimit = Limit;
  }
  void Load(const QByteArray& Bytes) {
    Doc().AppendBuffer(Bytes.constData(), static_cast<int>(Bytes.size()), false);
    Doc().ResetSelection();
    Window->HexedChange();
  }
  // A newline at the end of the notepad gives one more, empty entry, which counts in size().
  QStringList Lines() const { return Window->Notepad()->toPlainText().split(QLatin1Char('\n')); }
  static int Count(const QStringList& Lines, const QString& Prefix) {
    int n = 0;
    for (const QString& line : Lines) n += line.startsWith(Prefix) ? 1 : 0;
    return n;
  }

  static constexpr int Limit = 100;
};

}  // namespace

// Take() is called once per found line, so Kept and Dropped add up to Takes: 250 takes on a limit
// of 100 keep 100 and drop 150. A limit outside the range moves to its nearest end: 5 still keeps
// all ten takes, and a thousand million becomes MaxLimit.
TEST(ScanLineBudget, KeepsUpToItsLimitAndCountsTheRest) {
  const struct {
    int64_t Limit;
    int Takes;
    int64_t Kept;
    int64_t Dropped;
  } cases[] = {
      {100, 0, 0, 0},
      {100, 100, 100, 0},
      {100, 101, 100, 1},
      {100, 250, 100, 150},
      {5, 10, 10, 0},  // below the smallest limit: the smallest
      {TScanLineBudget::DefaultLimit, 100'001, 100'000, 1},
  };
  for (const auto& c : cases) {
    TScanLineBudget budget(c.Limit);
    for (int i = 0; i < c.Takes; ++i) budget.Take();
    EXPECT_EQ(budget.Kept(), c.Kept) << c.Limit << " " << c.Takes;
    EXPECT_EQ(budget.Dropped(), c.Dropped) << c.Limit << " " << c.Takes;
  }
  EXPECT_EQ(TScanLineBudget(1'000'000'000).Limit(), TScanLineBudget::MaxLimit);
}

TEST_F(ScanLimitTest, StringSearchListsUpToTheLimitPerPassAndSaysHowManyMore) {
  QByteArray data;
  for (int i = 0; i < 250; ++i) data += QByteArray("word", 5);  // "word" and a zero byte
  Load(data);
  Item("mmStringsearch")->trigger();
  const QStringList lines = Lines();
  EXPECT_EQ(Count(lines, QStringLiteral("  0x")), Limit);
  EXPECT_EQ(Count(lines, QStringLiteral("另外找到 150 个结果")), 1)
      << lines.join(QLatin1Char('\n')).toStdString();
  // The last line kept is the hundredth string; nothing after it was added.
  EXPECT_TRUE(lines.contains(QStringLiteral("  0x01EF: word")));
  // String i starts at 5 * i: the hundredth (i = 99) at 495 = 0x1EF, the first one dropped at 500
  // = 0x1F4.
  EXPECT_FALSE(lines.contains(QStringLiteral("  0x01F4: word")));
}

TEST_F(ScanLimitTest, DateSearchKeepsAsManyHitsToColourAsLinesListed) {
  QByteArray data(8 * 400, '\0');
  const uint64_t fileTime = 133277477500000000ull;  // 2023-05-05 08:09:10
  for (int i = 0; i < 400; ++i) std::memcpy(data.data() + 8 * i, &fileTime, 8);
  Load(data);
  Item("Datetime1")->trigger();
  const QStringList lines = Lines();
  // The hits to colour are held apart from the notepad's text, so both are counted: 400 matching
  // times leave 100 of each.
  EXPECT_EQ(Window->CellHooks().DateResults().Hits().size(), static_cast<size_t>(Limit));
  EXPECT_EQ(Count(lines, QStringLiteral("  0x")), Limit) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Count(lines, QStringLiteral("另外找到")), 1);
}

TEST_F(ScanLimitTest, DisassemblyStopsListingAtTheLimit) {
  Load(QByteArray(1000, '\x90'));
  Item("mmDisasm")->trigger();
  const QStringList lines = Lines();
  // Each 0x90 is a one-byte nop, so 1000 instructions meet a limit of 100. The bounds leave room
  // for lines that are not instructions: at most 102 in all, at least 97 that start with 0x.
  EXPECT_LE(lines.size(), Limit + 2);
  EXPECT_GE(Count(lines, QStringLiteral("0x")), Limit - 3);
  EXPECT_EQ(Count(lines, QStringLiteral("另外找到")), 1);
}

TEST_F(ScanLimitTest, TheLimitIsAStoredSettingWithASaneRange) {
  // SetUp changes only the fixture's own window, so a new one shows the limit it got by itself.
  EXPECT_EQ(NewWindow()->Scans().LineLimit, TScanLineBudget::DefaultLimit);
  QSettings store(QStringLiteral("Tarvik"), QStringLiteral("Quillon"));
  store.setValue(QStringLiteral("4.x/mdi_hex_Editor/ScanLineLimit"), QStringLiteral("2500"));
  store.sync();
  EXPECT_EQ(NewWindow()->Scans().LineLimit, 2500);
  // A stored zero gives the default; it is not raised to the smallest limit as a budget's 5 is.
  store.setValue(QStringLiteral("4.x/mdi_hex_Editor/ScanLineLimit"), QStringLiteral("0"));
  store.sync();
  EXPECT_EQ(NewWindow()->Scans().LineLimit, TScanLineBudget::DefaultLimit);
}
