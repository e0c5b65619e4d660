#pragma once
// The hex view control as the program uses it: TCustomHexEditor plus Ctrl+A (select all),
// Ctrl+Z and Ctrl+Shift+Z (undo, redo), the double click that selects one byte, and zooming
// with the wheel (ZoomOnWheel). The keys themselves are the input rules' editor keys.
#include "hexview/widgets/TCustomHexEditor.h"

class THexEditorEx : public TCustomHexEditor {
  Q_OBJECT
 public:
  explicit THexEditorEx(QWidget* Parent = nullptr);

  // Ctrl+wheel changes the bytes per row, Ctrl+Shift+wheel the font size.
  bool ZoomOnWheel() const { return Input().ZoomOnWheel(); }
  void SetZoomOnWheel(bool Value) { Input().SetZoomOnWheel(Value); }
};
