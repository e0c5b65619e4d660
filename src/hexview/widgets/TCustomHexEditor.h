#pragma once
// The hex view control: a scroll area that shows one document as a grid of offsets,
// nibbles and characters, draws its own caret, and turns keyboard, mouse, wheel and input
// method events into calls of the headless input rules (THexInput), carrying out what they
// return. It owns the document with its view (THexViewedDocument: the caret, selection and
// layout shown here), the viewport, the input rules, the colours and the bookmark images. What changed in the
// document reaches it only through THexViewUpdates, one change record per toolkit event (Gesture).
//
// Geometry: cells are in logical pixels; everything is painted at the device pixel ratio
// (no cached bitmaps), so it stays sharp on HiDPI screens.
#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexInput.h"
#include "hexview/engine/THexScrollMap.h"
#include "hexview/engine/THexViewport.h"
#include "hexview/widgets/THexBookmarkImages.h"
#include "hexview/widgets/THexColors.h"
#include "hexview/widgets/THexGlyphCache.h"
#include "hexview/widgets/THexGridMetrics.h"
#include "hexview/widgets/THexPaintTypes.h"
#include "hexview/widgets/THexPixelShift.h"

class QTimer;
class THexViewUpdates;

class TCustomHexEditor : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TCustomHexEditor(QWidget* Parent = nullptr);
  ~TCustomHexEditor() override;

  THexViewedDocument& Document() { return *FDocument; }
  const THexViewedDocument& Document() const { return *FDocument; }
  THexViewport& Viewport() { return FViewport; }
  const THexViewport& Viewport() const { return FViewport; }
  THexInput& Input() { return FInput; }
  const THexInput& Input() const { return FInput; }

  // ---- font and geometry ---------------------------------------------------------------
  // The system's fixed-width font at 11 points, with an installed CJK font behind it for
  // Unicode characters. Change the font with setFont; the grid follows.
  static QFont DefaultFont();
  int CharWidth() const { return FMetrics.CharWidth(); }
  int RowHeight() const { return FMetrics.RowHeight(); }
  const THexGridMetrics& Metrics() const { return FMetrics; }
  // Chooses BytesPerRow from the window's width, now and on every resize.
  bool AutoBytesPerRow() const { return FDocument->Layout().AutoBytesPerRow(); }
  void SetAutoBytesPerRow(bool Value);
  // Font size in points (the zoom of Ctrl+Shift+wheel).
  int FontSize() const;
  void SetFontSize(int Value);

  // ---- scrolling and cells --------------------------------------------------------------------
  int64_t TopRow() const { return FViewport.TopRow(); }
  int LeftCol() const { return FViewport.LeftCol(); }
  // Clamped to the grid; fires OnTopLeftChanged when the view moved.
  void SetTopLeft(int64_t Row, int Col);
  int VisibleRowCount() const { return FViewport.VisibleRows(); }
  int VisibleColCount() const { return FViewport.VisibleCols(); }
  // The width the view needs to show its rows whole: every column, the frame and the
  // vertical scroll bar.
  int WholeRowsWidth() const;
  int64_t FirstVisibleOffset() const { return FViewport.FirstVisibleOffset(); }
  int64_t LastVisibleOffset() const { return FViewport.LastVisibleOffset(); }
  // The cell under a viewport point.
  THexCellHit MouseToCell(QPoint Point) const { return FViewport.HitTest(Point.x(), Point.y()); }
  // A cell's rectangle in viewport coordinates.
  QRect CellRect(int Col, int64_t Row) const;
  // The caret's (current) cell.
  int CaretCol() const { return FInput.CaretCol(); }
  int64_t CaretRow() const { return FInput.CaretRow(); }
  // Moves the caret to Offset from Origin (0 start, 1 caret, 2 last byte); see THexInput::Seek.
  int64_t Seek(int64_t Offset, int Origin);

  // ---- drag and drop ------------------------------------------------------------------------
  // The position a drop at a viewport point would insert at; shows the drop marker there.
  int64_t DropPositionAt(QPoint Point);
  void ClearDropPosition();
  bool MouseOverSelection() const;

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
  // EHexEditor "Invalid bookmark bitmap (must be 10 x 200 px)" and keeps the images.
  const QImage& BookmarkBitmap() const { return FBookmarks.Bitmap(); }
  void SetBookmarkBitmap(const QImage& Value);

  // ---- caret and keys -----------------------------------------------------------------------
  THexCaretKind CaretKind() const { return FCaretKind; }
  void SetCaretKind(THexCaretKind Value);
  // The shape drawn: CaretKind with ckAuto resolved.
  THexCaretKind CaretShape() const;
  // Tab and Shift+Tab switch fields (true) instead of moving the focus.
  bool WantTabs() const { return FInput.WantTabs(); }
  void SetWantTabs(bool Value) { FInput.SetWantTabs(Value); }

  // Paints the viewport's Exposed part as it would be painted now (tests, previews).
  void Render(QPainter& Painter, const QRect& Exposed);

  // ---- events -------------------------------------------------------------------------------
  THexNotifyEvent OnChange;
  THexNotifyEvent OnSelectionChanged;
  THexProgressEvent OnProgress;
  THexDrawCellEvent OnDrawCell;
  THexNotifyEvent OnInvalidKey;
  THexNotifyEvent OnTopLeftChanged;
  // Each change record of the document (THexViewChange), after the view has taken it in:
  // for panels that show something of the document, such as the inspector.
  std::function<void(const THexViewChange& Change)> OnViewChanged;
  // The typed notifications of the document (THexDocument) and of this view of it
  // (THexEditView), each once per event at the most.
  std::function<void(bool Modified)> OnModifiedChanged;
  std::function<void(bool CanUndo, bool CanRedo)> OnUndoAvailabilityChanged;
  std::function<void(const THexBookmarks& Bookmarks)> OnBookmarksChanged;
  std::function<void(int64_t SelFirst, int64_t SelLast)> OnSelectionRangeChanged;
  std::function<void(const THexLayout& Layout)> OnLayoutChanged;
  // Runs before the control handles a key press; setting Key to 0 cancels it.
  std::function<void(int& Key, Qt::KeyboardModifiers Modifiers)> OnKeyDown;
  // Runs before a typed character is handled; may change it, 0 cancels it.
  std::function<void(char16_t& Key)> OnKeyPress;
  std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, QPoint Point)> OnMouseDown;
  THexNotifyEvent OnDblClick;
  // An edit the user started was refused (for instance "Cannot update undo storage"); the
  // document is as it was. Unassigned, the message is shown in a message box.
  std::function<void(const std::string& Message)> OnError;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void scrollContentsBy(int Dx, int Dy) override;
  bool focusNextPrevChild(bool Next) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void inputMethodEvent(QInputMethodEvent* Event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;

  // Carries out what an input event asks of the screen.
  void Apply(const THexInputResult& Result);
  // Runs one toolkit event as one operation of the document: the view hears of everything
  // the event changed once, when it is done, and errors are shown after that (a message box
  // runs events of its own, which must not see a gesture half told).
  void Gesture(const std::function<void()>& Body);
  // What a result asks beyond the screen: a clipboard key and the start of a drag of the
  // selection. The bare control does neither.
  virtual void ClipboardCommand(THexClipboardCommand) {}
  virtual void StartDrag() {}

 private:
  void HookDocument();
  void UpdateFontMetrics();
  void Relayout();
  void DocumentLayoutChanged();
  // With AutoBytesPerRow: the bytes per row that fit the window's width.
  void ApplyAutoBytesPerRow();
  void RepaintBytes(int64_t First, int64_t Last);
  void RepaintRows(int64_t FirstRow, int64_t LastRow);
  void RepaintCaret(const THexCursorState& Where);
  void CursorChanged();
  void FollowCaret();
  void UpdateScrollBars();
  void TopLeftMoved();
  // Moves the pixels on screen from the position they show to the current one, or asks for
  // all of them again when that cannot be done (THexPixelShift).
  void ShiftPixels();
  void RestartCaret();
  void BlinkCaret();
  void Type(const std::u16string& Text);
  void AutoScroll();
  void SetOption(bool THexPaintOptions::*Option, bool Value);
  void ShowError(const std::string& Message);
  THexPaintView PaintView() const;

  std::unique_ptr<THexViewedDocument> FDocument;
  THexViewport FViewport;
  THexInput FInput;
  std::unique_ptr<THexViewUpdates> FUpdates;
  THexColors FColors;
  THexGridMetrics FMetrics;
  THexGlyphCache FGlyphs;
  THexBookmarkImages FBookmarks;
  THexPaintOptions FOptions;
  THexCaretKind FCaretKind = ckAuto;
  int FTextHeight = 1;
  QTimer* FBlinkTimer = nullptr;
  QTimer* FScrollTimer = nullptr;
  bool FCaretOn = false;
  // The caret cell last seen, so a change notification can tell that the caret moved.
  THexLayout::TCell FLastCaret{2, 2};
  bool FFollowPending = false;
  bool FInScrollUpdate = false;
  // Rows to vertical scroll-bar values (several rows a step in very long documents).
  THexScrollMap FScrollMap;
  bool FInRelayout = false;
  // The scroll position the pixels on screen were painted at; none after a layout change.
  std::optional<THexScrollPosition> FShown;
  // Wheel rotation not yet a whole notch (touchpads send small steps).
  int FWheelRest = 0;
  QPoint FLastMouse;
  // Gestures under way, and the errors they will show when they end.
  int FGestureDepth = 0;
  std::vector<std::string> FGestureErrors;
};
