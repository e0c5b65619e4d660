// A small document, its viewport and its input rules driven by key, character, mouse, wheel,
// drop and seek events decoded from the input. After every event the caret stands on a cell
// it may take, the selection lies inside the data, the view inside the grid; at the end,
// undoing everything gives back the bytes the document started with.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexInput.h"
#include "hexview/engine/THexUndoStorage.h"
#include "hexview/engine/THexViewport.h"

namespace {

using fuzz::Check;
using TBytes = std::vector<uint8_t>;

// Copies the whole document out, so the state after loading can be compared with the state after
// undoing. An empty document gives an empty vector and reads nothing.
TBytes Bytes(const THexViewedDocument& Doc) {
  TBytes b(static_cast<size_t>(Doc.DataSize()));
  if (!b.empty()) Doc.ReadBuffer(b.data(), 0, Doc.DataSize());
  return b;
}

// Draws the document and every setting from the input in a fixed order, so the same input builds
// the same start state. The data goes in before the layout and character settings are applied.
void Setup(THexViewedDocument& Doc, THexViewport& View, THexInput& Input, fuzz::TFuzzInput& In) {
  TBytes data = In.Bytes(300);
  const bool unicode = In.Flag();
  // Two-byte characters need an even length: 7 bytes of input become 6.
  if (unicode && data.size() % 2 != 0) data.pop_back();
  Doc.NewDocument();
  if (!data.empty()) Doc.AppendBuffer(data.data(), static_cast<int>(data.size()), false);
  // Undo has to end at the loaded bytes, not at the empty document before them, or the closing
  // comparison in the entry point would fail.
  Doc.ResetUndo();
  // Doubling keeps the row even, from 2 to 24 bytes.
  Doc.SetBytesPerRow(2 * In.Range(1, 12));
  Doc.SetBytesPerColumn(2 * In.Range(1, 4));
  Doc.SetSwapNibbles(In.Flag());
  if (unicode) {
    Doc.SetUnicodeChars(true);
    Doc.SetUnicodeBigEndian(In.Flag());
  } else {
    // Units of 1, 2, 4 or 8 bytes.
    Doc.SetBytesPerUnit(1 << In.Range(0, 3));
    Doc.SetTranslation(static_cast<THexTranslationKind>(In.Range(0, 5)));
  }
  Doc.SetInsertMode(In.Flag());
  View.SetFontMetrics(In.Range(1, 12), In.Range(1, 20));
  View.SetClientSize(In.Range(0, 900), In.Range(0, 400));
  Input.SetEditorKeys(In.Flag());
  Input.SetFontPointSize(In.Range(1, 20));
}

// Cells reach from two before the grid to two past its column and row counts, so events also land
// outside it.
THexCellHit Hit(const THexViewedDocument& Doc, fuzz::TFuzzInput& In) {
  const THexLayout& layout = Doc.Layout();
  return THexCellHit{In.Range(-2, layout.ColCount() + 2), In.Range(-2, layout.RowCount() + 2),
                     In.Range(-3, 30), In.Range(0, 12)};
}

THexShiftState Modifiers(fuzz::TFuzzInput& In) {
  return static_cast<THexShiftState>(In.Range(0, 7));
}

void Event(THexViewedDocument& Doc, THexInput& Input, fuzz::TFuzzInput& In) {
  switch (In.Range(0, 11)) {
    case 0:
    case 1:
    case 2:
      Input.KeyDown(static_cast<THexKey>(In.Range(0, hkZ)), Modifiers(In));
      break;
    case 3:
    case 4: {
      static const char16_t Chars[] = {u'0', u'7',  u'a',      u'F',      u'g',     u'Z',
                                       u' ', u'\t', u'\u00E9', u'\u20AC', u'\u4E2D'};
      // The upper bound is the last index of the eleven characters above; change both together.
      Input.KeyPress(Chars[In.Range(0, 10)]);
      break;
    }
    case 5:
      Input.MouseDown(static_cast<THexMouseButton>(In.Range(0, 2)), Modifiers(In), Hit(Doc, In));
      break;
    case 6:
      Input.MouseMove(Modifiers(In), Hit(Doc, In), In.Flag());
      break;
    case 7:
      Input.MouseUp(static_cast<THexMouseButton>(In.Range(0, 2)), Modifiers(In), Hit(Doc, In));
      break;
    case 8:
      Input.Wheel(In.Range(-3, 3), Modifiers(In));
      break;
    case 9:
      Input.AutoScrollTick(Hit(Doc, In));
      break;
    case 10:
      if (In.Flag())
        Input.DropPositionAt(Hit(Doc, In));
      else
        Input.ClearDropPosition();
      break;
    default:
      Input.Seek(In.Range(-400, 400), In.Range(0, 3));
      break;
  }
}

// Holds after every event, whatever it was, and also for an empty document.
void CheckState(const THexViewedDocument& Doc, const THexViewport& View, const THexInput& Input) {
  const THexLayout& layout = Doc.Layout();
  const int64_t n = Doc.DataSize();
  const int64_t caret = Doc.UnclampedCaretPos();
  // Insert mode allows the place behind the last byte: with 10 bytes the caret may reach 10,
  // otherwise 9. An empty document leaves only 0.
  Check(caret >= 0 && caret <= (Doc.InsertMode() ? n : std::max<int64_t>(0, n - 1)));
  // A second nibble needs an existing byte under the caret and the hexadecimal side.
  Check(!Doc.CaretSecondNibble() || (!Doc.CaretInCharField() && caret < n));
  const int col = Input.CaretCol();
  const int64_t row = Input.CaretRow();
  Check(col >= 2 && col < layout.ColCount() && col != layout.SeparatorCol());
  Check(row >= 2 && row < layout.RowCount());
  // The last selected position is inclusive, hence strictly below the size.
  if (Doc.HasSelection()) Check(Doc.SelFirst() >= 0 && Doc.SelFirst() <= Doc.SelLast() && Doc.SelLast() < n);
  Check(View.TopRow() >= 2 && View.TopRow() <= View.MaxTopRow());
  Check(View.LeftCol() >= 2 && View.LeftCol() <= View.MaxLeftCol());
  // Must hold even for the client size of 0 by 0 that Setup can choose.
  Check(View.LastVisibleRow() >= View.TopRow() && View.LastVisibleCol() >= View.LeftCol());
  const int64_t over = Input.MouseOverPosition();
  Check(over >= -1 && over <= n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  THexViewedDocument doc;
  THexViewport view(doc.Layout());
  THexInput input(doc, view);
  Setup(doc, view, input, in);
  // Taken after Setup, which loads the data.
  const TBytes original = Bytes(doc);
  // At most 64 events, fewer when the input runs out.
  for (int step = 0; step < 64 && !in.Empty(); ++step) {
    // Stop growing the document; the rules are what is tested, not memory.
    if (doc.DataSize() > 600) break;
    Event(doc, input, in);
    CheckState(doc, view, input);
  }
  // Undoing starts with the read-only view off, whatever the events left behind.
  doc.SetReadOnlyView(false);
  while (doc.CanUndo()) doc.Undo();
  Check(Bytes(doc) == original);
  return 0;
}
