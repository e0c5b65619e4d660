#include "tools/engine/TCalculator.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "tools/engine/CalculatorVocabulary.h"

namespace {

const char* const MsgSyntax = "Syntax error.";
const char* const MsgUnknown = "Unknown function or variable";
const char* const MsgConflict = "Variable name conflict";
const char* const MsgIntDivByZero = "Division by zero";
const char* const MsgDivByZero = "Floating point division by zero";
const char* const MsgInvalid = "Invalid floating point operation";
const char* const MsgOverflow = "Floating point overflow";
const char* const MsgTooDeep = "Expression too deeply nested.";

constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 2 * Pi;
// Bounds of the doubles whose truncation fits a signed 64-bit integer: [-2^63, 2^63).
constexpr double Int64Low = -9223372036854775808.0;
constexpr double Int64High = 9223372036854775808.0;

[[noreturn]] void Fail(const char* Message) {
  throw ECalculate(Message);
}

// Adds the quoted name and the full stop, which is why the two messages used with it carry no stop
// of their own.
[[noreturn]] void FailName(const char* Message, const std::string& Name) {
  throw ECalculate(std::string(Message) + " \"" + Name + "\".");
}

// Every value the evaluator holds is finite; an operation on finite operands that
// yields NaN was invalid, one that yields infinity overflowed.
double Checked(double X) {
  if (std::isnan(X)) Fail(MsgInvalid);
  if (std::isinf(X)) Fail(MsgOverflow);
  return X;
}

int64_t TruncToInt64(double X) {
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // too. The upper test is strict because 2^63 itself does not fit.
  if (!(X >= Int64Low && X < Int64High)) Fail(MsgInvalid);
  return static_cast<int64_t>(X);
}

double Divide(double A, double B) {
  // Tested before dividing, because Checked would report the infinite quotient as an overflow. 5 /
  // 0 is a division by zero, 0 / 0 an invalid operation.
  if (B == 0) Fail(A == 0 ? MsgInvalid : MsgDivByZero);
  return Checked(A / B);
}

bool IsDigit(int C) {
  return C >= '0' && C <= '9';
}
bool IsLetter(int C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}
bool IsHexDigit(int C) {
  return IsDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F');
}
// Setting bit 0x20 folds A-F onto a-f, so 'F' gives 15. The character must already be known to be
// a hexadecimal digit.
int DigitValue(int C) {
  return IsDigit(C) ? C - '0' : (C | 0x20) - 'a' + 10;
}
char Lower(char C) {
  return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

// Decimal digits "Int.Frac" times ten to Exp, correctly rounded. A result beyond the
// double range overflows; one below it underflows to 0.
double DecimalValue(std::string_view Int, std::string_view Frac, int64_t Exp) {
  // Empty parts are filled with 0 so that from_chars gets a complete number: "12" with no fraction
  // and exponent 3 becomes "12.0e3".
  std::string text;
  text.reserve(Int.size() + Frac.size() + 24);
  text.append(Int.empty() ? "0" : Int);
  text.push_back('.');
  text.append(Frac.empty() ? "0" : Frac);
  text.push_back('e');
  text.append(std::to_string(Exp));
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (ec == std::errc()) return Checked(value);
  if (ec != std::errc::result_out_of_range) Fail(MsgSyntax);  // cannot happen: we built the text
  // Out of range: tell overflow from underflow by the decimal magnitude.
  int64_t magnitude = 0;
  // The magnitude is the power of ten of the first nonzero digit. "12" with exponent 400 gives 2 -
  // 1 + 400 = 401 and overflows; a fraction "001" with exponent -400 gives -2 - 1 - 400 = -403 and
  // becomes 0.
  if (auto i = Int.find_first_not_of('0'); i != std::string_view::npos) {
    magnitude = static_cast<int64_t>(Int.size() - i) - 1 + Exp;
  } else if (auto f = Frac.find_first_not_of('0'); f != std::string_view::npos) {
    magnitude = -static_cast<int64_t>(f) - 1 + Exp;
  } else {
    return 0;
  }
  if (magnitude > 0) Fail(MsgOverflow);
  return 0;
}

// Prefix stores these values as char, so they must stay within its range.
enum class TToken {
  End,
  Error,
  Assign,
  LeftParen,
  RightParen,
  Number,
  Name,
  Separator,
  Power,
  Complement,
  Not,
  Multiply,
  Divide,
  Modulo,
  Percent,
  Plus,
  Minus,
  Less,
  LessOrEqual,
  Equal,
  NotEqual,
  GreaterOrEqual,
  Greater,
  Or,
  Xor,
  And,
  ShiftLeft,
  ShiftRight,
};

// A run past this length splits into two adjacent names, which no grammar rule joins, so the
// expression fails.
constexpr size_t MaxNameLength = 32;

// The token of a character that stands alone whatever follows it; Error for any other.
TToken SingleCharToken(int C) {
  switch (C) {
    case '(':
      return TToken::LeftParen;
    case ')':
      return TToken::RightParen;
    case ';':
      return TToken::Separator;
    case '~':
      return TToken::Complement;
    case '+':
      return TToken::Plus;
    case '-':
      return TToken::Minus;
    case '/':
      return TToken::Divide;
    case '|':
      return TToken::Or;
    case '^':
      return TToken::Xor;
    case '&':
      return TToken::And;
    default:
      return TToken::Error;
  }
}

// One evaluation: scanner state and the resolver in use. Computes while it parses.
class TCalcEvaluator {
 public:
  // Keeps a view of the text and a reference to the resolver, so both must outlive the evaluator.
  TCalcEvaluator(std::string_view Text, const TCalcResolver& Resolver) : FText(Text), FResolver(Resolver) {}

  // Next must come first, since the parser methods expect a loaded token. The last part between
  // semicolons supplies the result: "a = 2; a * 3" gives 6. An empty part, as after a final
  // semicolon, is a syntax error raised in Primary.
  double Run() {
    Next();
    double value = Bitwise();
    while (FToken == TToken::Separator) {
      Next();
      value = Bitwise();
    }
    if (FToken != TToken::End) Fail(MsgSyntax);
    return value;
  }

 private:
  std::string_view FText;
  const TCalcResolver& FResolver;
  size_t FPos = 0;
  // The token not yet consumed. FNumber and FName describe it only while it is a Number or a Name,
  // and scanning another of that kind overwrites them.
  TToken FToken = TToken::End;
  double FNumber = 0;
  std::string FName;
  int FDepth = 0;

  // The character Offset places ahead, or 0 at the end of the text (a NUL in the text
  // ends it as well).
  int Peek(size_t Offset = 0) const {
    size_t i = FPos + Offset;
    return i < FText.size() ? static_cast<unsigned char>(FText[i]) : 0;
  }

  void Take(TToken Token, size_t Length) {
    FToken = Token;
    FPos += Length;
  }

  // A one-character operator, or the two-character one when the next character is Second.
  void TakeEither(TToken One, int Second, TToken Two) {
    if (Peek(1) == Second)
      Take(Two, 2);
    else
      Take(One, 1);
  }

  void Next() {
    while (Peek() >= 1 && Peek() <= 32) ++FPos;
    const int c = Peek();
    if (c == 0) {
      FToken = TToken::End;
      return;
    }
    if (ScanOperator(c)) return;
    if (c == '$' || IsDigit(c)) {
      ScanNumber();
    } else if (IsLetter(c) || c == '_') {
      ScanName(c);
    } else {
      // No parser rule accepts this token, so it surfaces as a syntax error.
      FToken = TToken::Error;  // left unconsumed
    }
  }

  // An operator or punctuation token starting with C; false when C starts none.
  bool ScanOperator(int c) {
    switch (c) {
      case '=':
        TakeEither(TToken::Assign, '=', TToken::Equal);
        return true;
      case '*':
        TakeEither(TToken::Multiply, '*', TToken::Power);
        return true;
      case '%':
        TakeEither(TToken::Modulo, '%', TToken::Percent);
        return true;
      case '!':
        TakeEither(TToken::Not, '=', TToken::NotEqual);
        return true;
      case '<':
        ScanLess();
        return true;
      case '>':
        ScanGreater();
        return true;
      default:
        break;
    }
    const TToken single = SingleCharToken(c);
    if (single == TToken::Error) return false;
    Take(single, 1);
    return true;
  }

  // Two-character operators are tried before the bare "<", which would otherwise split "<=" in
  // two. "<>" yields the same token as "!=".
  void ScanLess() {
    if (Peek(1) == '=')
      Take(TToken::LessOrEqual, 2);
    else if (Peek(1) == '>')
      Take(TToken::NotEqual, 2);
    else if (Peek(1) == '<')
      Take(TToken::ShiftLeft, 2);
    else
      Take(TToken::Less, 1);
  }

  void ScanGreater() {
    if (Peek(1) == '=')
      Take(TToken::GreaterOrEqual, 2);
    else if (Peek(1) == '>')
      Take(TToken::ShiftRight, 2);
    else
      Take(TToken::Greater, 1);
  }

  // A name of letters, digits and "_" folded to lower case; a longer run of letters
  // continues as a new name token.
  void ScanName(int First) {
    // Folding here lets resolvers compare names exactly: "Sin" and "SIN" both reach them as "sin".
    FName.assign(1, Lower(static_cast<char>(First)));
    ++FPos;
    while (FName.size() < MaxNameLength && (IsLetter(Peek()) || IsDigit(Peek())))
      FName.push_back(Lower(static_cast<char>(FText[FPos++])));
    FToken = TToken::Name;
  }

  void Number(double Value) {
    FNumber = Value;
    FToken = TToken::Number;
  }

  double Accumulate(std::string_view Digits, int Base) {
    double value = 0;
    // Each step multiplies by the base and adds a digit: hexadecimal 1F is 1 * 16 + 15 = 31.
    // Values above 2^53 may be rounded, a run long enough to reach infinity overflows, and an
    // empty run gives 0.
    for (char d : Digits) value = Checked(value * Base + DigitValue(static_cast<unsigned char>(d)));
    return value;
  }

  std::string_view RunOf(bool (*Accept)(int)) {
    size_t start = FPos;
    while (Accept(Peek())) ++FPos;
    return FText.substr(start, FPos - start);
  }

  // After "$" or "0x": a run of hexadecimal digits. The letters g and h are taken
  // into the run too and make it an error, so "$1Fh" is not read as $1F then h.
  void ScanPrefixedHex() {
    std::string_view run =
        RunOf([](int c) { return IsHexDigit(c) || (c | 0x20) == 'g' || (c | 0x20) == 'h'; });
    if (run.find_first_of("gGhH") != std::string_view::npos) {
      FToken = TToken::Error;
      return;
    }
    Number(Accumulate(run, 16));
  }

  void ScanNumber() {
    if (Peek() == '$') {
      ++FPos;
      ScanPrefixedHex();
      return;
    }
    if (Peek() == '0' && (Peek(1) | 0x20) == 'x') {
      FPos += 2;
      ScanPrefixedHex();
      return;
    }
    if (Peek() == '0' && (Peek(1) | 0x20) == 'b') {
      FPos += 2;
      Number(Accumulate(RunOf([](int c) { return c == '0' || c == '1'; }), 2));
      return;
    }
    // Hexadecimal letters are taken into the run, so "1e3h" is 483; without its h the same
    // run is a decimal exponent, which is how results are written ("1E19", "1E-7").
    std::string_view run = RunOf(IsHexDigit);
    if ((Peek() | 0x20) == 'h') {
      ++FPos;
      Number(Accumulate(run, 16));
      return;
    }
    if (run.find_first_not_of("0123456789") != std::string_view::npos) {
      ScanBareExponent(run);
      return;
    }
    if (Peek() == '`') {
      ScanDegrees(run);
    } else if (Peek() == '.') {
      ++FPos;
      std::string_view frac = RunOf(IsDigit);
      int64_t exponent = 0;
      if ((Peek() | 0x20) == 'e') {
        ++FPos;
        if (!ScanExponent({}, exponent)) return;
      }
      Number(DecimalValue(run, frac, exponent));
    } else {
      Number(DecimalValue(run, {}, 0));
    }
  }

  // A sign and digits after an "E", or Digits already read with the E: the exponent, or
  // false (an Error token) when it has no digit.
  bool ScanExponent(std::string_view Digits, int64_t& Exponent) {
    bool negative = false;
    if (Digits.empty()) {
      negative = Peek() == '-';
      if (Peek() == '-' || Peek() == '+') ++FPos;
      Digits = RunOf(IsDigit);
    }
    if (Digits.empty()) {
      FToken = TToken::Error;
      return false;
    }
    // Saturate: anything this large over- or underflows anyway.
    Exponent = 0;
    for (char d : Digits) Exponent = std::min<int64_t>(Exponent * 10 + (d - '0'), 1000000000);
    if (negative) Exponent = -Exponent;
    return true;
  }

  // A run of digits, one E and maybe more digits ("1E19", or "1E" before "-7"); any other
  // run of hexadecimal letters without its h is an Error token.
  void ScanBareExponent(std::string_view Run) {
    const size_t e = Run.find_first_of("eE");
    const std::string_view mantissa = Run.substr(0, e);
    const std::string_view rest = e == std::string_view::npos ? std::string_view{} : Run.substr(e + 1);
    int64_t exponent = 0;
    if (e == std::string_view::npos || mantissa.empty() ||
        mantissa.find_first_not_of("0123456789") != std::string_view::npos ||
        rest.find_first_not_of("0123456789") != std::string_view::npos) {
      FToken = TToken::Error;
      return;
    }
    if (ScanExponent(rest, exponent)) Number(DecimalValue(mantissa, {}, exponent));
  }

  // Degrees`minutes`seconds, in radians reduced into (-2 pi, 2 pi).
  void ScanDegrees(std::string_view Degrees) {
    ++FPos;  // the first grave accent
    // The parts add up as fractions of a half turn: 90`30` is 90.5 degrees, about 1.5795 radians.
    // Missing minutes or seconds digits count as 0.
    double value = Checked(DecimalValue(Degrees, {}, 0) * Pi) / 180;
    double minutes = DecimalValue(RunOf(IsDigit), {}, 0);
    value = Checked(value + Checked(minutes * Pi) / 180 / 60);
    if (Peek() == '`') {
      ++FPos;
      double seconds = DecimalValue(RunOf(IsDigit), {}, 0);
      value = Checked(value + Checked(seconds * Pi) / 180 / 3600);
    }
    // Drops whole turns and keeps the sign: 450` is 2.5 pi, trunc finds one turn, and pi / 2
    // remains.
    Number(value - TwoPi * std::trunc(value / TwoPi));
  }

  bool Resolve(TResolveKind Kind, const std::string& Name, double& Value) {
    // False leaves the error text to the caller. Checking what comes back keeps a resolver from
    // bringing infinity or NaN into the evaluation.
    if (!FResolver(Kind, Name, Value)) return false;
    Checked(Value);
    return true;
  }

  void Expect(TToken Token) {
    if (FToken != Token) Fail(MsgSyntax);
    Next();
  }

  // Or, Xor, And and the shifts, all on 64-bit integers, all of one precedence.
  double Bitwise() {
    struct TDepthGuard {
      int& Depth;
      explicit TDepthGuard(int& D) : Depth(D) {
        // Run's own call already counts as depth 1, hence the + 1. Parentheses, arguments and
        // assigned values all recurse through Bitwise, so this one guard bounds the parser's use
        // of the stack.
        if (++Depth > CalculatorMaxNesting + 1) Fail(MsgTooDeep);
      }
      ~TDepthGuard() { --Depth; }
    } guard(FDepth);
    // Operators group from the left with no ranking among them: 1 | 2 & 2 is (1 | 2) & 2, which is
    // 2.
    double left = Comparison();
    for (;;) {
      TToken op = FToken;
      if (op != TToken::Or && op != TToken::Xor && op != TToken::And && op != TToken::ShiftLeft &&
          op != TToken::ShiftRight)
        return left;
      Next();
      double right = Comparison();
      // Fractions are dropped, so 2.9 counts as 2, and a value outside the 64-bit range is an
      // invalid operation. Unsigned operands make the right shift logical: -1 >> 60 gives 15.
      uint64_t a = static_cast<uint64_t>(TruncToInt64(left));
      uint64_t b = static_cast<uint64_t>(TruncToInt64(right));
      // 1 << 256 has count 0 and stays 1; a count of -1 becomes 255 and clears the value.
      uint64_t count = b & 0xFF;  // only the low byte of a shift count counts
      uint64_t r = 0;
      switch (op) {
        case TToken::Or:
          r = a | b;
          break;
        case TToken::Xor:
          r = a ^ b;
          break;
        case TToken::And:
          r = a & b;
          break;
        case TToken::ShiftLeft:
          // C++ leaves shifts of a 64-bit value by 64 or more undefined, so those counts are given
          // 0 explicitly.
          r = count >= 64 ? 0 : a << count;
          break;
        default:
          r = count >= 64 ? 0 : a >> count;
          break;  // logical: zeros enter at the top
      }
      // Going back through the signed type makes 1 << 63 come out as -2^63. Results needing more
      // than 53 significant bits are rounded by the double.
      left = static_cast<double>(static_cast<int64_t>(r));
    }
  }

  // Each result is 1 or 0 and feeds the next comparison: 3 > 2 > 1 becomes 1 > 1, which is 0.
  // Binding tighter than the bitwise operators, 1 < 2 & 3 < 4 needs no parentheses.
  double Comparison() {
    double left = Additive();
    for (;;) {
      TToken op = FToken;
      bool holds = false;
      switch (op) {
        case TToken::Less:
        case TToken::LessOrEqual:
        case TToken::Equal:
        case TToken::NotEqual:
        case TToken::GreaterOrEqual:
        case TToken::Greater:
          break;
        default:
          return left;
      }
      Next();
      double right = Additive();
      switch (op) {
        case TToken::Less:
          holds = left < right;
          break;
        case TToken::LessOrEqual:
          holds = left <= right;
          break;
        case TToken::Equal:
          holds = left == right;
          break;
        case TToken::NotEqual:
          holds = left != right;
          break;
        case TToken::GreaterOrEqual:
          holds = left >= right;
          break;
        default:
          holds = left > right;
          break;
      }
      left = holds ? 1 : 0;
    }
  }

  // Folds each operand into left as soon as it is read, so 10 - 4 - 3 is 3.
  double Additive() {
    double left = Multiplicative();
    for (;;) {
      TToken op = FToken;
      if (op != TToken::Plus && op != TToken::Minus) return left;
      Next();
      double right = Multiplicative();
      left = Checked(op == TToken::Plus ? left + right : left - right);
    }
  }

  double Multiplicative() {
    double left = Prefix();
    for (;;) {
      TToken op = FToken;
      if (op != TToken::Multiply && op != TToken::Divide && op != TToken::Modulo && op != TToken::Percent)
        return left;
      Next();
      double right = Prefix();
      switch (op) {
        case TToken::Multiply:
          left = Checked(left * right);
          break;
        case TToken::Divide:
          left = Divide(left, right);
          break;
        case TToken::Modulo: {
          // Both sides are truncated first, and the remainder takes the sign of the left one: 7.9
          // % 3 is 1 and -7 % 3 is -1. A divisor of 0.5 truncates to 0 and fails.
          int64_t a = TruncToInt64(left), b = TruncToInt64(right);
          if (b == 0) Fail(MsgIntDivByZero);
          // The one quotient that does not fit: INT64_MIN / -1; its remainder is 0.
          left = b == -1 ? 0 : static_cast<double>(a % b);
          break;
        }
        // Takes right percent of left: 200 %% 10 is 20.
        default:
          // Wider intermediate, so 1e300 %% 1e10 does not overflow on the way.
          left = Checked(static_cast<double>(static_cast<long double>(left) * right / 100));
          break;
      }
    }
  }

  // Prefixes nest and apply to everything at their level that follows; they are
  // gathered in a loop so a long run of them cannot exhaust the stack.
  double Prefix() {
    std::string ops;
    while (FToken == TToken::Complement || FToken == TToken::Not || FToken == TToken::Plus ||
           FToken == TToken::Minus) {
      ops.push_back(static_cast<char>(FToken));
      Next();
    }
    // The power is complete before a prefix applies, so -2 ** 2 is -4.
    double value = Power();
    // Goes backwards so that the operator nearest the operand acts first: -~2 computes ~2 = -3,
    // then 3.
    for (auto it = ops.rbegin(); it != ops.rend(); ++it) {
      switch (static_cast<TToken>(*it)) {
        case TToken::Complement:
          value = static_cast<double>(~TruncToInt64(value));
          break;
        case TToken::Not:
          value = value == 0 ? 1 : 0;
          break;
        case TToken::Minus:
          value = -value;
          break;
        default:
          break;
      }
    }
    return value;
  }

  // One power at most: the exponent is a primary, so it carries no sign of its own.
  double Power() {
    double base = Primary();
    if (FToken != TToken::Power) return base;
    Next();
    // Primary takes no prefix, so 2 ** -1 is a syntax error while 2 ** (-1) is 0.5. A second **
    // stays unread, which makes 2 ** 3 ** 2 fail.
    double exponent = Primary();
    // A zero base is settled before pow, whose infinity for a negative exponent would be reported
    // as an overflow.
    if (base == 0) {
      if (exponent == 0) return 1;
      if (exponent > 0) return 0;
      Fail(MsgDivByZero);
    }
    // Applies even to whole exponents: (-2) ** 2 is an invalid operation.
    if (base < 0) Fail(MsgInvalid);
    return Checked(std::pow(base, exponent));
  }

  double Primary() {
    switch (FToken) {
      case TToken::LeftParen: {
        Next();
        double value = Bitwise();
        Expect(TToken::RightParen);
        return value;
      }
      case TToken::Number: {
        double value = FNumber;
        Next();
        return value;
      }
      case TToken::Name: {
        // Copied before Next, because scanning a name inside the argument or assigned expression
        // overwrites FName.
        std::string name = FName;
        Next();
        double value = 0;
        if (FToken == TToken::LeftParen) {
          Next();
          // value carries the argument into the resolver and the function's result out of it.
          value = Bitwise();
          Expect(TToken::RightParen);
          if (!Resolve(rkCallFunction, name, value)) FailName(MsgUnknown, name);
        } else if (FToken == TToken::Assign) {
          Next();
          // The right side is a full expression, so a = b = 3 sets b and then a, and 2 * a = 3 + 4
          // stores 7 and yields 14.
          value = Bitwise();
          // The resolver gets a copy, so the assignment yields the computed value whatever the
          // resolver does to its argument.
          double assigned = value;
          if (!Resolve(rkSetValue, name, assigned)) FailName(MsgUnknown, name);
        } else if (!Resolve(rkGetValue, name, value)) {
          FailName(MsgUnknown, name);
        }
        return value;
      }
      default:
        Fail(MsgSyntax);
    }
  }
};

struct TConstant {
  std::string_view Name;
  double Value;
};

// Names must be in lower case, since that is how ScanName delivers them.
constexpr TConstant Constants[] = {
    {"pi", 3.141592653589793}, {"e", 2.71828182845904}, {"c", 299792458},
    {"h", 6.6260755e-34},      {"g", 9.80665},          {"au", 149597870691},
    {"pc", 3.08568e16},        {"a", 6.0221367e23},     {"b", 1.380658e-23},
    {"ly", 9460730472580800},  {"ec", 1.60217733e-19},  {"em", 9.1093897e-31},
};

double Logarithm(double X, double (*Log)(double)) {
  // Caught before the call, because the logarithm of 0 is minus infinity and would be reported as
  // an overflow.
  if (X == 0) Fail(MsgDivByZero);
  if (X < 0) Fail(MsgInvalid);
  return Log(X);
}

// rnd(x): n = x rounded half to even; n = 1 gives a real in [0, 1), n > 1 an integer
// in [0, n), and an empty range (n < 1) gives 0.
double RandomValue(double X, TCalcRandom& Source) {
  // Halves go to the even neighbour, so rnd(2.5) picks from 0 and 1, and rnd(0.5) has an empty
  // range.
  double n = std::nearbyint(X);
  // A 64-bit draw shifted right by 11 leaves 53 bits, as many as a double holds exactly, so the
  // scaled value stays below 1.
  auto unit = [&] { return static_cast<double>(Source() >> 11) * 0x1.0p-53; };
  if (n < 1) return 0;
  if (n == 1) return unit();
  if (n <= 0x1.0p53) {
    std::uniform_int_distribution<uint64_t> pick(0, static_cast<uint64_t>(n) - 1);
    return static_cast<double>(pick(Source));
  }
  double r = std::floor(unit() * n);
  // For such large n the product can round up to n itself; the next double below keeps the range
  // half-open.
  return r < n ? r : std::nextafter(n, 0.0);
}

// Gives nothing for an unknown name. Results are not checked here: asin(2) returns NaN, which
// BuiltinResolver turns into an invalid operation.
std::optional<double> CallFunction(const std::string& Name, double X, TCalcRandom& RandomSource) {
  if (Name == "sin") return std::sin(X);
  if (Name == "asin") return std::asin(X);
  if (Name == "sinh") return std::sinh(X);
  if (Name == "asinh") return std::asinh(X);
  if (Name == "cos") return std::cos(X);
  if (Name == "acos") return std::acos(X);
  if (Name == "cosh") return std::cosh(X);
  if (Name == "acosh") return std::acosh(X);
  if (Name == "tan") return std::tan(X);
  if (Name == "atan") return std::atan(X);
  if (Name == "tanh") return std::tanh(X);
  if (Name == "atanh") {
    // atanh is infinite at 1 and -1, which would otherwise be reported as an overflow.
    if (std::fabs(X) == 1) Fail(MsgDivByZero);
    return std::atanh(X);
  }
  if (Name == "cotan") return Divide(1, std::tan(X));
  if (Name == "ln") return Logarithm(X, [](double v) { return std::log(v); });
  if (Name == "exp") return std::exp(X);
  if (Name == "log") return Logarithm(X, [](double v) { return std::log10(v); });
  if (Name == "deg") return X * 57.29577951308232;
  if (Name == "rad") return X * 0.017453292519943295;
  if (Name == "rnd") return RandomValue(X, RandomSource);
  return std::nullopt;
}

TCalcRandom ClockSeededRandom() {
  auto ticks = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  // seed_seq keeps 32 bits of each value, so the tick count goes in as two halves.
  std::seed_seq seed{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
  return TCalcRandom(seed);
}

}  // namespace

// An empty Resolver selects the built-ins alone, under which an assignment fails as an unknown
// name. Value is written only after the whole text has been evaluated, so it keeps its old content
// when an error is thrown.
bool EvaluateExpression(std::string_view Text, double& Value, const TCalcResolver& Resolver) {
  if (Resolver) {
    Value = TCalcEvaluator(Text, Resolver).Run();
    return true;
  }
  std::optional<TCalcRandom> random;  // seeded only when rnd is called
  TCalcResolver builtin = [&random](TResolveKind kind, const std::string& name, double& value) {
    // Runs at the first name resolved, whatever its kind; later names in the same evaluation share
    // the generator.
    if (!random) random.emplace(ClockSeededRandom());
    return BuiltinResolver(kind, name, value, *random);
  };
  Value = TCalcEvaluator(Text, builtin).Run();
  return true;
}

// For a function call, Value is the argument on entry and the result on return. False means that
// the name or the kind is not handled here and leaves Value untouched, so a caller can look
// elsewhere.
bool BuiltinResolver(TResolveKind Kind, const std::string& Name, double& Value, TCalcRandom& Random) {
  if (Kind == rkGetValue) {
    for (const auto& c : Constants) {
      if (c.Name == Name) {
        Value = c.Value;
        return true;
      }
    }
    return false;
  }
  if (Kind == rkCallFunction) {
    std::optional<double> result = CallFunction(Name, Value, Random);
    if (!result) return false;
    Value = Checked(*result);
    return true;
  }
  return false;
}

// Seeded once per calculator, so successive calls to Result continue one random sequence.
TCalculator::TCalculator() : FRandom(ClockSeededRandom()) {}

TCalculator::~TCalculator() {
  ClearVariables();
}

// Evaluates the expression anew on each call, so its assignments run again and rnd draws again.
double TCalculator::Result() {
  double value = 0;
  EvaluateExpression(FExpression, value, [this](TResolveKind kind, const std::string& name, double& v) {
    return ResolveName(kind, name, v);
  });
  return value;
}

bool TCalculator::ResolveName(TResolveKind Kind, const std::string& Name, double& Value) {
  // Built-ins take precedence over variables. Of the names they do not know, an unset variable
  // throws from GetVariable, while a function returns false and the evaluator reports it.
  if (BuiltinResolver(Kind, Name, Value, FRandom)) return true;
  switch (Kind) {
    case rkGetValue:
      Value = GetVariable(Name);
      return true;
    case rkSetValue:
      SetVariable(Name, Value);
      return true;
    default:
      return false;
  }
}

void TCalculator::SetVariable(const std::string& Name, double Value) {
  // Checked before anything is stored. Since ResolveName asks the built-ins first, a variable
  // sharing a constant's name could never be read back.
  if (IsCalculatorWord(Name)) FailName(MsgConflict, Name);
  // Overwriting an existing entry keeps each name in the list once. The comparison is exact, and
  // names from expressions arrive in lower case.
  for (auto& v : FVariables) {
    if (v.Name == Name) {
      v.Value = Value;
      return;
    }
  }
  FVariables.push_back({Name, Value});
}

double TCalculator::GetVariable(const std::string& Name) const {
  for (const auto& v : FVariables)
    if (v.Name == Name) return v.Value;
  // Does not return, so an unset variable is an error rather than 0.
  FailName(MsgUnknown, Name);
}
