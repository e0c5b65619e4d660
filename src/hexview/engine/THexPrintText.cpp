#include "hexview/engine/THexPrintText.h"

#include <span>

#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexRowText.h"

namespace {

struct TRowRules {
  const THexPrintLineContext& C;
  bool UseBack;
  bool Mono;
  bool CaretInChars;

  uint32_t Color(THexPrintColor Index) const { return C.Palette[Index]; }
  TCellAttributes Neutral() const { return {Color(pcBackground), Color(pcFont), false}; }

  // Without cell backgrounds the caret's row is marked by the highlight alone. With them it gets
  // the current-offset colours, and the highlight too in monochrome.
  TCellAttributes Offset(bool CaretRow) const {
    if (!UseBack) return {Color(pcBackground), Color(pcFont), CaretRow};
    if (CaretRow) return {Color(pcCurrentOffsetBackground), Color(pcCurrentOffset), Mono};
    return {Color(pcOffsetBackground), Color(pcOffset), false};
  }

  TCellAttributes Hex(int64_t Pos, int IndexInRow) const {
    const THexEditView& view = C.View;
    const THexDocument& doc = view.Document();
    const bool selected = view.IsSelected(Pos);
    if (doc.IsChanged(Pos)) return {Color(pcChangedBackground), Color(pcChangedText), selected};
    const int group = IndexInRow / view.Layout().BytesPerColumn();
    return {Color(CaretInChars ? pcBackground : pcActiveFieldBackground),
            Color(group % 2 == 0 ? pcOddColumn : pcEvenColumn), selected};
  }

  TCellAttributes Char(int64_t Pos) const {
    const THexEditView& view = C.View;
    const THexDocument& doc = view.Document();
    const bool selected = view.IsSelected(Pos);
    const bool changed = doc.IsChanged(Pos) || (view.Layout().UnicodeChars() && doc.IsChanged(Pos + 1));
    if (changed) return {Color(pcChangedBackground), Color(pcChangedText), selected};
    return {Color(CaretInChars ? pcActiveFieldBackground : pcBackground), Color(pcFont), selected};
  }
};

TRowRules RulesOf(const THexPrintLineContext& Context) {
  return {Context, Context.Flags.Has(pfUseBackgroundColor), Context.Flags.Has(pfMonochrome),
          Context.View.CaretInCharField()};
}

TTextWithAttr StartLine(const THexRowText& Row) {
  TTextWithAttr out;
  out.Text = Row.Text;
  out.Attributes.reserve(Row.Cells.size());
  return out;
}

// The attribute of a gap that repeats the character before it.
TCellAttributes Previous(const TTextWithAttr& Line, const TCellAttributes& Fallback) {
  return Line.Attributes.empty() ? Fallback : Line.Attributes.back();
}

}  // namespace

TTextWithAttr BuildPrintRow(const THexPrintLineContext& Context, int64_t RowStart, int64_t LastByte) {
  const THexEditView& view = Context.View;
  const THexRowText row = BuildRowText(view.Layout(), view.Document(), RowStart, LastByte,
                                       Context.OffsetWidth, Context.OffsetColon());
  const TRowRules rules = RulesOf(Context);
  const int bytesPerRow = view.BytesPerRow();
  const bool caretRow = RowStart / bytesPerRow == view.CaretPos() / bytesPerRow;
  TTextWithAttr out = StartLine(row);
  for (const THexRowCell& cell : row.Cells) {
    TCellAttributes a;
    switch (cell.Kind) {
      case rkOffset:
        a = rules.Offset(caretRow);
        break;
      case rkOffsetGap:
        a = {rules.Color(pcBackground), rules.Color(pcFont), caretRow && !rules.UseBack};
        break;
      case rkHex:
        a = rules.Hex(cell.Position, static_cast<int>(cell.Position - RowStart));
        break;
      case rkChar:
        a = rules.Char(cell.Position);
        break;
      case rkSeparator:
        a = Previous(out, rules.Neutral());
        break;
      case rkFieldGap:
        a = rules.Neutral();
        break;
    }
    out.Attributes.push_back(a);
  }
  return out;
}

TTextWithAttr BuildPrintRuler(const THexPrintLineContext& Context) {
  const THexEditView& view = Context.View;
  const THexLayout& layout = view.Layout();
  const THexRowText row = BuildRulerText(layout, Context.OffsetWidth, Context.OffsetColon());
  const TRowRules rules = RulesOf(Context);
  const TCellAttributes plain{rules.Color(pcOffsetBackground), rules.Color(pcOffset), false};
  // The grid column of the caret: nibble columns from 2, character columns after them.
  const THexLayout::TCell caret = layout.PositionToCell(view.CaretPos(), rules.CaretInChars);
  const int caretCol = caret.Col + (!rules.CaretInChars && view.CaretSecondNibble() ? 1 : 0);
  int hexCol = 2;
  int charCol = layout.FirstCharCol();
  TTextWithAttr out = StartLine(row);
  for (const THexRowCell& cell : row.Cells) {
    if (cell.Kind != rkHex && cell.Kind != rkChar) {
      out.Attributes.push_back(plain);
      continue;
    }
    const int col = cell.Kind == rkHex ? hexCol++ : charCol++;
    const bool current = col == caretCol;
    if (!rules.UseBack)
      out.Attributes.push_back({rules.Color(pcBackground), rules.Color(pcFont), current});
    else if (current)
      out.Attributes.push_back(
          {rules.Color(pcCurrentOffsetBackground), rules.Color(pcCurrentOffset), rules.Mono});
    else
      out.Attributes.push_back(plain);
  }
  return out;
}
