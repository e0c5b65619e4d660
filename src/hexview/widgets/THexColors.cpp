/*
 * Turns colour descriptions into concrete QColors for one paint and reports changes to the set. A
 * THexColor only remembers where its colour comes from; the choice between system role, light
 * value and dark value is made in Resolve against the palette passed in. THexColors applies that
 * to its whole array and adds three palette colours that cannot be configured. Changes after
 * construction go through Set, which is the one place that fires OnChange.
 */
#include "hexview/widgets/THexColors.h"

THexColor THexColor::Rgb(QColor Value) {
  THexColor c;
  c.FKind = kRgb;
  c.FLight = Value;
  c.FDark = Value;
  return c;
}

// FLight and FDark stay invalid here. The defaulted comparison looks at all fields, so leaving
// unused ones at their defaults lets two colours made from the same role compare equal.
THexColor THexColor::System(THexSystemColor Value) {
  THexColor c;
  c.FKind = kSystem;
  c.FSystem = Value;
  return c;
}

THexColor THexColor::Themed(QColor LightValue, QColor DarkValue) {
  THexColor c;
  c.FKind = kThemed;
  c.FLight = LightValue;
  c.FDark = DarkValue;
  return c;
}

QColor THexColor::Resolve(const QPalette& Palette) const {
  switch (FKind) {
    case kSystem:
      return ResolveSystemColor(FSystem, Palette);
    case kThemed:
      return IsDarkPalette(Palette) ? FDark : FLight;
    case kRgb:
      break;
  }
  return FLight;
}

// A base of lightness 30 under text of 230 counts as dark. Equal lightness counts as light.
bool IsDarkPalette(const QPalette& Palette) {
  return Palette.color(QPalette::Active, QPalette::Base).lightness() <
         Palette.color(QPalette::Active, QPalette::Text).lightness();
}

QColor ResolveSystemColor(THexSystemColor Color, const QPalette& Palette) {
  // The active group: an unfocused view keeps its colours (the selection has its own rules).
  switch (Color) {
    case scWindow:
      return Palette.color(QPalette::Active, QPalette::Base);
    case scWindowText:
      return Palette.color(QPalette::Active, QPalette::Text);
    case scButtonFace:
      return Palette.color(QPalette::Active, QPalette::Button);
    case scButtonShadow:
      return Palette.color(QPalette::Active, QPalette::Dark);
    case scButtonHighlight:
      return Palette.color(QPalette::Active, QPalette::Light);
  }
  return Palette.color(QPalette::Active, QPalette::Base);
}

// (255, 255, 168) becomes (0, 0, 87). The result is opaque, because fromRgb ignores the alpha
// byte.
QColor InvertColor(const QColor& Color) {
  return QColor::fromRgb(Color.rgb() ^ 0xFFFFFFu);
}

// The weights add up to 256, so white stays 255 and no channel can overflow. Pure red gives 18870
// / 256 = 73, rounded down.
QColor GrayColor(const QColor& Color) {
  const int y = (74 * Color.red() + 146 * Color.green() + 36 * Color.blue()) / 256;
  return QColor(y, y, y);
}

THexColors::THexColors() {
  // Dark-theme values keep the roles: the two column colours stay two blues, changed bytes
  // stay reddish on a yellowish background, the caret-twin frame stays blue.
  FColors[hcBackground] = THexColor::System(scWindow);
  FColors[hcActiveFieldBackground] = THexColor::System(scWindow);
  FColors[hcOddColumn] = THexColor::Themed(QColor(0, 0, 255), QColor(110, 160, 255));
  FColors[hcEvenColumn] = THexColor::Themed(QColor(0, 0, 128), QColor(170, 200, 255));
  FColors[hcChangedText] = THexColor::Themed(QColor(128, 0, 0), QColor(255, 150, 130));
  FColors[hcChangedBackground] = THexColor::Themed(QColor(255, 255, 168), QColor(90, 80, 20));
  FColors[hcCursorFrame] = THexColor::Themed(QColor(0, 0, 128), QColor(120, 170, 255));
  FColors[hcNonFocusCursorFrame] = THexColor::Rgb(QColor(0, 255, 255));
  FColors[hcOffset] = THexColor::Themed(QColor(0, 0, 0), QColor(220, 220, 220));
  FColors[hcOffsetBackground] = THexColor::System(scButtonFace);
  FColors[hcCurrentOffset] = THexColor::System(scButtonHighlight);
  FColors[hcCurrentOffsetBackground] = THexColor::System(scButtonShadow);
  FColors[hcGrid] = THexColor::System(scButtonFace);
}

// Copies the colours only: OnChange starts empty, so the copy does not report to the other set's
// owner.
THexColors::THexColors(const THexColors& Other) : FColors(Other.FColors) {}

// This set keeps its own OnChange, which runs once for each colour that differs.
THexColors& THexColors::operator=(const THexColors& Other) {
  if (this == &Other) return *this;
  for (int i = 0; i < HexColorCount; ++i) {
    const auto index = static_cast<THexColorIndex>(i);
    Set(index, Other.Get(index));
  }
  return *this;
}

void THexColors::Set(THexColorIndex Index, const THexColor& Value) {
  // Equal values return early, so setting a colour again causes no notification. The new value is
  // stored before OnChange runs, so a handler calling Get already sees it.
  if (FColors[Index] == Value) return;
  FColors[Index] = Value;
  if (OnChange) OnChange(Index);
}

THexPaintColors THexColors::Resolve(const QPalette& Palette) const {
  THexPaintColors out;
  for (int i = 0; i < HexColorCount; ++i)
    out.Colors[static_cast<size_t>(i)] = FColors[static_cast<size_t>(i)].Resolve(Palette);
  out.FontColor = ResolveSystemColor(scWindowText, Palette);
  out.ButtonShadow = ResolveSystemColor(scButtonShadow, Palette);
  out.ButtonHighlight = ResolveSystemColor(scButtonHighlight, Palette);
  return out;
}
