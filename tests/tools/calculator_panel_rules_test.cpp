#include <gtest/gtest.h>

#include <string>

#include "tools/engine/CalculatorHistory.h"
#include "tools/engine/CalculatorPalette.h"
#include "tools/engine/TCalculator.h"

namespace {

TEST(CalculatorHistory, StoredLinesSplitBackIntoKindAndPayload) {
  const std::string stored = CalculatorHistoryText({lkDecimal, "3.5"});
  // The stored form is the kind in decimal, the byte 0x02, then the payload. The literal is split
  // because a hex escape takes in all hex digits that follow, so "\x023" would be a single
  // character.
  EXPECT_EQ(stored, std::string("5\x02") + "3.5");
  struct TCase {
    std::string Text;
    int Kind;
    std::string Payload;
  };
  // Text that does not parse is kept, not rejected: a missing or non-numeric kind becomes 0, and
  // without a separator the whole text is the payload.
  const TCase cases[] = {
      {stored, 5, "3.5"},
      {std::string("2\x02") + "Syntax error.", 2, "Syntax error."},
      {std::string("4\x02") + "a\x02" + "b", 4, std::string("a\x02") + "b"},  // first separator only
      {std::string("x\x02") + "text", 0, "text"},                             // kind not a number
      {std::string("\x02") + "text", 0, "text"},
      {"no separator", 0, "no separator"},
  };
  for (const auto& c : cases) {
    const TCalcHistoryEntry entry = ParseCalculatorHistoryText(c.Text);
    EXPECT_EQ(entry.Kind, c.Kind) << c.Text;
    EXPECT_EQ(entry.Payload, c.Payload) << c.Text;
  }
}

TEST(CalculatorHistory, LineStylesFollowKindAndSelection) {
  struct TCase {
    int Kind;
    bool Selected;
    std::optional<uint32_t> Background;
    std::string Mark;
    std::optional<uint32_t> MarkColour;
    std::string Label;
    std::optional<uint32_t> TextColour;
    bool Bold;
  };
  // For the kinds tested both ways, selection turns the text white and leaves the background
  // unset, even where the unselected line has its own colour. Mark, label and boldness do not
  // change with selection. Kind 0, which the parser uses as its fallback, gets no styling.
  const TCase cases[] = {
      {lkInput, false, 0xFFEFDF, ">", 0x008000, "", 0x000000, false},
      {lkInput, true, std::nullopt, ">", 0xFFFFFF, "", 0xFFFFFF, false},
      {lkVariable, false, 0xC0DCC0, "", std::nullopt, "", 0x000000, false},
      {lkVariable, true, std::nullopt, "", std::nullopt, "", 0xFFFFFF, false},
      {lkError, false, std::nullopt, "", std::nullopt, "", 0xFF0000, false},
      {lkError, true, std::nullopt, "", std::nullopt, "", 0xFFFFFF, false},
      {lkDecimal, false, std::nullopt, "=", std::nullopt, "[dec]", std::nullopt, true},
      {lkDecimal, true, std::nullopt, "=", 0xFFFFFF, "[dec]", 0xFFFFFF, true},
      {lkHexadecimal, false, std::nullopt, "=", std::nullopt, "[hex]", std::nullopt, false},
      {lkBinary, false, std::nullopt, "=", std::nullopt, "[bin]", std::nullopt, false},
      {0, false, std::nullopt, "", std::nullopt, "", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.Kind << (c.Selected ? " selected" : ""));
    const TCalcLineStyle style = CalculatorLineStyle(c.Kind, c.Selected);
    EXPECT_EQ(style.Background, c.Background);
    EXPECT_EQ(style.Mark, c.Mark);
    EXPECT_EQ(style.MarkColour, c.MarkColour);
    EXPECT_EQ(style.Label, c.Label);
    EXPECT_EQ(style.TextColour, c.TextColour);
    EXPECT_EQ(style.Bold, c.Bold);
    // The label colour has no meaning without a label, so it is checked just for the result lines.
    if (!c.Label.empty()) {
      EXPECT_EQ(style.LabelColour, c.Selected ? 0xFFFFFFu : 0x808080u);
    }
  }
}

// Returns a reference to the button itself, so the buttons must outlive the range that
// CalculatorPalette() returns. The first matching caption wins, and an unknown one throws, which
// fails the calling test instead of checking some other button.
const TCalcPaletteButton& Button(std::string_view Caption) {
  for (const auto& category : CalculatorPalette())
    for (const auto& button : category.Buttons)
      if (button.Caption == Caption) return button;
  throw std::runtime_error("no button " + std::string(Caption));
}

TEST(CalculatorHistory, LongTextsBreakAtBlanksWithinTheWidth) {
  using V = std::vector<std::string>;
  const struct {
    std::string Text;
    size_t Columns;
    V Lines;
  } cases[] = {
      {"", 10, {}},
      {"short", 10, {"short"}},
      {"Unknown identifier x.", 10, {"Unknown", "identifier", "x."}},
      {"exactly ten", 11, {"exactly ten"}},
      {"two  blanks here", 6, {"two", "blanks", "here"}},
      {"abcdefghijkl mn", 5, {"abcde", "fghij", "kl mn"}},
      // A word is never cut inside a character: "é" is two bytes.
      {"aaaé", 4, {"aaa", "é"}},
      {"x", 0, {"x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapCalculatorText(c.Text, c.Columns), c.Lines) << c.Text;
}

TEST(CalculatorPalette, HasEightCategoriesWithTheirButtons) {
  const auto palette = CalculatorPalette();
  // Must stop the test on a mismatch, because the loop below indexes the two eight-element arrays
  // by palette position.
  ASSERT_EQ(palette.size(), 8u);
  const size_t counts[] = {11, 7, 7, 4, 6, 7, 11, 2};
  const uint32_t colours[] = {0xFFEAFF, 0xF4F4F4, 0xFFEBEA, 0xEAEAFF, 0xEAFFFF, 0xFFEBEA, 0xEAFFEB, 0xEAEAFF};
  for (size_t i = 0; i < palette.size(); ++i) {
    EXPECT_EQ(palette[i].Buttons.size(), counts[i]) << palette[i].Caption;
    EXPECT_EQ(palette[i].Colour, colours[i]) << palette[i].Caption;
  }
  EXPECT_EQ(palette[0].Caption, "基本功能");
  EXPECT_EQ(palette[7].Caption, "其它功能");
  EXPECT_EQ(Button("cotgh").Hint, "hyperbolický cotangens");
  EXPECT_EQ(Button("&&").Hint, "和");
}

TEST(CalculatorPalette, InsertionFollowsTheButtonRole) {
  struct TCase {
    std::string Line;
    std::string Caption;
    std::string Result;
  };
  // Functions append their name with an open parenthesis, operators and constants append their
  // text, and the last two rows replace the whole line. The inserted text can differ from the
  // caption: "&&" inserts "&", and "cotgh" becomes "1/tanh(".
  const TCase cases[] = {
      {"", "sin", "sin("},       {"2*", "deg", "2*deg("},    {"1", "+", "1+"},
      {"1", "&&", "1&"},         {"1", "**", "1**"},         {"2*", "pi", "2*pi"},
      {"", "cotg", "cotan("},    {"", "cotgh", "1/tanh("},   {"2*", "gravitation on Earth", "2*g"},
      {"abc+1", "列表", "list"}, {"abc+1", "清除", "clear"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CalculatorPaletteInsert(c.Line, Button(c.Caption)), c.Result) << c.Caption;
}

// Every button must put text the calculator understands into a sensible context.
TEST(CalculatorPalette, EveryInsertionEvaluates) {
  for (const auto& category : CalculatorPalette()) {
    for (const auto& button : category.Buttons) {
      std::string text;
      if (button.Role == brReplace) continue;  // panel commands, checked above
      // The insertion ends in an open parenthesis, so "0.5)" completes the call, as in "sin(0.5)".
      // The branches below build the other contexts: a constant stands alone, a prefix operator
      // gets an operand after it, and the rest go between 6 and 2, as in "6+2".
      if (button.Role == brFunction)
        text = CalculatorPaletteInsert("", button) + "0.5)";
      else if (category.Caption == "常量")
        text = CalculatorPaletteInsert("", button);
      else if (button.Caption == "(" || button.Caption == ")")
        text = "(1)";
      else if (button.Caption == "~" || button.Caption == "!")
        text = CalculatorPaletteInsert("", button) + "1";
      else
        text = CalculatorPaletteInsert("6", button) + "2";
      // A domain error (acosh(0.5)) is fine; the calculator must know every name.
      TCalculator calculator;
      calculator.SetExpression(text);
      try {
        calculator.Result();
      } catch (const ECalculate& e) {
        // A wrong name or broken syntax raises a different message, so comparing the text
        // separates an argument outside the function's domain from a palette entry the evaluator
        // cannot read.
        EXPECT_EQ(std::string(e.what()), "Invalid floating point operation") << text;
      }
    }
  }
}

}  // namespace
