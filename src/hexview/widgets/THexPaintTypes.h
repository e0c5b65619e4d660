#pragma once
// What a paint of the hex view is handed besides the document: the painting properties, the
// view's state at paint time and the cell-drawing hook.
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

#include "hexview/engine/HexInputTypes.h"

class QPainter;

struct THexPaintOptions {
  bool DrawGridLines = false;
  bool DrawGutter3D = true;
  bool FocusFrame = true;
  bool HideSelection = false;
  bool GraySelectionIfNotFocused = false;
  bool ShowPositionIfNotFocused = false;
};

struct THexPaintView {
  int64_t TopRow = 2;
  int LeftCol = 2;
  bool Focused = false;
  // The field painted as active (the caret's field when the paint was asked for).
  bool ActiveCharField = false;
  // The current cell.
  int CaretCol = 2;
  int64_t CaretRow = 2;
  // The caret is drawn (focused and in the visible phase of its blink), in this shape
  // (never ckAuto here).
  bool CaretVisible = false;
  THexCaretKind CaretShape = ckFull;
  // The drop marker's cell, or -1.
  int DropCol = -1;
  int64_t DropRow = -1;
};

// Called for every painted cell of the gutter, the ruler and the data fields, after the
// canvas's brush (fill outside the character box), pen (text colour) and background (the
// character box) have been set. The handler may change them and AWideText, or draw the cell
// itself and set ADefaultDraw to false. ARect is the character box of data and ruler cells
// and the whole cell of gutter cells. Data cells show only the first character of the text.
using THexDrawCellEvent = std::function<void(QPainter& ACanvas, int ACol, int64_t ARow, QString& AWideText,
                                             const QRect& ARect, bool& ADefaultDraw)>;
