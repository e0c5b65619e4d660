#pragma once
// The hex view control as the program uses it: TCustomHexEditor plus select-all, undo and
// redo keys, the double click that selects one byte, and zooming with the wheel.
#include "hexview/widgets/TCustomHexEditor.h"

class THexEditorEx : public TCustomHexEditor {
  Q_OBJECT
 public:
  explicit THexEditorEx(QWidget* Parent = nullptr);

  // Ctrl+wheel changes the bytes per row, Ctrl+Shift+wheel the font size.
  bool ZoomOnWheel() const { return FZoomOnWheel; }
  void SetZoomOnWheel(bool Value) { FZoomOnWheel = Value; }

 private:
  bool FZoomOnWheel = true;
};
