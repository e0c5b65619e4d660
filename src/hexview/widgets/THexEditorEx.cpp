#include "hexview/widgets/THexEditorEx.h"

THexEditorEx::THexEditorEx(QWidget* Parent) : TCustomHexEditor(Parent) {
  Input().SetEditorKeys(true);
  Input().SetZoomOnWheel(true);
}
