/*
 * Holds the table of reserved calculator names with their descriptions and hints, and answers
 * whether a given name is one of them. The lookup folds a copy of the name to lower case and
 * compares it with the Name of one row after another; Category, Description and Hint play no part
 * in the result. The table is constant and the lookup keeps no state between calls.
 */
#include "tools/engine/CalculatorVocabulary.h"

#include <algorithm>
#include <string>

// The length is fixed by CalculatorVocabularySize, so adding or removing a row means changing that
// constant too. A surplus row does not compile, but a missing one does: the leftover element gets
// an empty Name, which would make an empty string count as reserved. Names must be stored in lower
// case because the lookup folds just its argument; a row named "Sin" could never match.
const std::array<TCalculatorWord, CalculatorVocabularySize> CalculatorVocabulary = {{
    // Number formats
    {0, "hex", "Hexadecimal number", "Examples: $1F, 0x1F, 1Fh"},
    {0, "bin", "Binary number", "Example: 0b101"},
    {0, "stupe\xC5\x88", "Angle in degrees, minutes and seconds", "Example: 90`15`2"},
    // Operators
    {1, "()", "Parentheses", "Group a part of an expression: (1+2)*3"},
    {1, "**", "Power", "Example: 2**10"},
    {1, "~", "Bitwise complement", "Inverts every bit of a 64-bit integer"},
    {1, "!", "Logical not", "1 for zero, 0 otherwise"},
    {1, "*", "Multiplication", "Example: 6*7"},
    {1, "/", "Division", "Example: 1/3"},
    {1, "%", "Modulo", "Remainder of a 64-bit integer division: 7 % 3"},
    {1, "%%", "Percent", "Part of a value: 200 %% 50 gives 100"},
    {1, "+", "Addition", "Example: 1+2"},
    {1, "-", "Subtraction", "Example: 5-3"},
    {1, "<", "Less than", "1 when the relation holds, else 0"},
    {1, "<=", "Less than or equal to", "1 when the relation holds, else 0"},
    {1, "==", "Equal to", "1 when the relation holds, else 0"},
    {1, "<>", "Not equal to", "1 when the relation holds, else 0"},
    {1, "!=", "Not equal to", "1 when the relation holds, else 0"},
    {1, ">=", "Greater than or equal to", "1 when the relation holds, else 0"},
    {1, ">", "Greater than", "1 when the relation holds, else 0"},
    {1, "|", "Bitwise or", "Example: 6 | 8"},
    {1, "&", "Bitwise and", "Example: 6 & 3"},
    {1, "^", "Bitwise exclusive or", "Example: 6 ^ 3"},
    {1, ">>", "Logical shift right", "Example: 256 >> 4"},
    {1, "<<", "Shift left", "Example: 1 << 4"},
    // Functions and commands
    {2, "sin", "Sine", "Argument in radians: sin(pi/2)"},
    {2, "asin", "Inverse sine", "Result in radians"},
    {2, "sinh", "Hyperbolic sine", "Example: sinh(1)"},
    {2, "asinh", "Inverse hyperbolic sine", "Example: asinh(1)"},
    {2, "cos", "Cosine", "Argument in radians: cos(pi)"},
    {2, "acos", "Inverse cosine", "Result in radians"},
    {2, "cosh", "Hyperbolic cosine", "Example: cosh(1)"},
    {2, "acosh", "Inverse hyperbolic cosine", "Example: acosh(2)"},
    {2, "tan", "Tangent", "Argument in radians: tan(pi/4)"},
    {2, "atan", "Inverse tangent", "Result in radians"},
    {2, "tanh", "Hyperbolic tangent", "Example: tanh(1)"},
    {2, "atanh", "Inverse hyperbolic tangent", "Example: atanh(0.5)"},
    {2, "cotan", "Cotangent", "Argument in radians: cotan(pi/4)"},
    {2, "ln", "Natural logarithm", "Example: ln(e)"},
    {2, "exp", "Exponential function", "e raised to the argument: exp(1)"},
    {2, "log", "Decimal logarithm", "Example: log(1000)"},
    {2, "deg", "Radians to degrees", "Example: deg(pi)"},
    {2, "rad", "Degrees to radians", "Example: rad(180)"},
    {2, "rnd", "Random number", "rnd(1): a real in [0, 1); rnd(n): an integer in [0, n)"},
    {2, "list", "List the variables", "Type: list"},
    {2, "clear", "Remove all variables", "Type: clear"},
    // Constants
    {3, "pi", "Pi", "3.141592653589793"},
    {3, "e", "Euler's number", "2.71828182845904"},
    {3, "c", "Speed of light in vacuum [m/s]", "299792458"},
    {3, "h", "Planck constant [J s]", "6.6260755e-34"},
    {3, "g", "Standard gravity on Earth [m/s2]", "9.80665"},
    {3, "au", "Astronomical unit [m]", "149597870691"},
    {3, "ly", "Light year [m]", "9460730472580800"},
    {3, "pc", "Parsec [m]", "3.08568e16"},
    {3, "a", "Avogadro constant [1/mol]", "6.0221367e23"},
    {3, "b", "Boltzmann constant [J/K]", "1.380658e-23"},
    {3, "ec", "Elementary charge [C]", "1.60217733e-19"},
    {3, "em", "Electron mass [kg]", "9.1093897e-31"},
}};

// Whole names are compared, so "PI" is reserved while "pi2" is not, and surrounding blanks are not
// trimmed. Operators pass through the folding unchanged and are found like words.
bool IsCalculatorWord(std::string_view Name) {
  // Case folding for ASCII letters and for the one other letter the names contain:
  // "\xC5\x87" (capital N with caron) is the capital of the "\xC5\x88" in the degree word.
  std::string lowered(Name);
  // Runs by index because the second case has to look at the byte before the current one.
  for (size_t i = 0; i < lowered.size(); ++i) {
    char& c = lowered[i];
    // Bytes of multi-byte characters fall outside this range whether char is signed or not, so a
    // lead byte 0xC5 is still intact when the next byte looks back at it. A 0x87 after a different
    // lead byte belongs to another character and stays as it is.
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    else if (c == '\x87' && i > 0 && lowered[i - 1] == '\xC5')
      c = '\x88';
  }
  // The table's names are all in lower case.
  return std::any_of(CalculatorVocabulary.begin(), CalculatorVocabulary.end(),
                     [&](const TCalculatorWord& w) { return w.Name == lowered; });
}
