#pragma once
// How the calculator panel keeps and shows its history lines. A stored line is the
// kind's digit, the separator character (code 2), then the payload; the look of a line
// (background, the "=" or ">" mark, the grey label, the text colour, bold) follows from
// its kind and whether it is selected. Colours are 0xRRGGBB.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/engine/CalculatorCommand.h"

inline constexpr char CalculatorHistorySeparator = '\x02';

// "5\x02" + Payload for a decimal line, and so on.
std::string CalculatorHistoryText(const TCalcLine& Line);

struct TCalcHistoryEntry {
  int Kind = 0;  // 0 when the text before the separator is not a number
  std::string Payload;
};

// Splits a stored line at its first separator. A line without one has kind 0 and the
// whole text as payload.
TCalcHistoryEntry ParseCalculatorHistoryText(std::string_view Text);

struct TCalcLineStyle {
  // A fixed background of its own (echo and variable lines when not selected); the
  // panel's background otherwise.
  std::optional<uint32_t> Background;
  // ">" for an echo, "=" for a result, nothing otherwise; drawn in MarkColour (nothing
  // means the panel's own text colour).
  std::string_view Mark;
  std::optional<uint32_t> MarkColour;
  // "[dec]", "[hex]" or "[bin]" for result lines, drawn in LabelColour.
  std::string_view Label;
  uint32_t LabelColour = 0;
  // The payload's colour; nothing means the panel's own text colour.
  std::optional<uint32_t> TextColour;
  bool Bold = false;
};

// Selected lines are drawn in white on the selection colour. A line on a fixed light
// background gets dark text of its own, so it stays readable under a dark theme.
TCalcLineStyle CalculatorLineStyle(int Kind, bool Selected);

// Horizontal places within a line, from its left edge: the icon, the mark, the label
// (after the mark's width) and the payload (after the label's width, 0 without one).
inline constexpr int CalculatorIconX = 5;
inline constexpr int CalculatorMarkX = 20;
inline constexpr int CalculatorLabelX = 22;
inline constexpr int CalculatorPayloadX = 30;
inline constexpr int CalculatorLineHeight = 17;

// A message broken at blanks into lines of at most Columns bytes, so that a narrow panel
// shows all of it; a word longer than a line is cut, never inside a UTF-8 character.
std::vector<std::string> WrapCalculatorText(std::string_view Text, size_t Columns);
