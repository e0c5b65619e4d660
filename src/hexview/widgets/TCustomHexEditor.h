#pragma once
// The hex view control: a scroll area that shows one THexDocument as a grid of offsets,
// nibbles and characters, draws its own caret, and turns keyboard, mouse, wheel and input
// method events into the document's operations. It owns the document, its colours and its
// bookmark images. What changed in the document reaches it only through THexViewUpdates.
//
// Geometry: cells are in logical pixels; everything is painted at the device pixel ratio
// (no cached bitmaps), so it stays sharp on HiDPI screens.
#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <memory>

#include "hexview/engine/THexDocument.h"
#include "hexview/widgets/THexBookmarkImages.h"
#include "hexview/widgets/THexColors.h"
#include "hexview/widgets/THexGlyphCache.h"
#include "hexview/widgets/THexGridMetrics.h"
#include "hexview/widgets/THexPaintTypes.h"

class QTimer;
class THexViewUpdates;

class TCustomHexEditor : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TCustomHexEditor(QWidget* Parent = nullptr);
  ~TCustomHexEditor() override;

  THexDocument& Document() { return *FDocument; }
  const THexDocument& Document() const { return *FDocument; }

  // ---- font and geometry ---------------------------------------------------------------
  // The system's fixed-width font at 11 points, with an installed CJK font behind it for
  // Unicode characters. Change it with setFont; the grid follows.
  static QFont DefaultFont();
  int CharWidth() const { return FMetrics.CharWidth(); }
  int RowHeight() const { return FMetrics.RowHeight(); }
  const THexGridMetrics& Metrics() const { return FMetrics; }
  // Font size in points (the zoom of Ctrl+Shift+wheel).
  int FontSize() const;
  void SetFontSize(int Value);

  // ---- scrolling --------------------------------------------------------------------------
  int TopRow() const { return FTopRow; }
  int LeftCol() const { return FLeftCol; }
  // Clamped to the grid; fires OnTopLeftChanged when it moved.
  void SetTopLeft(int Row, int Col);
  int VisibleRowCount() const;
  int VisibleColCount() const;
  // The cell under a viewport point (clamped to the grid).
  THexLayout::TCell MouseToCell(QPoint Point) const;
  QRect CellRect(int Col, int Row) const;
  // The caret's cell (the current cell).
  THexLayout::TCell CaretCell() const;
  // Scrolls so that the caret's cell is visible.
  void ScrollToCaret();

  // ---- painting properties ------------------------------------------------------------------
  THexColors& Colors() { return FColors; }
  void SetColors(const THexColors& Value) { FColors = Value; }
  bool DrawGridLines() const { return FOptions.DrawGridLines; }
  void SetDrawGridLines(bool Value);
  bool DrawGutter3D() const { return FOptions.DrawGutter3D; }
  void SetDrawGutter3D(bool Value);
  bool FocusFrame() const { return FOptions.FocusFrame; }
  void SetFocusFrame(bool Value);
  bool HideSelection() const { return FOptions.HideSelection; }
  void SetHideSelection(bool Value);
  bool GraySelectionIfNotFocused() const { return FOptions.GraySelectionIfNotFocused; }
  void SetGraySelectionIfNotFocused(bool Value);
  bool ShowPositionIfNotFocused() const { return FOptions.ShowPositionIfNotFocused; }
  void SetShowPositionIfNotFocused(bool Value);
  // The 200 x 10 bookmark bitmap; a null image restores the drawn tiles. Another size raises
  // EHexEditor "Invalid bookmark bitmap (must be 10 x 200 px)".
  const QImage& BookmarkBitmap() const { return FBookmarks.Bitmap(); }
  void SetBookmarkBitmap(const QImage& Value);

  // ---- caret --------------------------------------------------------------------------------
  THexCaretKind CaretKind() const { return FCaretKind; }
  void SetCaretKind(THexCaretKind Value);
  // The shape drawn: CaretKind with ckAuto resolved.
  THexCaretKind CaretShape() const;
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }
  // The drop marker's cell, or (-1, -1) when none is shown.
  void SetDropMarker(int Col, int Row);

  // Renders the whole viewport as it would be painted now (for tests and print previews).
  void Render(QPainter& Painter, const QRect& Exposed);

  // ---- events -------------------------------------------------------------------------------
  THexNotifyEvent OnChange;
  THexNotifyEvent OnSelectionChanged;
  THexProgressEvent OnProgress;
  THexDrawCellEvent OnDrawCell;
  THexNotifyEvent OnInvalidKey;
  THexNotifyEvent OnTopLeftChanged;
  // Key events run before the control handles the key; setting Key to 0 cancels it.
  std::function<void(int& Key, Qt::KeyboardModifiers Modifiers)> OnKeyDown;
  std::function<void(int Key, Qt::KeyboardModifiers Modifiers)> OnKeyUp;
  // May change the character typed; 0 cancels it.
  std::function<void(char16_t& Key)> OnKeyPress;
  std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, QPoint Point)> OnMouseDown;
  std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, QPoint Point)> OnMouseUp;
  THexNotifyEvent OnDblClick;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void scrollContentsBy(int Dx, int Dy) override;
  bool focusNextPrevChild(bool Next) override;

  // Repaints the whole view (after any state change that affects the picture).
  void Repaint();
  // Recomputes metrics, scroll ranges and, with AutoBytesPerRow, the bytes per row.
  void Relayout();
  // Shows the caret at once and restarts its blinking.
  void RestartCaret();

 private:
  void HookDocument();
  void UpdateFontMetrics();
  void UpdateScrollBars();
  void BlinkCaret();
  void CaretMoved();
  void SetOption(bool THexPaintOptions::*Option, bool Value);
  THexPaintView PaintView() const;

  std::unique_ptr<THexDocument> FDocument;
  std::unique_ptr<THexViewUpdates> FUpdates;
  THexColors FColors;
  THexGridMetrics FMetrics;
  THexGlyphCache FGlyphs;
  THexBookmarkImages FBookmarks;
  THexPaintOptions FOptions;
  THexCaretKind FCaretKind = ckAuto;
  bool FWantTabs = true;
  int FTextHeight = 1;
  int FTopRow = 2;
  int FLeftCol = 2;
  int FDropCol = -1;
  int FDropRow = -1;
  QTimer* FBlinkTimer = nullptr;
  bool FCaretOn = false;
  bool FPaintedCharField = false;
  // Last caret cell seen, to notice moves in change notifications.
  THexLayout::TCell FLastCaret{2, 2};
  bool FInScrollUpdate = false;
};
