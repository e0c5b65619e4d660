#pragma once
// The printed rows and ruler with the colours and selection marks of every character, built
// on the row text the view and the dump share (THexRowText). Colours are 0xRRGGBB values the
// caller resolved from the view's colour set, so these rules stay free of any toolkit.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hexview/engine/THexPrintOptions.h"

class THexEditView;

enum THexPrintColor : uint8_t {
  pcBackground,
  pcActiveFieldBackground,
  pcOddColumn,
  pcEvenColumn,
  pcChangedText,
  pcChangedBackground,
  pcOffset,
  pcOffsetBackground,
  pcCurrentOffset,
  pcCurrentOffsetBackground,
  pcFont,  // the view's font colour
  PrintColorCount
};

using THexPrintPalette = std::array<uint32_t, PrintColorCount>;

struct TCellAttributes {
  uint32_t Background = 0xFFFFFF;
  uint32_t TextColor = 0;
  bool Highlighted = false;
  bool operator==(const TCellAttributes&) const = default;
};

struct TTextWithAttr {
  std::u16string Text;
  std::vector<TCellAttributes> Attributes;  // one per character of Text
};

// What every printed line of one job shares.
struct THexPrintLineContext {
  const THexEditView& View;
  THexPrintFlags Flags;
  THexPrintPalette Palette;
  int OffsetWidth = 0;  // RowOffsetWidth of the document's layout

  // The offset is followed by ":" when cell backgrounds are off or the job is monochrome.
  bool OffsetColon() const { return !Flags.Has(pfUseBackgroundColor) || Flags.Has(pfMonochrome); }
};

// The row that begins at RowStart; bytes after LastByte are blanks.
TTextWithAttr BuildPrintRow(const THexPrintLineContext& Context, int64_t RowStart, int64_t LastByte);
// The ruler line over the rows.
TTextWithAttr BuildPrintRuler(const THexPrintLineContext& Context);
