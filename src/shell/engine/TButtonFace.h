#pragma once
// How one button of the strip looks in a given state, without drawing it: its fill,
// frame and insert-mark colours, the lines of its caption and where the text starts.
#include <optional>
#include <string>
#include <vector>

#include "shell/engine/TColorShade.h"

// A colour property of the strip; empty is the special value "no colour".
using TOptionalRgb = std::optional<TRgb>;

struct TButtonPalette {
  TOptionalRgb Hot;
  TOptionalRgb Selected;
  TOptionalRgb Regular;
  // The frame of every button; empty derives it from the fill.
  TOptionalRgb Edge;
};

struct TButtonColours {
  TOptionalRgb Fill;   // empty: the button is not filled
  TOptionalRgb Frame;  // empty: no frame (neither fill nor edge colour)
  TOptionalRgb Mark;   // the insert mark of a drag
  bool operator==(const TButtonColours&) const = default;
};

class TButtonFace {
 public:
  static constexpr int FrameDarkening = -50;
  static constexpr int MarkDarkening = -50;
  static constexpr int RegularLightening = 15;

  // Hot wins over selected; the frame is the fill darkened unless an edge colour is set,
  // the mark the frame darkened again.
  static TButtonColours Colours(const TButtonPalette& palette, bool selected, bool hot);

  // The caption as at most three lines: up to the first tab, up to the second, the rest.
  static std::vector<std::string> CaptionLines(const std::string& caption);
  // The offset of the first text line from the button's top: the LINECOUNT lines of
  // LINEHEIGHT each centred in HEIGHT, rounded toward zero, never above the top. A single
  // line is FIRSTLINEHEIGHT high (the wrapped text's height when wrapping).
  static int TextTop(int lineCount, int height, int lineHeight, int firstLineHeight);
};
