/*
 * Shades colours in two ways: Blend weighs the channels directly in integers, while
 * ChangeLuminance goes to hue, saturation and lightness, shifts the lightness and converts back.
 * GlassRow builds on Blend alone. Nothing is stored between calls.
 */
#include "shell/engine/TColorShade.h"

#include <algorithm>
#include <cmath>

namespace {

struct THsl {
  double H = 0;  // 0..6, sixths of the colour wheel
  double S = 0;  // 0..1
  double L = 0;  // 0..1
};

THsl ToHsl(TRgb color) {
  const double r = color.R / 255.0;
  const double g = color.G / 255.0;
  const double b = color.B / 255.0;
  const double high = std::max({r, g, b});
  const double low = std::min({r, g, b});
  THsl hsl;
  hsl.L = (high + low) / 2;
  const double range = high - low;
  // A grey has no hue, and leaving here with hue and saturation 0 avoids dividing by a zero range.
  if (range <= 0) return hsl;
  hsl.S = hsl.L <= 0.5 ? range / (high + low) : range / (2 - high - low);
  if (high == r) {
    // Adding 6 before the remainder keeps the hue from going negative: red 1, green 0, blue 0.5
    // gives -0.5 + 6 = 5.5.
    hsl.H = std::fmod((g - b) / range + 6, 6);
  } else if (high == g) {
    hsl.H = (b - r) / range + 2;
  } else {
    hsl.H = (r - g) / range + 4;
  }
  return hsl;
}

uint8_t Channel(double value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

TRgb FromHsl(const THsl& hsl) {
  const double chroma = (1 - std::fabs(2 * hsl.L - 1)) * hsl.S;
  const double x = chroma * (1 - std::fabs(std::fmod(hsl.H, 2) - 1));
  const double m = hsl.L - chroma / 2;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hsl.H) % 6) {
    case 0:
      r = chroma, g = x;
      break;
    case 1:
      r = x, g = chroma;
      break;
    case 2:
      g = chroma, b = x;
      break;
    case 3:
      g = x, b = chroma;
      break;
    case 4:
      r = x, b = chroma;
      break;
    default:
      r = chroma, b = x;
      break;
  }
  return {Channel(r + m), Channel(g + m), Channel(b + m)};
}

uint8_t Mix(uint8_t a, uint8_t b, int c) {
  // The shift divides by 256 although the weights add up to 255, so white mixed with white gives
  // 65025 >> 8 = 254.
  return static_cast<uint8_t>((c * a + (255 - c) * b) >> 8);
}

}  // namespace

TRgb TColorShade::Blend(TRgb a, TRgb b, int c) {
  c = std::clamp(c, 0, 255);
  return {Mix(a.R, b.R, c), Mix(a.G, b.G, c), Mix(a.B, b.B, c)};
}

TRgb TColorShade::ChangeLuminance(TRgb color, int delta) {
  if (delta == 0) return color;
  THsl hsl = ToHsl(color);
  // The change is a share of 240: white moved by -50 gets lightness 0.792, which is grey 202.
  hsl.L = std::clamp(hsl.L + static_cast<double>(delta) / MaxLightness, 0.0, 1.0);
  return FromHsl(hsl);
}

TRgb TColorShade::GlassRow(int i, int height, TRgb glass, TRgb fill, int highlight) {
  if (height <= 0) return fill;
  const auto ratio = [](int part, int whole) {
    return static_cast<int>(std::lround(static_cast<double>(part) / whole * 255));
  };
  TRgb row = Blend(fill, glass, ratio(i, height));
  // The ratio is the weight of the row, not of white: row 0 turns almost white, and with a
  // highlight of 10 row 9 keeps 115 of 255. A highlight of 0 never gets here, so the divisor is
  // not zero.
  if (i < highlight) row = Blend(row, TRgb{255, 255, 255}, ratio(i, 2 * highlight));
  return row;
}
