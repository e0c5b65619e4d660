#pragma once
// The calculator's reserved words: number formats, operators, functions and commands,
// and constants. The calculator itself only uses the names, to refuse variables that
// would shadow them; the texts are meant for help and tooltips.
#include <array>
#include <cstdint>
#include <string_view>

struct TCalculatorWord {
  uint8_t Category;  // 0 number formats, 1 operators, 2 functions and commands, 3 constants
  std::string_view Name;
  std::string_view Description;
  std::string_view Hint;
};

inline constexpr size_t CalculatorVocabularySize = 58;

extern const std::array<TCalculatorWord, CalculatorVocabularySize> CalculatorVocabulary;

// True when Name (UTF-8) equals a reserved name, ignoring the case of its letters.
bool IsCalculatorWord(std::string_view Name);
