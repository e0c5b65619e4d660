#pragma once
// Glyphs of the view's font, looked up once per character, so that a paint positions
// glyphs in their cells without shaping any text. A character the font lacks, or one
// wider than a cell's character box, is reported as missing: the painter then draws that
// cell on its own with the platform's font fallback (and shrinks it to fit).
#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <unordered_map>

class THexGlyphCache {
 public:
  THexGlyphCache();
  // Resets the cache for Font; BoxWidth is the width a glyph may take.
  void SetFont(const QFont& Font, int BoxWidth);
  const QFont& Font() const { return FFont; }
  const QRawFont& RawFont() const { return FRaw; }
  const QFontMetrics& Metrics() const { return FMetrics; }
  int Ascent() const { return FMetrics.ascent(); }

  // The glyph index of Char in the font, or 0 when the cell must be drawn on its own.
  quint32 Glyph(char32_t Char) const;
  // The font to draw Char with on its own: the view's font, made one point smaller at a time
  // (not below 2 points) while Char is wider than Width.
  QFont FittingFont(char32_t Char, int Width) const;

 private:
  quint32 Lookup(char32_t Char) const;

  QFont FFont;
  QRawFont FRaw;
  QFontMetrics FMetrics;
  int FBoxWidth = 0;
  // 0xFFFFFFFF: not looked up yet.
  mutable std::array<quint32, 256> FLow{};
  mutable std::unordered_map<char32_t, quint32> FHigh;
  // The font that fits, per character and width (the view's own font shares its engine).
  mutable std::unordered_map<uint64_t, QFont> FFitting;
};
