#pragma once
// A document, its viewport and its input rules, as the widget wires them, for the input
// tests.
#include <cstdint>
#include <vector>

#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexInput.h"
#include "hexview/engine/THexViewport.h"

namespace hexview_test {

// Characters 8 px wide, rows 16 px high, a window wide enough for 16 bytes per row.
struct TInputRig {
  THexViewedDocument Doc;
  THexViewport View{Doc.Layout()};
  THexInput Input{Doc, View};

  // Bytes 0, 1, 2, ... (mod 256), overwrite mode, caret on the first hex cell, VisibleRows
  // data rows shown.
  explicit TInputRig(int Size = 256, int VisibleRows = 4) {
    std::vector<uint8_t> data(static_cast<size_t>(Size));
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
    Load(data);
    View.SetFontMetrics(8, 14);
    View.SetClientSize(2000, VisibleRows * 16 + 4);
  }

  // A fresh, unmodified document holding Data, with nothing to undo.
  void Load(const std::vector<uint8_t>& Data) {
    Doc.NewDocument();
    if (!Data.empty()) Doc.AppendBuffer(Data.data(), static_cast<int>(Data.size()), false);
    Doc.ResetUndo();
    Doc.SetModified(false);
    Doc.ResetSelection();
    Doc.SetCaret(0, false);
    View.Clamp();
  }

  // A key as the keyboard delivers it: the modifier keys go down first.
  THexInputResult Key(THexKey Key, THexShiftState Shift = 0) {
    if ((Shift & ssCtrl) != 0) Input.KeyDown(hkControl, ssCtrl);
    if ((Shift & ssShift) != 0)
      Input.KeyDown(hkShift, static_cast<THexShiftState>(Shift & (ssShift | ssCtrl)));
    return Input.KeyDown(Key, Shift);
  }

  // A typed character after the key press that produced it.
  THexInputResult Type(char16_t Char, THexShiftState Shift = 0) {
    Key(hkOther, Shift);
    return Input.KeyPress(Char);
  }

  void TypeText(const std::u16string& Text) {
    for (char16_t c : Text) Type(c);
  }

  // The point at X pixels into the cell (Col, Row).
  THexCellHit Cell(int Col, int Row, int XInCell = 1) const {
    return THexCellHit{Col, Row, XInCell, View.CharWidth()};
  }

  std::vector<uint8_t> Bytes() const { return BytesOf(Doc); }

  static std::vector<uint8_t> BytesOf(const THexViewedDocument& Document) {
    std::vector<uint8_t> out(static_cast<size_t>(Document.DataSize()));
    if (!out.empty()) Document.ReadBuffer(out.data(), 0, Document.DataSize());
    return out;
  }
};

}  // namespace hexview_test
