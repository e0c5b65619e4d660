#pragma once
// The colour set of a hex view. Each of the 13 colours is a fixed RGB value, a system colour
// (resolved from the widget's palette every time it paints, so a theme change shows at once),
// or a themed default that has one value for light and one for dark palettes (the classic
// navy and maroon would be unreadable on a dark background). Assigning a fixed colour
// replaces the default for good.
#include <QColor>
#include <QPalette>
#include <array>
#include <cstdint>
#include <functional>

enum THexSystemColor : uint8_t {
  scWindow,      // background of text-entry controls
  scWindowText,  // their text
  scButtonFace,
  scButtonShadow,
  scButtonHighlight,
};

class THexColor {
 public:
  THexColor() = default;
  static THexColor Rgb(QColor Value);
  static THexColor System(THexSystemColor Value);
  // LightValue on a light palette, DarkValue on a dark one.
  static THexColor Themed(QColor LightValue, QColor DarkValue);

  QColor Resolve(const QPalette& Palette) const;
  bool IsSystem() const { return FKind == kSystem; }
  bool operator==(const THexColor&) const = default;

 private:
  enum TKind : uint8_t { kRgb, kSystem, kThemed };
  TKind FKind = kRgb;
  THexSystemColor FSystem = scWindow;
  QColor FLight;
  QColor FDark;
};

enum THexColorIndex : uint8_t {
  hcBackground,
  hcActiveFieldBackground,
  hcOddColumn,
  hcEvenColumn,
  hcChangedText,
  hcChangedBackground,
  hcCursorFrame,
  hcNonFocusCursorFrame,
  hcOffset,
  hcOffsetBackground,
  hcCurrentOffset,
  hcCurrentOffsetBackground,
  hcGrid,
  HexColorCount
};

// The colours one paint uses, all resolved against the widget's palette.
struct THexPaintColors {
  std::array<QColor, HexColorCount> Colors;
  QColor FontColor;     // text of the character field
  QColor ButtonShadow;  // 3D edges
  QColor ButtonHighlight;
  const QColor& operator[](THexColorIndex Index) const { return Colors[Index]; }
};

// True when the palette draws light text on a dark background.
bool IsDarkPalette(const QPalette& Palette);
QColor ResolveSystemColor(THexSystemColor Color, const QPalette& Palette);
// RGB XOR FFFFFFh.
QColor InvertColor(const QColor& Color);
// (74 R + 146 G + 36 B) div 256 in all three channels.
QColor GrayColor(const QColor& Color);

class THexColors {
 public:
  THexColors();
  // Copies all 13 colours through the setters (so the owner hears of each change).
  THexColors& operator=(const THexColors& Other);
  THexColors(const THexColors& Other);

  const THexColor& Get(THexColorIndex Index) const { return FColors[Index]; }
  // Stores a changed value and fires OnChange with its index.
  void Set(THexColorIndex Index, const THexColor& Value);

  const THexColor& Background() const { return Get(hcBackground); }
  void SetBackground(const THexColor& V) { Set(hcBackground, V); }
  const THexColor& ActiveFieldBackground() const { return Get(hcActiveFieldBackground); }
  void SetActiveFieldBackground(const THexColor& V) { Set(hcActiveFieldBackground, V); }
  const THexColor& OddColumn() const { return Get(hcOddColumn); }
  void SetOddColumn(const THexColor& V) { Set(hcOddColumn, V); }
  const THexColor& EvenColumn() const { return Get(hcEvenColumn); }
  void SetEvenColumn(const THexColor& V) { Set(hcEvenColumn, V); }
  const THexColor& ChangedText() const { return Get(hcChangedText); }
  void SetChangedText(const THexColor& V) { Set(hcChangedText, V); }
  const THexColor& ChangedBackground() const { return Get(hcChangedBackground); }
  void SetChangedBackground(const THexColor& V) { Set(hcChangedBackground, V); }
  const THexColor& CursorFrame() const { return Get(hcCursorFrame); }
  void SetCursorFrame(const THexColor& V) { Set(hcCursorFrame, V); }
  const THexColor& NonFocusCursorFrame() const { return Get(hcNonFocusCursorFrame); }
  void SetNonFocusCursorFrame(const THexColor& V) { Set(hcNonFocusCursorFrame, V); }
  const THexColor& Offset() const { return Get(hcOffset); }
  void SetOffset(const THexColor& V) { Set(hcOffset, V); }
  const THexColor& OffsetBackground() const { return Get(hcOffsetBackground); }
  void SetOffsetBackground(const THexColor& V) { Set(hcOffsetBackground, V); }
  const THexColor& CurrentOffset() const { return Get(hcCurrentOffset); }
  void SetCurrentOffset(const THexColor& V) { Set(hcCurrentOffset, V); }
  const THexColor& CurrentOffsetBackground() const { return Get(hcCurrentOffsetBackground); }
  void SetCurrentOffsetBackground(const THexColor& V) { Set(hcCurrentOffsetBackground, V); }
  const THexColor& Grid() const { return Get(hcGrid); }
  void SetGrid(const THexColor& V) { Set(hcGrid, V); }

  THexPaintColors Resolve(const QPalette& Palette) const;

  std::function<void(THexColorIndex)> OnChange;

 private:
  std::array<THexColor, HexColorCount> FColors;
};
