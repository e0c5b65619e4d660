#pragma once
// The expression calculator: a scanner and recursive-descent evaluator that computes
// while it parses, over double-precision values, with user variables that persist
// between evaluations.
//
// Every failure raises ECalculate with one of these messages:
//   "Syntax error."                           text that does not fit the grammar
//   "Unknown function or variable \"x\"."     a name nobody resolves
//   "Variable name conflict \"x\"."           assignment to a reserved name
//   "Division by zero"                        integer modulo by zero
//   "Floating point division by zero"         x / 0, ln(0), 0 ** -1, ...
//   "Invalid floating point operation"        0 / 0, ln(-1), asin(2), an operand too
//                                             large for a 64-bit integer, ...
//   "Floating point overflow"                 exp(1000), 1e308 * 10, ...
//   "Expression too deeply nested."           more than CalculatorMaxNesting open levels
// A result is therefore always a finite number; underflow quietly gives 0.
// Evaluation state lives in a per-call object, so evaluations may run on several
// threads at once, each with its own resolver.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tools/engine/ECalculate.h"

// What a resolver is asked to do with a name (always lower case).
enum TResolveKind : int {
  rkGetValue = 0,      // give the value of the name in Value
  rkSetValue = 1,      // assign Value to the name
  rkCallFunction = 2,  // apply the function to Value, result in Value
};

// Returns true when it handled the request; false lets the evaluator report the
// name as unknown. It may raise ECalculate. A value it hands back that is not finite
// is reported like an arithmetic fault (NaN invalid, infinity overflow).
using TCalcResolver = std::function<bool(TResolveKind Kind, const std::string& Name, double& Value)>;

using TCalcRandom = std::mt19937_64;

// Parentheses, function arguments and assignments may nest this deep.
inline constexpr int CalculatorMaxNesting = 256;

// Evaluates the whole of Text; the value of the last ";"-separated expression goes to
// Value. Returns true; every failure raises ECalculate (Value is then unspecified).
// Without a resolver the built-in constants and functions are available and
// assignments fail as unknown names.
bool EvaluateExpression(std::string_view Text, double& Value, const TCalcResolver& Resolver = {});

// Constants for rkGetValue, functions for rkCallFunction; never handles rkSetValue.
// "rnd" draws from Random.
bool BuiltinResolver(TResolveKind Kind, const std::string& Name, double& Value, TCalcRandom& Random);

struct TCalcVariable {
  std::string Name;
  double Value = 0;
};

class TCalculator {
 public:
  TCalculator();  // seeds the random generator from the clock
  TCalculator(const TCalculator&) = delete;
  TCalculator& operator=(const TCalculator&) = delete;
  virtual ~TCalculator();

  const std::string& Expression() const { return FExpression; }
  void SetExpression(std::string Text) { FExpression = std::move(Text); }
  // Evaluates Expression with ResolveName. Variables assigned before a failure keep
  // their new values.
  double Result();

  // Built-in constants and functions first; then variables for rkGetValue and
  // rkSetValue. Functions are never variables.
  virtual bool ResolveName(TResolveKind Kind, const std::string& Name, double& Value);

  // Raises "Variable name conflict" for a reserved name (any case); otherwise updates
  // the variable of exactly that name or appends a new one.
  void SetVariable(const std::string& Name, double Value);
  // Raises "Unknown function or variable" when there is no variable of that name.
  double GetVariable(const std::string& Name) const;
  size_t VariableCount() const { return FVariables.size(); }
  // In order of creation; std::out_of_range for Index >= VariableCount().
  const TCalcVariable& GetVariableAt(size_t Index) const { return FVariables.at(Index); }
  void ClearVariables() { FVariables.clear(); }

 private:
  std::string FExpression;
  std::vector<TCalcVariable> FVariables;
  TCalcRandom FRandom;
};
