#pragma once
// Where the buttons of a button strip go: equal buttons filling rows from the left, as
// many per row as the client width holds (at least one), rows from the top. Positions are
// in the strip's content, before any scrolling; the first row starts at BorderTop.
//
// The layout also answers the strip's pointer questions: which button is under a point,
// and where a dragged button would be inserted.
#include <cstdint>

struct TButtonRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const TButtonRect&) const = default;
};

// The mark a drag shows on the button under the pointer: the dragged button lands before
// or after it.
enum class TInsertSide : uint8_t { isNone, isBefore, isAfter };

struct TDropTarget {
  int MarkIndex = -1;                      // the button that carries the mark, or -1
  TInsertSide Side = TInsertSide::isNone;  // which edge of it
  int InsertAt = -1;                       // index in the list before the move, 0..count
  bool operator==(const TDropTarget&) const = default;
};

class TButtonLayout {
 public:
  // COUNT buttons of BUTTONWIDTH by BUTTONHEIGHT in a strip CLIENTWIDTH wide. With
  // FULLSIZE each button has a row of its own. Sizes below 1 count as 1.
  TButtonLayout(int count, int clientWidth, int buttonWidth, int buttonHeight, bool fullSize = false,
                int borderTop = 0);

  int Count() const { return FCount; }
  int PerRow() const { return FPerRow; }
  int Rows() const;
  TButtonRect RectOf(int index) const;
  // The row INDEX sits in (0 for an index outside the buttons).
  int RowOf(int index) const;

  // The button under (X, Y), or -1.
  int IndexAt(int x, int y) const;
  // Where a button dragged to (X, Y) goes: over a button's left half before it, over its
  // right half after it; past the last button after the last one; nowhere (-1) above the
  // first row or with no buttons.
  TDropTarget DropAt(int x, int y) const;

  // The strip's height: BORDER + rows x button height. BORDER is 6 for a strip with a
  // border, else 2 plus 2 for each bevel edge (top, bottom).
  static int Border(bool bordered, bool bevelTop, bool bevelBottom);
  int Height(int border) const { return border + Rows() * FButtonHeight; }

  // The index a button at FROM has after it is moved to INSERTAT (an index before the
  // move, 0..count); FROM itself when the move changes nothing.
  static int MovedIndex(int from, int insertAt);

  // The first visible row after scrolling INDEX into a window of VISIBLEROWS rows whose
  // first row is TOPROW: unchanged when the row is already visible.
  int ScrollTopFor(int index, int topRow, int visibleRows) const;

 private:
  int FCount;
  int FButtonWidth;
  int FButtonHeight;
  int FPerRow;
  int FBorderTop;
};
