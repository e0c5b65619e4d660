/*
 * Feeds expression text to TCalculator, and to EvaluateExpression directly, and compares the
 * value, the error message or the stored variables with fixed expectations. Two tables, one of
 * values and one of messages, cover the grammar and arithmetic; the later tests take up state,
 * limits and the resolver callback. The calculator tests share Eval, which sets the expression and
 * then asks for the result, and ErrorOf, which turns a raised ECalculate into plain text.
 * Variables live in the calculator object, so a test that evaluates several lines on one object
 * sees what earlier lines assigned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tools/engine/CalculatorFormat.h"
#include "tools/engine/CalculatorVocabulary.h"
#include "tools/engine/TCalculator.h"

namespace {

// These digits read back as the double nearest to pi, so expectations built from it carry no error
// of their own beyond the arithmetic done on them.
constexpr double Pi = 3.141592653589793;

// The text must be set before Result is asked for. An ECalculate passes through to the caller,
// which is what ErrorOf and the EXPECT_THROW style checks rely on.
double Eval(TCalculator& calc, const std::string& text) {
  calc.SetExpression(text);
  return calc.Result();
}

// Success yields a text starting with "no error", which matches none of the expected messages, so
// a line that wrongly succeeds fails the comparison and shows its value.
// ReadsBackEveryResultItWrites uses the same prefix to recognise success. Exceptions other than
// ECalculate are not caught and fail the test.
std::string ErrorOf(TCalculator& calc, const std::string& text) {
  try {
    double v = Eval(calc, text);
    return "no error, value " + std::to_string(v);
  } catch (const ECalculate& e) {
    return e.what();
  }
}

struct TValueCase {
  const char* Text;
  double Expected;
};

// Exact expectations: every one of these is exactly representable or is the double
// the calculator must produce.
const TValueCase ValueCases[] = {
    // Decimal, hexadecimal and binary notations
    {"42", 42},
    {"0x1F", 31},
    {"0X1f", 31},
    {"$1F", 31},
    {"$1f", 31},
    {"1Fh", 31},
    {"1fH", 31},
    {"0ah", 10},
    {"1e3h", 0x1E3},
    {"0b101", 5},
    {"0B11", 3},
    {"0b", 0},
    {"$", 0},
    {"0x", 0},
    {"1.5e3", 1500},
    {"2.5E0", 2.5},
    {"1.5e-3", 0.0015},
    {"1.e2", 100},
    {"1.5E+2", 150},
    // The general format's own exponent form reads back: digits, E and the exponent
    {"1E19", 1e19},
    {"1e3", 1000},
    {"1E-7", 1e-7},
    {"1E+2", 100},
    {"0E5", 0},
    {"12e2", 1200},
    {"1E19-1", 1e19},  // the exponent ends at the minus
    {"1e3h", 0x1E3},
    {"0.57e2", 57},  // correctly rounded, so truncation gives 57, not 56
    {"3.", 3},
    {"0.1", 0.1},
    {"0.0e99999", 0},
    {"1.0e-400", 0},  // underflow quietly gives 0
    {"0xFFFFFFFFFFFFFFFF", 18446744073709551616.0},
    // Degrees, minutes and seconds are radians reduced by whole turns
    {"90`", Pi / 2},
    {"90`0", Pi / 2},
    {"180`", Pi},
    {"360`", 0},
    {"450`", Pi / 2},
    {"0`30", 30 * Pi / 180 / 60},
    {"0``36", 36 * Pi / 180 / 3600},
    // Precedence and associativity
    {"1+2*3", 7},
    {"(1+2)*3", 9},
    {"10-4-3", 3},
    {"2*3 % 4", 2},
    {"-2**2", -4},
    {"--2", 2},
    {"-+-2", 2},
    {"2*-3", -6},
    {"2**(-1)", 0.5},
    {"2**10", 1024},
    {"2**0.5*2**0.5 > 1.9999", 1},
    {"1 + 2 < 4 & 1", 1},
    {"6 & 3 | 8", 10},
    {"1 < 2 < 3", 1},
    {"3 > 2 > 1", 0},  // (3 > 2) is 1, and 1 > 1 is 0
    {" \t\r\n 1 +\x01 1 ", 2},
    {"1;2;3", 3},
    // Bit operators and shifts on 64-bit integers
    {"~0", -1},
    {"~5.7", -6},
    {"~-1", 0},
    {"6 ^ 3", 5},
    {"12 & 10", 8},
    {"1 << 4", 16},
    {"-1 >> 60", 15},
    {"1 << 64", 0},
    {"1 << 63", -9223372036854775808.0},
    {"1 << 256", 1},  // only the low byte of the count counts
    {"1 << 257", 2},
    {"256 >> 4.9", 16},
    {"-1.9 | 0", -1},
    // Modulo, percent, comparisons, logical not, equality
    {"7 % 3", 1},
    {"-7 % 3", -1},
    {"7 % -3", 1},
    {"7.9 % 3", 1},
    {"-9223372036854775808 % -1", 0},
    {"200 %% 50", 100},
    {"1.0e300 %% 1.0e10", 1e308},  // no overflow on the way
    {"2 < 3", 1},
    {"3 <= 3", 1},
    {"3 > 3", 0},
    {"3 >= 3", 1},
    {"3 <> 3", 0},
    {"3 != 4", 1},
    {"3 == 3", 1},
    {"3 == 4", 0},
    {"!0", 1},
    {"!5", 0},
    {"!!5", 1},
    // Powers of zero
    {"0**0", 1},
    {"0**2", 0},
    // Constants and functions, names in any case
    {"pi", Pi},
    {"PI", Pi},
    {"e", 2.71828182845904},
    {"c", 299792458},
    {"g", 9.80665},
    {"au", 149597870691},
    {"ly", 9460730472580800},
    {"SIN(0)", 0},
    {"sin (0)", 0},
    {"cos(0)", 1},
    {"exp(0)", 1},
    {"ln(1)", 0},
    {"log(1000)", 3},
    {"deg(pi)", 180},
    {"rad(180)", Pi},
    {"exp(-1000)", 0},
    {"atan(0)", 0},
    {"tanh(0)", 0},
    {"acosh(1)", 0},
};

// Some rows worth tracing: "-1 >> 60" shifts 64 one bits right and fills with zeros, leaving four
// ones, 15. "~5.7" truncates to 5 first and gives -6. "6 & 3 | 8" is 2 | 8 = 10. "1.0e300 %%
// 1.0e10" must not form the product 1e310 before dividing by 100. "450`" loses one turn of 360 and
// becomes 90 degrees.
TEST(Calculator, EvaluatesTheTableOfCases) {
  TCalculator calc;
  for (const auto& c : ValueCases) {
    SCOPED_TRACE(c.Text);
    double v = std::nan("");
    try {
      v = Eval(calc, c.Text);
    } catch (const ECalculate& e) {
      // A non-fatal failure plus continue, so one raising row does not hide the results of the
      // rows after it.
      ADD_FAILURE() << "raised " << e.what();
      continue;
    }
    // Allows a distance of four representable doubles. Around an expected 0 that is next to
    // nothing, so rows such as "360`" have to come out as zero in practice.
    EXPECT_DOUBLE_EQ(v, c.Expected);
  }
}

TEST(Calculator, FunctionsAgreeWithTheMathLibrary) {
  struct TFunction {
    const char* Name;
    // Lambdas without captures convert to this plain pointer, and each one picks the double
    // overload of its std function, which a bare &std::sin could not do without a cast.
    double (*Reference)(double);
    double Argument;
  };
  const TFunction functions[] = {
      {"sin", [](double x) { return std::sin(x); }, 0.5},
      {"asin", [](double x) { return std::asin(x); }, 0.5},
      {"sinh", [](double x) { return std::sinh(x); }, 0.5},
      {"asinh", [](double x) { return std::asinh(x); }, 0.5},
      {"cos", [](double x) { return std::cos(x); }, 0.5},
      {"acos", [](double x) { return std::acos(x); }, 0.5},
      {"cosh", [](double x) { return std::cosh(x); }, 0.5},
      {"acosh", [](double x) { return std::acosh(x); }, 1.5},
      {"tan", [](double x) { return std::tan(x); }, 0.5},
      {"atan", [](double x) { return std::atan(x); }, 0.5},
      {"tanh", [](double x) { return std::tanh(x); }, 0.5},
      {"atanh", [](double x) { return std::atanh(x); }, 0.5},
      {"cotan", [](double x) { return 1 / std::tan(x); }, 0.5},
      {"ln", [](double x) { return std::log(x); }, 0.5},
      {"exp", [](double x) { return std::exp(x); }, 0.5},
      {"log", [](double x) { return std::log10(x); }, 0.5},
  };
  TCalculator calc;
  for (const auto& f : functions) {
    SCOPED_TRACE(f.Name);
    // std::to_string writes six decimals: 0.5 becomes "0.500000", which is exact, so both sides
    // get the same argument. An argument needing more decimals would be rounded in the text but
    // not in the reference. acosh gets 1.5 because its domain starts at 1.
    EXPECT_DOUBLE_EQ(Eval(calc, std::string(f.Name) + "(" + std::to_string(f.Argument) + ")"),
                     f.Reference(f.Argument));
  }
}

struct TErrorCase {
  const char* Text;
  const char* Message;
};

// Messages are compared whole, including the final period that the syntax and name errors have and
// the arithmetic ones lack. "5 % 0.5" divides by zero because the operand truncates to 0.
// "9223372036854775808 | 0" fails because 2^63 is one more than a signed 64-bit integer holds,
// while the negative of it is accepted in the value table. "sin 1" has no parenthesis, so sin is
// looked up as a variable.
const TErrorCase ErrorCases[] = {
    {"", "Syntax error."},
    {"   ", "Syntax error."},
    {"1 2", "Syntax error."},
    {"2.5e", "Syntax error."},
    {"2.5e+", "Syntax error."},
    {"1e", "Syntax error."},
    {"1E-", "Syntax error."},
    {"1EE3", "Syntax error."},
    {"1E3F", "Syntax error."},
    {"1E1.5", "Syntax error."},
    {"12ab", "Syntax error."},
    {"101b", "Syntax error."},  // a run ending in b stays hexadecimal, and needs its h
    {"$1Fh", "Syntax error."},
    {"0x1g", "Syntax error."},
    {".5", "Syntax error."},
    {"1.5`", "Syntax error."},
    {"(1", "Syntax error."},
    {"1)", "Syntax error."},
    {"sin(1", "Syntax error."},
    {"1;", "Syntax error."},
    {";1", "Syntax error."},
    {"2**3**2", "Syntax error."},
    {"2**-1", "Syntax error."},
    {"1 = 2", "Syntax error."},
    {"1 +", "Syntax error."},
    {"#", "Syntax error."},
    {"a_b", "Syntax error."},
    {"\xC3\xA9", "Syntax error."},
    {"foo", "Unknown function or variable \"foo\"."},
    {"FOO", "Unknown function or variable \"foo\"."},
    {"foo(1)", "Unknown function or variable \"foo\"."},
    {"sin 1", "Unknown function or variable \"sin\"."},
    {"list", "Unknown function or variable \"list\"."},
    {"pi=3", "Variable name conflict \"pi\"."},
    {"Pi=3", "Variable name conflict \"pi\"."},
    {"hex=1", "Variable name conflict \"hex\"."},
    {"sin=1", "Variable name conflict \"sin\"."},
    {"clear=1", "Variable name conflict \"clear\"."},
    {"5 % 0", "Division by zero"},
    {"5 % 0.5", "Division by zero"},
    {"1/0", "Floating point division by zero"},
    {"-1/0", "Floating point division by zero"},
    {"0**-1", "Syntax error."},
    {"0**(-1)", "Floating point division by zero"},
    {"ln(0)", "Floating point division by zero"},
    {"log(0)", "Floating point division by zero"},
    {"cotan(0)", "Floating point division by zero"},
    {"atanh(1)", "Floating point division by zero"},
    {"0/0", "Invalid floating point operation"},
    {"ln(-1)", "Invalid floating point operation"},
    {"log(-1)", "Invalid floating point operation"},
    {"asin(2)", "Invalid floating point operation"},
    {"acos(-2)", "Invalid floating point operation"},
    {"acosh(0.5)", "Invalid floating point operation"},
    {"atanh(2)", "Invalid floating point operation"},
    {"(-2)**2", "Invalid floating point operation"},
    {"~1.0e19", "Invalid floating point operation"},
    {"9223372036854775808 | 0", "Invalid floating point operation"},
    {"1 << 1.0e20", "Invalid floating point operation"},
    {"1.0e20 % 3", "Invalid floating point operation"},
    {"exp(1000)", "Floating point overflow"},
    {"cosh(1000)", "Floating point overflow"},
    {"10**400", "Floating point overflow"},
    {"1.0e400", "Floating point overflow"},
    {"1.7e308 + 1.7e308", "Floating point overflow"},
    {"1.0e308 * 1.0e308", "Floating point overflow"},
    {"deg(1.7e308)", "Floating point overflow"},
    {"99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
     "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
     "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
     "99999999999999999999999999999",
     "Floating point overflow"},
};

TEST(Calculator, RaisesTheRightMessageForEachError) {
  // One calculator serves all rows, so each row also shows that the failure before it left nothing
  // behind that changes the next message.
  TCalculator calc;
  for (const auto& c : ErrorCases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ErrorOf(calc, c.Text), c.Message);
  }
}

// Whatever the formatter writes must be valid input again, including its exponent form without a
// decimal point, such as 1E19.
TEST(Calculator, ReadsBackEveryResultItWrites) {
  TCalculator calc;
  for (const double value :
       {1e19, 1e15, 123456789012345e10, 1.5e-7, 0.000001, -2.5e300, 1e-300, 42.0, 0.25}) {
    const std::string text = CalculatorGeneralText(value);
    // With start position 0, rfind can match only at index 0, so this is a prefix test.
    EXPECT_EQ(ErrorOf(calc, text).rfind("no error", 0), 0u) << text;
    // The reference is the text, not the original value: digits lost in formatting are not held
    // against the reader.
    EXPECT_EQ(Eval(calc, text), std::stod(text)) << text;
  }
}

TEST(Calculator, VariablesPersistAndAreCaseInsensitive) {
  TCalculator calc;
  EXPECT_EQ(Eval(calc, "x=5; x*2"), 10);
  EXPECT_EQ(Eval(calc, "X"), 5);
  // An assignment is itself an expression with a value, so it can stand inside parentheses.
  EXPECT_EQ(Eval(calc, "2*(y=3)"), 6);
  EXPECT_EQ(calc.GetVariable("y"), 3);
  // Assigning to x again replaces its value in place; it still comes first in the order checked
  // below.
  EXPECT_EQ(Eval(calc, "x=3+4"), 7);
  // Chained assignment runs from the right: b2 is stored before a1, which is why b2 precedes a1 in
  // the expected order.
  EXPECT_EQ(Eval(calc, "a1=b2=4; a1+b2"), 8);
  EXPECT_EQ(Eval(calc, "_tmp=1"), 1);
  // Fatal on mismatch, because the loop below reads indices 0 to 4.
  ASSERT_EQ(calc.VariableCount(), 5u);
  const char* order[] = {"x", "y", "b2", "a1", "_tmp"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(calc.GetVariableAt(i).Name, order[i]);
  EXPECT_EQ(calc.GetVariableAt(0).Value, 7);
  EXPECT_THROW(calc.GetVariableAt(5), std::out_of_range);
  calc.ClearVariables();
  EXPECT_EQ(calc.VariableCount(), 0u);
  EXPECT_EQ(ErrorOf(calc, "x"), "Unknown function or variable \"x\".");
}

TEST(Calculator, AssignmentsBeforeAFailureKeepTheirValues) {
  TCalculator calc;
  // Statements run from left to right and stop at the failing one, so n is never created and the
  // count stays 2.
  EXPECT_EQ(ErrorOf(calc, "k=1; m=2; 1/0; n=3"), "Floating point division by zero");
  EXPECT_EQ(calc.GetVariable("k"), 1);
  EXPECT_EQ(calc.GetVariable("m"), 2);
  EXPECT_EQ(calc.VariableCount(), 2u);
  // A failed assignment leaves the old value.
  EXPECT_EQ(ErrorOf(calc, "k=ln(0)"), "Floating point division by zero");
  // The right side is evaluated before anything is stored.
  EXPECT_EQ(calc.GetVariable("k"), 1);
}

TEST(Calculator, SetVariableRefusesReservedNamesAndUpdatesExactNames) {
  TCalculator calc;
  // Walks the whole vocabulary, so operators and command words are refused as well as constants
  // and functions.
  for (const auto& w : CalculatorVocabulary) {
    SCOPED_TRACE(std::string(w.Name));
    EXPECT_THROW(calc.SetVariable(std::string(w.Name), 1), ECalculate);
  }
  try {
    // The reserved check ignores case, yet the message repeats the caller's spelling. Through an
    // expression the name arrives in lower case, so "Pi=3" reports "pi".
    calc.SetVariable("COTAN", 1);
    FAIL();
  } catch (const ECalculate& e) {
    EXPECT_STREQ(e.what(), "Variable name conflict \"COTAN\".");
  }
  EXPECT_EQ(calc.VariableCount(), 0u);
  calc.SetVariable("v", 1);
  calc.SetVariable("v", 2);
  calc.SetVariable("V", 3);  // names compare exactly; the evaluator always hands over lower case
  ASSERT_EQ(calc.VariableCount(), 2u);
  EXPECT_EQ(calc.GetVariable("v"), 2);
  EXPECT_EQ(calc.GetVariable("V"), 3);
}

TEST(Calculator, NamesAreCutIntoTokensOf32Characters) {
  TCalculator calc;
  const std::string name32(32, 'q');
  EXPECT_EQ(Eval(calc, name32 + "=9"), 9);
  EXPECT_EQ(Eval(calc, name32), 9);
  // The 33rd character starts a second token, and two names in a row are a syntax error, just as
  // "1 2" is.
  EXPECT_EQ(ErrorOf(calc, name32 + "q=1"), "Syntax error.");
}

TEST(Calculator, TextEndsAtANulCharacter) {
  TCalculator calc;
  // The explicit length of 12 is needed: built from the literal alone, the string would end at the
  // NUL and the trailing text would never reach the calculator.
  EXPECT_EQ(Eval(calc, std::string("1+1\0 garbage", 12)), 2);
}

TEST(Calculator, RandomNumbersStayInTheirRange) {
  TCalculator calc;
  std::set<double> faces;
  // With six equally likely faces, the chance that 600 draws miss a given one is (5/6)^600, about
  // 10^-47, so the set comparison below does not fail by bad luck.
  for (int i = 0; i < 600; ++i) {
    // An argument of 1 gives a fraction from 0 up to but excluding 1, whereas rnd(6) gives whole
    // numbers.
    double r = Eval(calc, "rnd(1)");
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 1);
    double f = Eval(calc, "rnd(6)");
    EXPECT_EQ(f, std::floor(f));
    faces.insert(f);
    double two = Eval(calc, "rnd(2.5)");  // 2.5 rounds to 2 (ties to even)
    EXPECT_TRUE(two == 0 || two == 1) << two;
    // This range is far beyond any 64-bit integer, so the draw cannot go through one.
    double big = Eval(calc, "rnd(1.0e300)");
    EXPECT_GE(big, 0);
    EXPECT_LT(big, 1e300);
  }
  // Equality checks both directions: no face is missing and 6 itself never came up.
  EXPECT_EQ(faces, (std::set<double>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Eval(calc, "rnd(0.5)"), 0);  // 0.5 rounds to 0: an empty range
  EXPECT_EQ(Eval(calc, "rnd(-7)"), 0);
}

TEST(Calculator, DeepNestingFailsCleanly) {
  TCalculator calc;
  auto nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
  // The limit itself is still accepted and one level more is refused; the depth of 100000 then
  // shows that parsing stops at the limit instead of exhausting the stack.
  EXPECT_EQ(Eval(calc, nested(CalculatorMaxNesting)), 1);
  EXPECT_EQ(ErrorOf(calc, nested(CalculatorMaxNesting + 1)), "Expression too deeply nested.");
  EXPECT_EQ(ErrorOf(calc, nested(100000)), "Expression too deeply nested.");
  std::string assignments;
  for (int i = 0; i < 1000; ++i) assignments += "v=";
  // Chained assignments nest as parentheses do and run into the same limit. The chain of 1000 has
  // to stay longer than that limit allows.
  EXPECT_EQ(ErrorOf(calc, assignments + "1"), "Expression too deeply nested.");
  // Prefix operators do not recurse, so any number of them is fine.
  EXPECT_EQ(Eval(calc, std::string(100000, '-') + "3"), 3);
  // Pairs cancel out: an even number of minus signs leaves 3, and an odd number of complements
  // leaves ~0, which is -1.
  EXPECT_EQ(Eval(calc, std::string(100001, '~') + "0"), -1);
}

TEST(Calculator, LongNumbersAreReadExactly) {
  TCalculator calc;
  // 1 followed by 1000 zeros, scaled back by 10^-1000.
  EXPECT_EQ(Eval(calc, "1" + std::string(1000, '0') + ".0e-1000"), 1);
  EXPECT_EQ(Eval(calc, "0." + std::string(1000, '0') + "1e1001"), 1);
  // 2^53 + 1 lies midway between two doubles, and the tie goes to the even one, 2^53.
  EXPECT_EQ(Eval(calc, "9007199254740993"), 9007199254740992.0);
  // 300 hexadecimal digits are 1200 bits, and the binary number is 2^1100; doubles end below
  // 2^1024.
  EXPECT_EQ(ErrorOf(calc, "0x" + std::string(300, 'F')), "Floating point overflow");
  EXPECT_EQ(ErrorOf(calc, "0b1" + std::string(1100, '0')), "Floating point overflow");
}

TEST(EvaluateExpression, WithoutAResolverKnowsOnlyTheBuiltins) {
  double v = 0;
  EXPECT_TRUE(EvaluateExpression("cos(pi)", v));
  EXPECT_EQ(v, -1);
  EXPECT_TRUE(EvaluateExpression("rnd(1) < 1", v));
  EXPECT_EQ(v, 1);
  // The line is well formed, but with no resolver there is nowhere to store x.
  EXPECT_THROW(EvaluateExpression("x=1", v), ECalculate);
  EXPECT_THROW(EvaluateExpression("x", v), ECalculate);
}

TEST(EvaluateExpression, HandsLowerCaseNamesAndTheRightKindsToTheResolver) {
  std::vector<std::string> calls;
  TCalcResolver resolver = [&](TResolveKind kind, const std::string& name, double& value) {
    // Records the value as it is on entry, before the resolver changes it: 0 for a lookup, the
    // argument for a call, the new value for an assignment. The same reference carries the answer
    // back.
    calls.push_back(std::to_string(kind) + ":" + name + ":" + std::to_string(static_cast<int>(value)));
    if (kind == rkCallFunction && name == "twice") {
      value *= 2;
      return true;
    }
    if (kind == rkGetValue && name == "ten") {
      value = 10;
      return true;
    }
    // Accepts any assignment; returning false for an unexpected lookup or call makes the
    // evaluation raise an error.
    return kind == rkSetValue;
  };
  double v = 0;
  EXPECT_TRUE(EvaluateExpression("Out = TWICE(Ten)", v, resolver));
  EXPECT_EQ(v, 20);
  // The order follows evaluation: ten is looked up (kind 0), twice is called with 10 (kind 2), and
  // the result 20 is assigned to out (kind 1).
  EXPECT_EQ(calls, (std::vector<std::string>{"0:ten:0", "2:twice:10", "1:out:20"}));
}

TEST(EvaluateExpression, ResolverValuesMustBeFinite) {
  TCalcResolver resolver = [](TResolveKind, const std::string& name, double& value) {
    // The name selects the bad value: "nan" gives not-a-number and any other name infinity. Each
    // must be reported with the same message as the matching arithmetic error.
    value = name == "nan" ? std::nan("") : HUGE_VAL;
    return true;
  };
  double v = 0;
  try {
    EvaluateExpression("nan", v, resolver);
    FAIL();
  } catch (const ECalculate& e) {
    EXPECT_STREQ(e.what(), "Invalid floating point operation");
  }
  try {
    EvaluateExpression("inf", v, resolver);
    FAIL();
  } catch (const ECalculate& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
}

TEST(EvaluateExpression, IsReentrant) {
  // A resolver may run another evaluation in the middle of one: no state is shared.
  TCalculator inner;
  inner.SetVariable("w", 4);
  TCalcResolver resolver = [&](TResolveKind kind, const std::string& name, double& value) {
    if (kind != rkGetValue || name != "nested") return false;
    inner.SetExpression("w * (1 + 1)");
    value = inner.Result();
    return true;
  };
  double v = 0;
  // The resolver runs while "1 + (" is still pending in the outer evaluation. The inner one gives
  // 4 * 2 = 8, and the outer must then still reach 1 + 80 - 1.
  EXPECT_TRUE(EvaluateExpression("1 + (nested * 10) - 1", v, resolver));
  EXPECT_EQ(v, 80);
}

TEST(CalculatorVocabulary, Has58WordsInFourCategories) {
  ASSERT_EQ(CalculatorVocabulary.size(), 58u);
  int perCategory[4] = {};
  for (const auto& w : CalculatorVocabulary) {
    // Fatal, because Category indexes the four-element array on the next line.
    ASSERT_LT(w.Category, 4);
    ++perCategory[w.Category];
    EXPECT_LE(w.Name.size(), 255u);
    EXPECT_LE(w.Description.size(), 255u);
    EXPECT_LE(w.Hint.size(), 255u);
  }
  // 3 + 22 + 21 + 12 = 58. With the words grouped by category, the groups begin at indices 0, 3,
  // 25 and 46, which the name checks below probe along with the last word of two groups.
  EXPECT_EQ(perCategory[0], 3);
  EXPECT_EQ(perCategory[1], 22);
  EXPECT_EQ(perCategory[2], 21);
  EXPECT_EQ(perCategory[3], 12);
  EXPECT_EQ(CalculatorVocabulary[2].Name, "stupe\xC5\x88");
  EXPECT_EQ(CalculatorVocabulary[0].Name, "hex");
  EXPECT_EQ(CalculatorVocabulary[3].Name, "()");
  EXPECT_EQ(CalculatorVocabulary[25].Name, "sin");
  EXPECT_EQ(CalculatorVocabulary[45].Name, "clear");
  EXPECT_EQ(CalculatorVocabulary[46].Name, "pi");
  EXPECT_EQ(CalculatorVocabulary[57].Name, "em");
  EXPECT_TRUE(IsCalculatorWord("LY"));
  EXPECT_TRUE(IsCalculatorWord("STUPE\xC5\x87"));  // capital N with caron
  EXPECT_TRUE(IsCalculatorWord("Stupe\xC5\x88"));
  // The last byte differs by one from the real letter, so this is another character. Case folding
  // must join only the two forms of the same letter.
  EXPECT_FALSE(IsCalculatorWord("stupe\xC5\x86"));
  EXPECT_TRUE(IsCalculatorWord("<<"));
  // The whole word has to match; "ly" as a prefix is not enough.
  EXPECT_FALSE(IsCalculatorWord("lyx"));
  EXPECT_FALSE(IsCalculatorWord(""));
}

}  // namespace
