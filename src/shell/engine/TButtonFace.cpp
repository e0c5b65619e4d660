/*
 * Works out a button's look from the arguments alone, its colours as a chain from fill to frame to
 * mark, so with neither a fill nor an edge colour there is no mark either.
 */
#include "shell/engine/TButtonFace.h"

#include <algorithm>

TButtonColours TButtonFace::Colours(const TButtonPalette& palette, bool selected, bool hot) {
  TButtonColours colours;
  if (hot) {
    colours.Fill = palette.Hot;
    if (selected && colours.Fill) colours.Fill = TColorShade::ChangeLuminance(*colours.Fill, 0);
  } else if (selected) {
    colours.Fill = palette.Selected;
  } else {
    colours.Fill = palette.Regular;
  }
  if (palette.Edge) {
    colours.Frame = palette.Edge;
  } else if (colours.Fill) {
    colours.Frame = TColorShade::ChangeLuminance(*colours.Fill, FrameDarkening);
  }
  if (colours.Frame) colours.Mark = TColorShade::ChangeLuminance(*colours.Frame, MarkDarkening);
  return colours;
}

std::vector<std::string> TButtonFace::CaptionLines(const std::string& caption) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  // At most two cuts are made, so further tabs stay inside the last line; an empty caption still
  // gives one empty line.
  while (lines.size() < 2) {
    const auto tab = caption.find('\t', start);
    if (tab == std::string::npos) break;
    lines.push_back(caption.substr(start, tab - start));
    start = tab + 1;
  }
  lines.push_back(caption.substr(start));
  return lines;
}

int TButtonFace::TextTop(int lineCount, int height, int lineHeight, int firstLineHeight) {
  const int textHeight = lineCount <= 1 ? firstLineHeight : lineCount * lineHeight;
  // Three lines of 14 in a height of 50 start at (50 - 42) / 2 = 4.
  return std::max((height - textHeight) / 2, 0);
}
