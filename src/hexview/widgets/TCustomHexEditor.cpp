#include "hexview/widgets/TCustomHexEditor.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "common/widgets/TWaitCursor.h"
#include "hexview/widgets/HexQtInput.h"
#include "hexview/widgets/THexPainter.h"
#include "hexview/widgets/THexPixelShift.h"
#include "hexview/widgets/THexViewUpdates.h"

namespace {
// Period of the auto-scroll while a selection is dragged past the window's edge.
constexpr int AutoScrollMs = 60;
}  // namespace

TCustomHexEditor::TCustomHexEditor(QWidget* Parent)
    : QAbstractScrollArea(Parent),
      FDocument(std::make_unique<THexViewedDocument>()),
      FViewport(FDocument->Layout()),
      FInput(*FDocument, FViewport) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setMouseTracking(true);
  FBlinkTimer = new QTimer(this);
  connect(FBlinkTimer, &QTimer::timeout, this, [this] { BlinkCaret(); });
  FScrollTimer = new QTimer(this);
  FScrollTimer->setInterval(AutoScrollMs);
  connect(FScrollTimer, &QTimer::timeout, this, [this] { AutoScroll(); });
  FColors.OnChange = [this](THexColorIndex) { viewport()->update(); };
  // The bare control neither zooms nor has the editor keys; THexEditorEx turns them on.
  FInput.SetZoomOnWheel(false);
  FInput.SetEditorKeys(false);
  HookDocument();
  setFont(DefaultFont());
  UpdateFontMetrics();
  FDocument->NewDocument("Untitled");
  Relayout();
}

TCustomHexEditor::~TCustomHexEditor() = default;

void TCustomHexEditor::HookDocument() {
  THexViewedDocument& doc = *FDocument;
  FUpdates = std::make_unique<THexViewUpdates>(
      doc, THexViewUpdates::TActions{[this] { DocumentLayoutChanged(); }, [this] { viewport()->update(); },
                                     [this](int64_t First, int64_t Last) { RepaintBytes(First, Last); },
                                     [this](const THexCursorState& Where) { RepaintCaret(Where); },
                                     [this] { CursorChanged(); }});
  doc.OnViewChange = [this](const THexViewChange& Change) {
    FUpdates->Handle(Change);
    if (OnViewChanged) OnViewChanged(Change);
  };
  doc.OnChange = [this] {
    if (OnChange) OnChange();
  };
  doc.OnSelectionChanged = [this] {
    if (OnSelectionChanged) OnSelectionChanged();
  };
  doc.OnModifiedChanged = [this](bool Modified) {
    if (OnModifiedChanged) OnModifiedChanged(Modified);
  };
  doc.OnUndoAvailabilityChanged = [this](bool CanUndo, bool CanRedo) {
    if (OnUndoAvailabilityChanged) OnUndoAvailabilityChanged(CanUndo, CanRedo);
  };
  doc.OnBookmarksChanged = [this](const THexBookmarks& Bookmarks) {
    if (OnBookmarksChanged) OnBookmarksChanged(Bookmarks);
  };
  doc.OnSelectionRangeChanged = [this](int64_t First, int64_t Last) {
    if (OnSelectionRangeChanged) OnSelectionRangeChanged(First, Last);
  };
  doc.OnLayoutChanged = [this](const THexLayout& Layout) {
    if (OnLayoutChanged) OnLayoutChanged(Layout);
  };
  doc.OnProgress = [this](THexProgressKind Kind, const std::string& Name, int Percent, bool& Cancel) {
    if (OnProgress) OnProgress(Kind, Name, Percent, Cancel);
  };
  // The selection notification arrives after the operation that caused it has returned.
  doc.PostSelectionNotify = [this] {
    QMetaObject::invokeMethod(
        this, [this] { FDocument->DeliverSelectionChanged(); }, Qt::QueuedConnection);
  };
  doc.WaitCursorPush = &TWaitCursor::Push;
  doc.WaitCursorPop = &TWaitCursor::Pop;
}

// ---- font and geometry ------------------------------------------------------------------------

QFont TCustomHexEditor::DefaultFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(11);
  // The system's name may be an alias ("monospace"); the installed family it stands for goes
  // first, so that a fallback family listed after it cannot be taken in its place.
  const QString fixed = QFontInfo(font).family();
  QStringList families{fixed};
  // An installed CJK font behind the fixed one, for 16-bit characters the fixed font lacks.
  for (const QString& family : QFontDatabase::families(QFontDatabase::SimplifiedChinese)) {
    // The first public family other than the fixed one is enough; the loop ends there. Without
    // one, the list holds only the fixed font.
    if (!QFontDatabase::isPrivateFamily(family) && family != fixed) {
      families.append(family);
      break;
    }
  }
  font.setFamilies(families);
  return font;
}

int TCustomHexEditor::FontSize() const {
  // QFont gives -1 here when the font was set by pixel size instead of points.
  return font().pointSize();
}

// Only sets the font. Measuring, layout and the caret follow from the FontChange event in
// changeEvent. Values below 1 and the present size are ignored.
void TCustomHexEditor::SetFontSize(int Value) {
  if (Value < 1 || Value == FontSize()) return;
  QFont f = font();
  f.setPointSize(Value);
  setFont(f);
}

void TCustomHexEditor::UpdateFontMetrics() {
  const QFontMetrics fm(font());
  const int cw = std::max(1, fm.horizontalAdvance(QLatin1Char('w')));
  FTextHeight = std::max(1, fm.height());
  FGlyphs.SetFont(font(), cw);
  FViewport.SetFontMetrics(cw, FTextHeight);
  FInput.SetFontPointSize(FontSize());
  FMetrics.Update(FViewport.Widths(), FDocument->Layout(), cw, FTextHeight);
}

void TCustomHexEditor::Relayout() {
  if (FInRelayout) return;
  FInRelayout = true;
  FViewport.SetClientSize(viewport()->width(), viewport()->height());
  FMetrics.Update(FViewport.Widths(), FDocument->Layout(), FViewport.CharWidth(), FTextHeight);
  FInRelayout = false;
  const int64_t top = TopRow();
  const int left = LeftCol();
  FViewport.Clamp();
  UpdateScrollBars();
  // The pixels on screen were painted with other metrics: nothing of them can be moved.
  FShown.reset();
  if (top != TopRow() || left != LeftCol()) TopLeftMoved();
  viewport()->update();
  FShown = THexScrollPosition{TopRow(), LeftCol()};
}

void TCustomHexEditor::DocumentLayoutChanged() {
  Relayout();
  // Another layout may fit another number of bytes per row. The change record arrives after
  // the operation, so the document may be changed again from here.
  ApplyAutoBytesPerRow();
}

void TCustomHexEditor::SetAutoBytesPerRow(bool Value) {
  FDocument->SetAutoBytesPerRow(Value);
  ApplyAutoBytesPerRow();
}

// Does nothing unless the layout has the automatic width on, so callers need not check. It uses
// the viewport's present character width and must therefore follow UpdateFontMetrics after a font
// change.
void TCustomHexEditor::ApplyAutoBytesPerRow() {
  if (FDocument->Layout().AutoBytesPerRow())
    FDocument->ApplyAutoBytesPerRow(FViewport.CharWidth(), viewport()->width());
}

int TCustomHexEditor::WholeRowsWidth() const {
  const THexColumnWidths& widths = FViewport.Widths();
  int grid = 0;
  for (int c = 0; c < widths.ColCount(); ++c) grid += widths.Pixels(c, FViewport.CharWidth());
  return grid + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

void TCustomHexEditor::UpdateScrollBars() {
  FInScrollUpdate = true;
  FScrollMap = THexScrollMap(FViewport.MaxTopRow() - 2);
  verticalScrollBar()->setRange(0, FScrollMap.Maximum());
  verticalScrollBar()->setPageStep(FScrollMap.BarStep(FViewport.VisibleRows()));
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setValue(FScrollMap.ToBar(TopRow() - 2));
  horizontalScrollBar()->setRange(0, FViewport.MaxLeftCol() - 2);
  horizontalScrollBar()->setPageStep(FViewport.VisibleCols());
  horizontalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setValue(LeftCol() - 2);
  FInScrollUpdate = false;
}

void TCustomHexEditor::TopLeftMoved() {
  FInScrollUpdate = true;
  verticalScrollBar()->setValue(FScrollMap.ToBar(TopRow() - 2));
  horizontalScrollBar()->setValue(LeftCol() - 2);
  FInScrollUpdate = false;
  ShiftPixels();
  if (OnTopLeftChanged) OnTopLeftChanged();
}

void TCustomHexEditor::ShiftPixels() {
  const THexScrollPosition now{TopRow(), LeftCol()};
  QWidget* view = viewport();
  std::optional<THexPixelShifts> shift;
  if (FShown && view->isVisible())
    shift = HexPixelShift(FMetrics, view->size(), view->devicePixelRatioF(), *FShown, now);
  FShown = now;
  if (!shift) {
    view->update();
    return;
  }
  // What the gesture changed besides the position is repainted where it shows after the
  // move: the view's updates are asked for after this, in the new position's coordinates.
  for (const THexPixelShift& part : {shift->Rows, shift->Cols})
    if (!part.Area.isEmpty()) view->scroll(part.Dx, part.Dy, part.Area);
}

void TCustomHexEditor::SetTopLeft(int64_t Row, int Col) {
  if (FViewport.SetTopLeft(Col, Row)) TopLeftMoved();
}

void TCustomHexEditor::scrollContentsBy(int, int) {
  if (FInScrollUpdate) return;
  SetTopLeft(FScrollMap.FromBar(verticalScrollBar()->value()) + 2, horizontalScrollBar()->value() + 2);
}

QRect TCustomHexEditor::CellRect(int Col, int64_t Row) const {
  return FMetrics.CellRect(Col, Row, LeftCol(), TopRow());
}

int64_t TCustomHexEditor::Seek(int64_t Offset, int Origin) {
  const int64_t top = TopRow();
  const int left = LeftCol();
  const int64_t pos = FInput.Seek(Offset, Origin);
  if (top != TopRow() || left != LeftCol()) TopLeftMoved();
  return pos;
}

// ---- drag and drop ------------------------------------------------------------------------------

int64_t TCustomHexEditor::DropPositionAt(QPoint Point) {
  const THexInputResult result = FInput.DropPositionAt(MouseToCell(Point));
  Apply(result);
  return result.DropPosition;
}

void TCustomHexEditor::ClearDropPosition() {
  if (FInput.ClearDropPosition()) viewport()->update();
}

bool TCustomHexEditor::MouseOverSelection() const {
  return FInput.MouseOverSelection(MouseToCell(viewport()->mapFromGlobal(QCursor::pos())));
}

// ---- painting ---------------------------------------------------------------------------------

void TCustomHexEditor::SetOption(bool THexPaintOptions::*Option, bool Value) {
  // The pointer to member lets all the option setters share this check, which spares a repaint
  // when the value stays the same.
  if (FOptions.*Option == Value) return;
  FOptions.*Option = Value;
  viewport()->update();
}

void TCustomHexEditor::SetDrawGridLines(bool Value) {
  SetOption(&THexPaintOptions::DrawGridLines, Value);
}
void TCustomHexEditor::SetDrawGutter3D(bool Value) {
  SetOption(&THexPaintOptions::DrawGutter3D, Value);
}
void TCustomHexEditor::SetFocusFrame(bool Value) {
  SetOption(&THexPaintOptions::FocusFrame, Value);
}
void TCustomHexEditor::SetHideSelection(bool Value) {
  SetOption(&THexPaintOptions::HideSelection, Value);
}
void TCustomHexEditor::SetGraySelectionIfNotFocused(bool Value) {
  SetOption(&THexPaintOptions::GraySelectionIfNotFocused, Value);
}
void TCustomHexEditor::SetShowPositionIfNotFocused(bool Value) {
  SetOption(&THexPaintOptions::ShowPositionIfNotFocused, Value);
}

void TCustomHexEditor::SetBookmarkBitmap(const QImage& Value) {
  FBookmarks.SetBitmap(Value);
  viewport()->update();
}

// A snapshot of the state a single paint needs. The caret shows only with the focus and in the lit
// phase of the blink.
THexPaintView TCustomHexEditor::PaintView() const {
  THexPaintView view;
  view.TopRow = TopRow();
  view.LeftCol = LeftCol();
  view.Focused = hasFocus();
  view.ActiveCharField = FDocument->CaretInCharField();
  view.CaretCol = CaretCol();
  view.CaretRow = CaretRow();
  view.CaretVisible = view.Focused && FCaretOn;
  view.CaretShape = CaretShape();
  // With no marker shown, DropCol and DropRow keep the defaults of THexPaintView.
  if (FInput.DropMarkerShown()) {
    view.DropCol = FInput.DropMarkerCol();
    view.DropRow = FInput.DropMarkerRow();
  }
  return view;
}

void TCustomHexEditor::Render(QPainter& Painter, const QRect& Exposed) {
  // The colours are resolved against the palette on each paint, which is why a palette change
  // needs no more than a repaint.
  const THexPaintContext context{*FDocument, FMetrics,    FGlyphs,   FBookmarks, FColors.Resolve(palette()),
                                 FOptions,   PaintView(), OnDrawCell};
  THexPainter(context).Paint(Painter, viewport()->rect(), Exposed);
}

void TCustomHexEditor::paintEvent(QPaintEvent* Event) {
  QPainter painter(viewport());
  // Each part asked for on its own: the rows of the caret's old and new places may lie far
  // apart, and what lies between them has not changed.
  for (const QRect& part : Event->region()) {
    try {
      Render(painter, part);
    } catch (const std::exception&) {
      // Bytes the document can no longer read (its file was written into by another
      // program) are not drawn; the window says why elsewhere. An exception must not leave
      // an event handler.
      painter.fillRect(part, palette().color(QPalette::Base));
    }
  }
}

void TCustomHexEditor::RepaintBytes(int64_t First, int64_t Last) {
  const int bytesPerRow = FDocument->BytesPerRow();
  // To the end of the data: no further than the window's last row.
  RepaintRows(First / bytesPerRow + 2, Last < 0 ? FViewport.LastVisibleRow() + 1 : Last / bytesPerRow + 2);
}

void TCustomHexEditor::RepaintRows(int64_t FirstRow, int64_t LastRow) {
  if (LastRow < TopRow() || FirstRow > FViewport.LastVisibleRow() + 1) return;
  // Gutter to right edge: both fields show the bytes, the gutter the caret's row.
  const int top = FMetrics.RowTop(std::max<int64_t>(FirstRow, TopRow()), TopRow());
  const int64_t bottom = FMetrics.DataTop() + (LastRow + 1 - TopRow()) * int64_t{FMetrics.RowHeight()};
  const int height = static_cast<int>(std::min<int64_t>(bottom, viewport()->height())) - top;
  viewport()->update(QRect(0, top, viewport()->width(), height));
}

void TCustomHexEditor::RepaintCaret(const THexCursorState& Where) {
  THexLayout::TCell cell = FDocument->Layout().PositionToCell(Where.CaretPos, Where.InCharField);
  if (Where.SecondNibble && !Where.InCharField) ++cell.Col;
  // Its row shows it in the gutter and as the twin frame in the other field; the ruler
  // marks its column.
  RepaintRows(cell.Row, cell.Row);
  if (FDocument->Layout().ShowRuler())
    viewport()->update(CellRect(cell.Col, 0).intersected(viewport()->rect()));
}

void TCustomHexEditor::CursorChanged() {
  // The caret's cell may have moved without an input event (an edit, undo, a bookmark jump
  // from a menu): once the event, if any, has been handled, the grid brings its current cell
  // into view.
  if (FFollowPending) return;
  // Several cursor changes before the event loop runs again share one queued call.
  FFollowPending = true;
  QMetaObject::invokeMethod(
      this, [this] { FollowCaret(); }, Qt::QueuedConnection);
}

void TCustomHexEditor::FollowCaret() {
  // Cleared first, so that a cursor change during the work below can queue another call.
  FFollowPending = false;
  const THexLayout::TCell caret{CaretCol(), CaretRow()};
  // Apply also records the caret in FLastCaret, so a move that an input event has already dealt
  // with ends here without a second scroll.
  if (caret.Col == FLastCaret.Col && caret.Row == FLastCaret.Row) return;
  FLastCaret = caret;
  if (FInput.ScrollCaretIntoView()) TopLeftMoved();
  RestartCaret();
}

// ---- caret and focus --------------------------------------------------------------------------

THexCaretKind TCustomHexEditor::CaretShape() const {
  return EffectiveCaretKind(FCaretKind, FDocument->ReadOnlyView(), FDocument->InsertModeChosen());
}

void TCustomHexEditor::SetCaretKind(THexCaretKind Value) {
  if (Value == FCaretKind) return;
  FCaretKind = Value;
  RestartCaret();
}

// Starts the blink afresh in its lit phase, so the caret is visible right after a move.
void TCustomHexEditor::RestartCaret() {
  FCaretOn = true;
  const int flash = QApplication::cursorFlashTime();
  // cursorFlashTime covers a whole on-and-off cycle, so the timer gets half of it: 1000 ms toggles
  // the caret every 500 ms. At zero or below, the caret stays lit without blinking.
  if (hasFocus() && flash > 0)
    FBlinkTimer->start(flash / 2);
  else
    FBlinkTimer->stop();
  viewport()->update(CellRect(CaretCol(), CaretRow()));
}

void TCustomHexEditor::BlinkCaret() {
  FCaretOn = !FCaretOn;
  viewport()->update(CellRect(CaretCol(), CaretRow()));
}

void TCustomHexEditor::focusInEvent(QFocusEvent* Event) {
  QAbstractScrollArea::focusInEvent(Event);
  RestartCaret();
  viewport()->update();
}

// Stops both timers and darkens the caret before the input rules are told, then applies whatever
// they ask for. The full repaint is needed because the selection may be drawn differently without
// the focus.
void TCustomHexEditor::focusOutEvent(QFocusEvent* Event) {
  QAbstractScrollArea::focusOutEvent(Event);
  FBlinkTimer->stop();
  FScrollTimer->stop();
  FCaretOn = false;
  Apply(FInput.FocusLost());
  viewport()->update();
}

bool TCustomHexEditor::focusNextPrevChild(bool Next) {
  // With WantTabs the control takes Tab itself (it switches fields).
  if (WantTabs()) return false;
  return QAbstractScrollArea::focusNextPrevChild(Next);
}

void TCustomHexEditor::changeEvent(QEvent* Event) {
  QAbstractScrollArea::changeEvent(Event);
  if (Event->type() == QEvent::FontChange) {
    // The order matters: the layout needs the new cell size, the automatic width needs the new
    // character width, and the caret's cell is known only after both.
    UpdateFontMetrics();
    Relayout();
    ApplyAutoBytesPerRow();
    RestartCaret();
  } else if (Event->type() == QEvent::PaletteChange || Event->type() == QEvent::StyleChange) {
    viewport()->update();
  } else if (Event->type() == QEvent::EnabledChange) {
    // A disabled view does not select what is inserted into it; the document decides.
    Document().SetEnabled(isEnabled());
  }
}

void TCustomHexEditor::resizeEvent(QResizeEvent* Event) {
  QAbstractScrollArea::resizeEvent(Event);
  Relayout();
  ApplyAutoBytesPerRow();
  // The caret is placed again once the new layout is in effect.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (FInput.ScrollCaretIntoView()) TopLeftMoved();
      },
      Qt::QueuedConnection);
}

// ---- input --------------------------------------------------------------------------------------

void TCustomHexEditor::Gesture(const std::function<void()>& Body) {
  ++FGestureDepth;
  try {
    const THexDocument::TOperation operation(*FDocument);
    Body();
  } catch (const std::exception& Error) {
    // What the view does with the change (or a panel told of it) failed; an exception must
    // not leave an event handler.
    FGestureErrors.emplace_back(Error.what());
  }
  if (--FGestureDepth > 0) return;
  std::vector<std::string> errors;
  errors.swap(FGestureErrors);
  for (const std::string& message : errors) ShowError(message);
}

void TCustomHexEditor::ShowError(const std::string& Message) {
  if (FGestureDepth > 0) {
    FGestureErrors.push_back(Message);
  } else if (OnError) {
    OnError(Message);
  } else {
    QMessageBox::critical(this, tr("Error"), QString::fromStdString(Message));
  }
}

void TCustomHexEditor::Apply(const THexInputResult& Result) {
  if (!Result.Error.empty()) ShowError(Result.Error);
  if (Result.InvalidKey) {
    QApplication::beep();
    if (OnInvalidKey) OnInvalidKey();
  }
  if (Result.TopLeftChanged) TopLeftMoved();
  if (Result.FontSizeStep != 0) SetFontSize(std::max(1, FontSize() + Result.FontSizeStep));
  if (Result.CaretMoved || Result.CaretShapeChanged) {
    FLastCaret = {CaretCol(), CaretRow()};
    RestartCaret();
  }
  // The caret's old and new cells are the document's change to tell; the drop marker is the
  // input's own.
  if (Result.Repaint) viewport()->update();
  if (Result.Clipboard != ccNone) ClipboardCommand(Result.Clipboard);
  if (Result.StartDrag) StartDrag();
}

void TCustomHexEditor::keyPressEvent(QKeyEvent* Event) {
  // The key and the character it types are one gesture.
  Gesture([&] {
    int key = Event->key();
    if (OnKeyDown) OnKeyDown(key, Event->modifiers());
    if (key == 0) return;
    const THexInputResult result = FInput.KeyDown(HexKeyFromQt(*Event), HexShiftFromQt(Event->modifiers()));
    Apply(result);
    const std::u16string text = HexTypedText(*Event);
    Type(text);
    // Keys the control has no use for go on to its window (Escape in a dialog, say).
    if (!result.Handled && text.empty()) Event->ignore();
  });
}

void TCustomHexEditor::Type(const std::u16string& Text) {
  // Works by UTF-16 code unit, so a character outside the 16-bit range arrives as two calls. The
  // handler runs before the input rules, and a unit of 0 is not passed on to them.
  for (char16_t c : Text) {
    if (OnKeyPress) OnKeyPress(c);
    if (c != 0) Apply(FInput.KeyPress(c));
  }
}

void TCustomHexEditor::inputMethodEvent(QInputMethodEvent* Event) {
  Gesture([&] { Type(HexTypedText(Event->commitString())); });
  Event->accept();
}

QVariant TCustomHexEditor::inputMethodQuery(Qt::InputMethodQuery Query) const {
  switch (Query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle:
      // Input methods use this rectangle to place their candidate window next to the caret.
      return CellRect(CaretCol(), CaretRow());
    default:
      return QAbstractScrollArea::inputMethodQuery(Query);
  }
}

void TCustomHexEditor::mousePressEvent(QMouseEvent* Event) {
  FLastMouse = Event->position().toPoint();
  setFocus(Qt::MouseFocusReason);
  Gesture([&] {
    if (const std::optional<THexMouseButton> button = HexButtonFromQt(Event->button()))
      Apply(FInput.MouseDown(*button, HexShiftFromQt(Event->modifiers()), MouseToCell(FLastMouse)));
    if (FInput.Tracking()) FScrollTimer->start();
    if (OnMouseDown) OnMouseDown(Event->button(), Event->modifiers(), FLastMouse);
  });
}

void TCustomHexEditor::mouseDoubleClickEvent(QMouseEvent* Event) {
  FLastMouse = Event->position().toPoint();
  Gesture([&] {
    if (const std::optional<THexMouseButton> button = HexButtonFromQt(Event->button()))
      Apply(FInput.MouseDoubleClick(*button, HexShiftFromQt(Event->modifiers()), MouseToCell(FLastMouse)));
    if (OnDblClick) OnDblClick();
  });
}

void TCustomHexEditor::mouseMoveEvent(QMouseEvent* Event) {
  FLastMouse = Event->position().toPoint();
  const bool left = Event->buttons() & Qt::LeftButton;
  // A move that starts a drag runs the drag to its end: a move of the bytes within the view
  // is this one gesture.
  Gesture([&] {
    const THexInputResult result =
        FInput.MouseMove(HexShiftFromQt(Event->modifiers()), MouseToCell(FLastMouse), left);
    Apply(result);
    viewport()->setCursor(result.Cursor == mcArrow ? Qt::ArrowCursor : Qt::IBeamCursor);
  });
}

void TCustomHexEditor::mouseReleaseEvent(QMouseEvent* Event) {
  FLastMouse = Event->position().toPoint();
  FScrollTimer->stop();
  Gesture([&] {
    if (const std::optional<THexMouseButton> button = HexButtonFromQt(Event->button()))
      Apply(FInput.MouseUp(*button, HexShiftFromQt(Event->modifiers()), MouseToCell(FLastMouse)));
  });
}

void TCustomHexEditor::AutoScroll() {
  if (!FInput.Tracking()) {
    FScrollTimer->stop();
    return;
  }
  Gesture([&] { Apply(FInput.AutoScrollTick(MouseToCell(FLastMouse))); });
}

void TCustomHexEditor::wheelEvent(QWheelEvent* Event) {
  // Whole notches of 120; finer steps (touchpads) add up until they make one.
  FWheelRest += Event->angleDelta().y();
  const int notches = FWheelRest / 120;
  FWheelRest -= notches * 120;
  if (notches != 0) Gesture([&] { Apply(FInput.Wheel(notches, HexShiftFromQt(Event->modifiers()))); });
  Event->accept();
}
