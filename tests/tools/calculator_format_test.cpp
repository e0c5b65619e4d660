#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tools/engine/CalculatorCommand.h"
#include "tools/engine/CalculatorFormat.h"
#include "tools/engine/TCalculator.h"

namespace {

TEST(CalculatorFormat, TruncatesTowardZeroWithin64Bits) {
  EXPECT_EQ(CalculatorTruncate(2.9), 2);
  EXPECT_EQ(CalculatorTruncate(-2.9), -2);
  EXPECT_EQ(CalculatorTruncate(0.3), 0);
  EXPECT_EQ(CalculatorTruncate(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
  // Doubles just below 2^63 lie 1024 apart, so 2^63 - 1024 is the largest one that fits. On the
  // negative side -2^63 itself fits, and the next double down, 2048 lower, gives nullopt.
  EXPECT_EQ(CalculatorTruncate(9223372036854774784.0), 9223372036854774784);
  EXPECT_EQ(CalculatorTruncate(9223372036854775808.0), std::nullopt);
  EXPECT_EQ(CalculatorTruncate(-9223372036854777856.0), std::nullopt);
  EXPECT_EQ(CalculatorTruncate(std::pow(2.0, 70)), std::nullopt);
  EXPECT_EQ(CalculatorTruncate(std::nan("")), std::nullopt);
  EXPECT_EQ(CalculatorTruncate(HUGE_VAL), std::nullopt);
}

TEST(CalculatorFormat, BinaryFormShowsAtLeastEightDigitsAndTheSignOfANegative) {
  struct TCase {
    int64_t Value;
    std::string Text;
  };
  const TCase cases[] = {
      {0, "00000000"},
      {1, "00000001"},
      {2, "00000010"},
      {5, "00000101"},
      {255, "11111111"},
      {256, "100000000"},
      {-1, "11111111"},
      {-2, "11111110"},
      // A negative value always begins with its sign bit, so it never reads as a
      // positive one ("1<<63" used to show "00000000").
      {-128, "10000000"},
      {-129, "101111111"},
      {-256, "100000000"},
      {-2944, "1010010000000"},  // 0x...F480: bit 7 is set, yet 8 digits would read as -128
      {static_cast<int64_t>(0xEEDDEF0B82167EEBu),
       "10111011011101111011110000101110000010000101100111111011101011"},
      {std::numeric_limits<int64_t>::min(), "1" + std::string(63, '0')},
      {(int64_t{1} << 62) - 1, std::string(62, '1')},
      {int64_t{1} << 62, "01" + std::string(62, '0')},
      {std::numeric_limits<int64_t>::max(), "0" + std::string(63, '1')},
  };
  for (const auto& c : cases) EXPECT_EQ(CalculatorBinaryText(c.Value), c.Text) << c.Value;
}

TEST(CalculatorFormat, HexFormIsUpperCaseWithTwosComplementForNegatives) {
  EXPECT_EQ(CalculatorHexText(0), "0");
  EXPECT_EQ(CalculatorHexText(2), "2");
  EXPECT_EQ(CalculatorHexText(0xABCDEF), "ABCDEF");
  // Negatives show all 16 digits of the 64-bit pattern, while non-negative values get no zero
  // padding: 2 is "2", not "02".
  EXPECT_EQ(CalculatorHexText(-1), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(CalculatorHexText(-4), "FFFFFFFFFFFFFFFC");
  EXPECT_EQ(CalculatorHexText(std::numeric_limits<int64_t>::min()), "8000000000000000");
  EXPECT_EQ(CalculatorHexText(std::numeric_limits<int64_t>::max()), "7FFFFFFFFFFFFFFF");
}

TEST(CalculatorFormat, GeneralFormIsTheShortestWithFifteenDigits) {
  struct TCase {
    double Value;
    const char* Text;
  };
  // Values are rounded to 15 significant digits and trailing zeros dropped. The upper switch to
  // exponent form looks at the rounded value (999999999999999.9 becomes 1E15), the lower one at
  // the value before rounding. Negative zero loses its sign.
  const TCase cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {2, "2"},
      {-1, "-1"},
      {0.1 + 0.2, "0.3"},
      {2.5, "2.5"},
      {1500, "1500"},
      {0.0015, "0.0015"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {-2.0 / 3, "-0.666666666666667"},
      {3.141592653589793, "3.14159265358979"},
      {123456789012345, "123456789012345"},
      {999999999999999, "999999999999999"},
      {999999999999999.9, "1E15"},  // rounds up into the exponent range
      {1e15, "1E15"},
      {1234567890123456, "1.23456789012346E15"},
      {std::pow(2.0, 70), "1.18059162071741E21"},
      {-6.0221367e23, "-6.0221367E23"},
      {1e300, "1E300"},
      {0.00001, "0.00001"},
      {0.0000123, "0.0000123"},
      {0.000001, "1E-6"},
      {0.000009999999999999999, "1E-5"},  // below 0.00001, though it rounds up to it
      {-0.000009999999999999999, "-1E-5"},
      {1.5e-7, "1.5E-7"},
      {6.6260755e-34, "6.6260755E-34"},
      {-9.1093897e-31, "-9.1093897E-31"},
      {4.9e-324, "4.94065645841247E-324"},
      {std::numeric_limits<double>::max(), "1.79769313486232E308"},
  };
  for (const auto& c : cases) EXPECT_EQ(CalculatorGeneralText(c.Value), c.Text) << c.Text;
  EXPECT_EQ(CalculatorGeneralText(2.5, ','), "2,5");
  EXPECT_EQ(CalculatorGeneralText(1.5e-7, ','), "1,5E-7");
  // With a single mantissa digit there is no fraction, so no separator appears either.
  EXPECT_EQ(CalculatorGeneralText(1e20, ','), "1E20");
}

TEST(CalculatorFormat, FixedFormHasTwoDecimals) {
  EXPECT_EQ(CalculatorFixedText(1), "1.00");
  EXPECT_EQ(CalculatorFixedText(-2.5), "-2.50");
  EXPECT_EQ(CalculatorFixedText(0.005), "0.01");
  EXPECT_EQ(CalculatorFixedText(1234567.891, ','), "1234567,89");
  // The fixed form has no exponent range: large values are written out in full.
  EXPECT_EQ(CalculatorFixedText(1e20), "100000000000000000000.00");
  EXPECT_EQ(CalculatorVariableText({"abc", 1}), "abc=1.00");
}

// Flattens each line to "kind|text" so that a whole result compares in one step and a mismatch
// prints readably. In the expectations below 2 is an error, 3 a variable line, 4 the echoed input,
// 5 decimal, 6 hexadecimal and 7 binary.
std::vector<std::string> Lines(const std::vector<TCalcLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(std::to_string(l.Kind) + "|" + l.Text);
  return out;
}

using TLines = std::vector<std::string>;

TEST(CalculatorCommand, ResultLinesComeAsInputBinaryHexDecimal) {
  TCalculator calc;
  EXPECT_EQ(Lines(ExecuteCalculatorLine(calc, "1+1")), (TLines{"4|1+1", "7|00000010", "6|2", "5|2"}));
  // The integer lines show the value truncated to 0, while the decimal line shows the sum rounded
  // to 15 digits.
  EXPECT_EQ(Lines(ExecuteCalculatorLine(calc, "0.1+0.2")),
            (TLines{"4|0.1+0.2", "7|00000000", "6|0", "5|0.3"}));
  EXPECT_EQ(Lines(ExecuteCalculatorLine(calc, "-1")),
            (TLines{"4|-1", "7|11111111", "6|FFFFFFFFFFFFFFFF", "5|-1"}));
  // No 64-bit integer form: only the decimal line.
  EXPECT_EQ(Lines(ExecuteCalculatorLine(calc, "2**70")), (TLines{"4|2**70", "5|1.18059162071741E21"}));
  EXPECT_EQ(Lines(ExecuteCalculatorLine(calc, "1/4", ',')), (TLines{"4|1/4", "7|00000000", "6|0", "5|0,25"}));
}

TEST(CalculatorCommand, ErrorsReplaceTheResultLines) {
  TCalculator calc;
  EXPECT_EQ(Lines(ExecuteCalculatorLine(calc, "exp(1000)")),
            (TLines{"4|exp(1000)", "2|Floating point overflow"}));
  // Empty input is still echoed, as an input line with no text, before its error.
  EXPECT_EQ(Lines(ExecuteCalculatorLine(calc, "")), (TLines{"4|", "2|Syntax error."}));
}

TEST(CalculatorCommand, ListAndClearAreCommandsInAnyCase) {
  TCalculator calc;
  EXPECT_EQ(Lines(ExecuteCalculatorLine(calc, "list")), (TLines{"3|No variable defined"}));
  ExecuteCalculatorLine(calc, "abc=1");
  ExecuteCalculatorLine(calc, "z=-2.5; q=1/3");
  // Unlike an expression, a list command is not echoed. Variables come in the order they were
  // first assigned, with two decimals, so 1/3 shows as 0.33.
  EXPECT_EQ(Lines(ExecuteCalculatorLine(calc, "LIST")), (TLines{"3|abc=1.00", "3|z=-2.50", "3|q=0.33"}));
  EXPECT_EQ(Lines(ExecuteCalculatorLine(calc, "List", ',')), (TLines{"3|abc=1,00", "3|z=-2,50", "3|q=0,33"}));
  EXPECT_TRUE(ExecuteCalculatorLine(calc, "Clear").empty());
  EXPECT_EQ(calc.VariableCount(), 0u);
  EXPECT_EQ(Lines(ExecuteCalculatorLine(calc, "list")), (TLines{"3|No variable defined"}));
  // Only the whole text is a command.
  EXPECT_EQ(Lines(ExecuteCalculatorLine(calc, " list")),
            (TLines{"4| list", "2|Unknown function or variable \"list\"."}));
}

TEST(CalculatorCommand, OtherExceptionsFromAResolverBecomeErrorLines) {
  struct TFaultyCalculator : TCalculator {
    // Throws a plain std::runtime_error where the evaluator asks for a name, to show that such an
    // exception ends up as an error line with its what() text and does not escape to the caller.
    bool ResolveName(TResolveKind, const std::string&, double&) override { throw std::runtime_error("boom"); }
  } calc;
  EXPECT_EQ(Lines(ExecuteCalculatorLine(calc, "x")), (TLines{"4|x", "2|boom"}));
}

}  // namespace
