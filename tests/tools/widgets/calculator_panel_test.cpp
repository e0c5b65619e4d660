/*
 * Drives a live TfrmCalculator with key presses, clicks and button presses, then reads the outcome
 * from its command line, history list and palette. The fixture's Enter runs one line, and Lines
 * decodes the history rows into pairs of kind and payload that can be compared with literals. Each
 * test gets its own panel with an empty history, while the application object, and with it the
 * clipboard, is shared by the process.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include "tools/engine/CalculatorCommand.h"
#include "tools/engine/CalculatorHistory.h"
#include "tools/engine/TCalculator.h"
#include "tools/widgets/TCalcPalette.h"
#include "tools/widgets/TfrmCalculator.h"
#include "tools/widgets/ToolsTestApp.h"

namespace {

class CalculatorPanelTest : public testing::Test {
 protected:
  // The panel has to be shown with a known size: isVisible, row rectangles and rendering all
  // depend on a laid-out window.
  void SetUp() override {
    Panel.resize(260, 500);
    Panel.show();
  }

  // Replaces the whole command line. The key event is delivered before keyClick returns, so the
  // history can be read right afterwards.
  void Enter(const QString& Text) {
    Panel.CmdLine()->setText(Text);
    QTest::keyClick(Panel.CmdLine(), Qt::Key_Return);
  }

  // (kind, payload) of every history line from First on.
  std::vector<std::pair<int, std::string>> Lines(int First = 0) const {
    std::vector<std::pair<int, std::string>> lines;
    for (int row = First; row < Panel.Box()->count(); ++row) {
      // A row's text holds its kind as well as its payload, so it is parsed here instead of being
      // compared directly.
      const TCalcHistoryEntry e = ParseCalculatorHistoryText(Panel.Box()->item(row)->text().toStdString());
      lines.emplace_back(e.Kind, e.Payload);
    }
    return lines;
  }

  using L = std::vector<std::pair<int, std::string>>;
  // Must stay above Panel: members are built in order of declaration, and Qt aborts when a widget
  // is created before the QApplication.
  QApplication& App = quillontest::ToolsApp();
  TfrmCalculator Panel;
};

TEST_F(CalculatorPanelTest, EnterRunsTheLineAndKeepsItSelected) {
  Enter(QStringLiteral("1+1"));
  // A run writes its echo (kind 4), then the binary (7), hexadecimal (6) and decimal (5) forms of
  // the result.
  EXPECT_EQ(Lines(), (L{{4, "1+1"}, {7, "00000010"}, {6, "2"}, {5, "2"}}));
  EXPECT_EQ(Panel.CmdLine()->text(), QStringLiteral("1+1"));
  EXPECT_EQ(Panel.CmdLine()->selectedText(), QStringLiteral("1+1"));
  EXPECT_TRUE(Panel.Box()->selectedItems().isEmpty());
  // The last row is current, which keeps the newest line in view, although no row is selected.
  EXPECT_EQ(Panel.Box()->currentRow(), 3);

  struct TCase {
    QString Input;
    L Expected;
  };
  // Binary shows the low eight bits and hexadecimal all 64, as -1 makes visible. 0.1+0.2 shows the
  // integer part 0 in both. 2**70 does not fit 64 bits and gets the decimal line only; a failure
  // gets one error line (kind 2).
  const TCase cases[] = {
      {QStringLiteral("-1"), {{4, "-1"}, {7, "11111111"}, {6, "FFFFFFFFFFFFFFFF"}, {5, "-1"}}},
      {QStringLiteral("0.1+0.2"), {{4, "0.1+0.2"}, {7, "00000000"}, {6, "0"}, {5, "0.3"}}},
      {QStringLiteral("2**70"), {{4, "2**70"}, {5, "1.18059162071741E21"}}},
      {QStringLiteral("exp(1000)"), {{4, "exp(1000)"}, {2, "Floating point overflow"}}},
  };
  for (const auto& c : cases) {
    const int first = Panel.Box()->count();
    Enter(c.Input);
    EXPECT_EQ(Lines(first), c.Expected) << c.Input.toStdString();
  }
}

// At the panel's default width a long error is broken into lines that each fit whole.
TEST_F(CalculatorPanelTest, LongErrorsAreBrokenIntoLinesThatFit) {
  Panel.resize(240, 500);
  const QString input = QStringLiteral("1 + no_such_variable_here");
  // A second calculator runs the same input outside the panel and supplies the unbroken error text
  // to compare with.
  TCalculator oracle;
  const std::vector<TCalcLine> expected = ExecuteCalculatorLine(oracle, input.toStdString(), '.');
  ASSERT_EQ(expected.size(), 2u);
  ASSERT_EQ(expected[1].Kind, lkError);
  Enter(input);
  const L lines = Lines(1);
  // If the message fitted on one line, the width check below would prove nothing about breaking.
  ASSERT_GE(lines.size(), 2u) << "the error was not broken";
  QFont bold = Panel.Box()->font();
  // Bold text is wider, so the measuring font takes the weight that the error style uses.
  bold.setBold(CalculatorLineStyle(lkError, false).Bold);
  std::string joined;
  for (const auto& [kind, payload] : lines) {
    EXPECT_EQ(kind, lkError);
    EXPECT_LE(CalculatorPayloadX + QFontMetrics(bold).horizontalAdvance(QString::fromStdString(payload)),
              Panel.Box()->viewport()->width())
        << payload;
    // Joining with single spaces must restore the original text, so breaks may fall only at spaces
    // and may drop nothing else.
    joined += (joined.empty() ? "" : " ") + payload;
  }
  EXPECT_EQ(joined, expected[1].Text);
}

TEST_F(CalculatorPanelTest, ModifiedEnterDoesNothingAndEnterInTheHistoryRunsAgain) {
  Panel.CmdLine()->setText(QStringLiteral("2*3"));
  QTest::keyClick(Panel.CmdLine(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Panel.Box()->count(), 0);
  // Return in the history list runs what stands in the command line, not the selected row.
  QTest::keyClick(Panel.Box(), Qt::Key_Return);
  EXPECT_EQ(Lines(), (L{{4, "2*3"}, {7, "00000110"}, {6, "6"}, {5, "6"}}));
  // The keypad's Enter carries KeypadModifier by nature and must count as unmodified; the second
  // run brings the rows from 4 to 8.
  QTest::keyClick(Panel.CmdLine(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Panel.Box()->count(), 8);
}

TEST_F(CalculatorPanelTest, ListAndClearInAnyCase) {
  Enter(QStringLiteral("LIST"));
  EXPECT_EQ(Lines(), (L{{3, "No variable defined"}}));
  EXPECT_TRUE(Panel.CmdLine()->text().isEmpty());
  Enter(QStringLiteral("abc=1"));
  Enter(QStringLiteral("x=2.5"));
  int first = Panel.Box()->count();
  Enter(QStringLiteral("list"));
  // Variables are listed in order of creation with two decimals. The command itself leaves no echo
  // line.
  EXPECT_EQ(Lines(first), (L{{3, "abc=1.00"}, {3, "x=2.50"}}));
  first = Panel.Box()->count();
  Enter(QStringLiteral("Clear"));
  // Clear drops the variables and empties the command line but leaves the history rows alone.
  EXPECT_EQ(Panel.Box()->count(), first);
  EXPECT_TRUE(Panel.CmdLine()->text().isEmpty());
  EXPECT_EQ(Panel.Calculator().VariableCount(), 0u);
}

TEST_F(CalculatorPanelTest, PaletteButtonsInsertByTheirRole) {
  // Categories start collapsed, so without this click the button would exist but not be visible.
  Panel.Palette()->CategoryHeader(1)->click();  // 三角函数 opens
  QToolButton* sin = Panel.Palette()->FindButton(QStringLiteral("sin"));
  ASSERT_NE(sin, nullptr);
  EXPECT_TRUE(sin->isVisible());
  EXPECT_EQ(sin->toolTip(), QStringLiteral("正弦"));
  sin->click();
  EXPECT_EQ(Panel.CmdLine()->text(), QStringLiteral("sin("));
  EXPECT_EQ(Panel.CmdLine()->cursorPosition(), 4);
  // Focus is only demanded when the window is active, since some test platforms never activate a
  // window.
  EXPECT_TRUE(Panel.CmdLine()->hasFocus() || !Panel.isActiveWindow());

  Panel.CmdLine()->setText(QStringLiteral("6"));
  // Qt reads a single & in a button's text as a shortcut mark, so the label doubles it; one & is
  // inserted.
  Panel.Palette()->FindButton(QStringLiteral("&&"))->click();
  EXPECT_EQ(Panel.CmdLine()->text(), QStringLiteral("6&"));
  Panel.Palette()->FindButton(QStringLiteral("列表"))->click();
  // A command word replaces the whole line, while the constant clicked next is inserted at the
  // cursor, giving "listg".
  EXPECT_EQ(Panel.CmdLine()->text(), QStringLiteral("list"));
  Panel.Palette()->FindButton(QStringLiteral("gravitation on Earth"))->click();
  EXPECT_EQ(Panel.CmdLine()->text(), QStringLiteral("listg"));
}

TEST_F(CalculatorPanelTest, CategoriesStartCollapsed) {
  for (int i = 0; i < 8; ++i) {
    ASSERT_NE(Panel.Palette()->CategoryHeader(i), nullptr);
    EXPECT_FALSE(Panel.Palette()->CategoryHeader(i)->isChecked());
  }
  EXPECT_FALSE(Panel.Palette()->FindButton(QStringLiteral("+"))->isVisible());
}

TEST_F(CalculatorPanelTest, DoubleClickEditsALineIntoTheCommandLine) {
  QString caption, prompt, start;
  std::optional<QString> answer = QStringLiteral("7*7");
  // Stands in for the modal dialog, which would block the test. The lambda reads answer by
  // reference, so resetting it later acts as Cancel.
  Panel.SetPrompt([&](const QString& C, const QString& P, const QString& T) {
    caption = C;
    prompt = P;
    start = T;
    return answer;
  });
  Enter(QStringLiteral("5-1"));
  Panel.CmdLine()->clear();
  const QRect first = Panel.Box()->visualItemRect(Panel.Box()->item(0));
  QTest::mouseClick(Panel.Box()->viewport(), Qt::LeftButton, {}, first.center());
  QTest::mouseDClick(Panel.Box()->viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(caption, QStringLiteral("Calculator"));
  EXPECT_EQ(prompt, QStringLiteral("Line #0"));
  EXPECT_EQ(start, QStringLiteral("5-1"));
  EXPECT_EQ(Panel.CmdLine()->text(), QStringLiteral("7*7"));
  EXPECT_EQ(Panel.Box()->count(), 4);  // edited, not run

  answer.reset();
  // Row 3 is made current first because BoxDblClick, called directly, has no mouse position to
  // take a row from.
  Panel.Box()->setCurrentRow(3);
  Panel.BoxDblClick();
  EXPECT_EQ(prompt, QStringLiteral("Line #3"));
  EXPECT_EQ(Panel.CmdLine()->text(), QStringLiteral("7*7"));  // Cancel keeps the line
}

TEST_F(CalculatorPanelTest, CopyTakesThePayloadsOfTheSelectedLines) {
  Enter(QStringLiteral("10"));
  Panel.Box()->item(1)->setSelected(true);
  Panel.Box()->item(2)->setSelected(true);
  QTest::keyClick(Panel.Box(), Qt::Key_C, Qt::ControlModifier);
  // 10 is 00001010 in binary and A in hexadecimal; only payloads are copied, one per line and
  // without their kinds.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("00001010\nA"));
  Panel.ClearHistory();
  EXPECT_EQ(Panel.Box()->count(), 0);
}

// Lines are painted in their kinds' colours: the echo line's own background, a red error.
TEST_F(CalculatorPanelTest, LinesArePaintedInTheirKindsColours) {
  Enter(QStringLiteral("1/"));
  QImage image(Panel.size(), QImage::Format_RGB32);
  Panel.render(&image);
  const QRect echo = Panel.Box()->visualItemRect(Panel.Box()->item(0));
  // Row rectangles are in viewport coordinates while the image covers the whole panel, hence
  // mapTo. Three pixels from the right edge there is background and no text.
  const QPoint echoPoint =
      Panel.Box()->viewport()->mapTo(&Panel, QPoint(echo.right() - 3, echo.center().y()));
  EXPECT_EQ(image.pixelColor(echoPoint), QColor(0xFF, 0xEF, 0xDF));
  const QRect error = Panel.Box()->visualItemRect(Panel.Box()->item(1));
  bool red = false;
  for (int x = error.left() + 30; x < error.right(); ++x) {
    const QPoint p = Panel.Box()->viewport()->mapTo(&Panel, QPoint(x, error.center().y()));
    // Smoothed glyph edges blend with the background, so a band of nine pixel rows is searched and
    // one pure red pixel is enough.
    for (int dy = -4; dy <= 4; ++dy) red = red || image.pixelColor(p + QPoint(0, dy)) == QColor(Qt::red);
  }
  EXPECT_TRUE(red);
}

}  // namespace
