/*
 * Finds glyph indexes for single characters and keeps each answer, including "missing", until
 * SetFont starts over. Glyph asks a flat array below 256 and a hash map above, and calls Lookup on
 * a miss. Until SetFont has supplied a valid raw font, Lookup answers 0 for every character.
 */
#include "hexview/widgets/THexGlyphCache.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace {
// Not 0, because 0 is itself a stored answer: the cell is drawn on its own.
constexpr quint32 Unknown = 0xFFFFFFFFu;
}

THexGlyphCache::THexGlyphCache() : FMetrics(QFont()) {
  FLow.fill(Unknown);
}

void THexGlyphCache::SetFont(const QFont& Font, int BoxWidth) {
  FFont = Font;
  // The glyphs come from the first family only; what it lacks takes the fallback path.
  QFont primary = Font;
  if (!Font.families().isEmpty()) primary.setFamilies({Font.families().first()});
  FRaw = QRawFont::fromFont(primary);
  FMetrics = QFontMetrics(Font);
  FBoxWidth = BoxWidth;
  // Glyph indexes hold for one raw font and the fit for one box width, so no stored answer may
  // survive a change.
  FLow.fill(Unknown);
  FHigh.clear();
  FFitting.clear();
}

quint32 THexGlyphCache::Glyph(char32_t Char) const {
  if (Char < 256) {
    quint32& slot = FLow[Char];
    if (slot == Unknown) slot = Lookup(Char);
    return slot;
  }
  const auto it = FHigh.find(Char);
  if (it != FHigh.end()) return it->second;
  const quint32 glyph = Lookup(Char);
  FHigh.emplace(Char, glyph);
  return glyph;
}

quint32 THexGlyphCache::Lookup(char32_t Char) const {
  // Surrogates, characters beyond FFFFh and characters the raw font lacks go through the
  // fallback path.
  if (!FRaw.isValid() || (Char >= 0xD800 && Char <= 0xDFFF) || Char > 0xFFFF) return 0;
  const QChar c(static_cast<char16_t>(Char));
  if (!FRaw.supportsCharacter(c)) return 0;
  const QList<quint32> glyphs = FRaw.glyphIndexesForString(QString(c));
  if (glyphs.size() != 1 || glyphs[0] == 0) return 0;
  const QList<QPointF> advances = FRaw.advancesForGlyphIndexes(glyphs);
  // The 0.01 forgives rounding: in a box of 8, an advance of 8.005 still fits, while 8.02 rounds
  // up to 9 and is refused.
  if (advances.isEmpty() || std::ceil(advances[0].x() - 0.01) > FBoxWidth) return 0;
  return glyphs[0];
}

QFont THexGlyphCache::FittingFont(char32_t Char, int Width) const {
  // Width in the upper half, character in the lower: width 8 and 41h give 800000041h.
  const uint64_t key = (static_cast<uint64_t>(std::max(0, Width)) << 32) | Char;
  const auto it = FFitting.find(key);
  if (it != FFitting.end()) return it->second;
  const QString text = QString::fromUcs4(&Char, 1);
  QFont font = FFont;
  qreal size = font.pointSizeF();
  while (size > 2 && QFontMetrics(font).horizontalAdvance(text) > Width) {
    // From 2.5 points the next size is 2, not 1.5, and the loop ends there even if the character
    // is still too wide.
    size = std::max<qreal>(2, size - 1);
    font.setPointSizeF(size);
  }
  FFitting.emplace(key, font);
  return font;
}
