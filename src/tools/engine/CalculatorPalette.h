#pragma once
// The calculator panel's palette: eight categories of buttons that put operators,
// functions, constants and commands into the command line. Captions and hints are the
// program's own (UTF-8) texts; a widget shows them translated.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What a click does, by the button's image index.
enum TCalcButtonRole : int {
  brAppend = 0,     // appends its text
  brFunction = 2,   // appends its text and "("
  brFirstChar = 3,  // appends the first character of its caption (the "&&" button)
  brReplace = 4,    // replaces the whole line with its text
};

struct TCalcPaletteButton {
  std::string_view Caption;
  std::string_view Hint;
  TCalcButtonRole Role = brAppend;
  // The text the engine understands, where it differs from the caption.
  std::string_view Insert = {};
};

struct TCalcPaletteCategory {
  std::string_view Caption;
  uint32_t Colour;  // 0xRRGGBB
  std::span<const TCalcPaletteButton> Buttons;
};

inline constexpr uint32_t CalculatorButtonColour = 0xE2E1DB;
inline constexpr uint32_t CalculatorSelectedButtonColour = 0xCAC7BE;

// The eight categories in the order shown.
std::span<const TCalcPaletteCategory> CalculatorPalette();

// The command line after clicking Button while it holds Line.
std::string CalculatorPaletteInsert(const std::string& Line, const TCalcPaletteButton& Button);
