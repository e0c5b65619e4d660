#pragma once
// Colour arithmetic of the button strip: mixing two colours, changing a colour's
// lightness in hue-lightness-saturation space, and the rows of the glass shading.
//
// Lightness runs from 0 (black) to 240 (white) as on the desktops whose colour pickers
// the strip's numbers come from; a change of -50 gives a button's frame from its fill,
// +15 the regular fill from the button face.
#include <cstdint>

struct TRgb {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
  bool operator==(const TRgb&) const = default;
  // Colours are written in blue-green-red order in the strip's settings: 0xBBGGRR.
  static constexpr TRgb FromBgr(uint32_t bgr) {
    return {static_cast<uint8_t>(bgr & 0xFF), static_cast<uint8_t>((bgr >> 8) & 0xFF),
            static_cast<uint8_t>((bgr >> 16) & 0xFF)};
  }
};

class TColorShade {
 public:
  static constexpr int MaxLightness = 240;

  // (C x A + (255 - C) x B) / 256 in each channel. C outside 0..255 is clamped.
  static TRgb Blend(TRgb a, TRgb b, int c);
  // COLOR with its lightness moved by DELTA (clamped to 0..240), hue and saturation
  // kept. A change of 0 returns the colour unchanged.
  static TRgb ChangeLuminance(TRgb color, int delta);
  // Row I (0 at the top) of a glass shading HEIGHT rows high: from GLASS at the top
  // toward FILL at the bottom, the rows above HIGHLIGHT brightened toward white.
  static TRgb GlassRow(int i, int height, TRgb glass, TRgb fill, int highlight);
};
