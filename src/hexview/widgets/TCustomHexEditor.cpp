#include "hexview/widgets/TCustomHexEditor.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "hexview/widgets/THexPainter.h"
#include "hexview/widgets/THexViewUpdates.h"

TCustomHexEditor::TCustomHexEditor(QWidget* Parent)
    : QAbstractScrollArea(Parent), FDocument(std::make_unique<THexDocument>()) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setCursor(Qt::IBeamCursor);
  FBlinkTimer = new QTimer(this);
  connect(FBlinkTimer, &QTimer::timeout, this, [this] { BlinkCaret(); });
  FColors.OnChange = [this](THexColorIndex) { Repaint(); };
  HookDocument();
  setFont(DefaultFont());
  UpdateFontMetrics();
  FDocument->NewDocument("Untitled");
  Relayout();
}

TCustomHexEditor::~TCustomHexEditor() = default;

void TCustomHexEditor::HookDocument() {
  THexDocument& doc = *FDocument;
  FUpdates = std::make_unique<THexViewUpdates>(
      doc, [this] { Repaint(); }, [this] { Relayout(); });
  doc.OnChange = [this] {
    if (OnChange) OnChange();
  };
  doc.OnSelectionChanged = [this] {
    if (OnSelectionChanged) OnSelectionChanged();
  };
  doc.OnProgress = [this](THexProgressKind Kind, const std::string& Name, int Percent, bool& Cancel) {
    if (OnProgress) OnProgress(Kind, Name, Percent, Cancel);
  };
  // The selection notification arrives after the operation that caused it has returned.
  doc.PostSelectionNotify = [this] {
    QMetaObject::invokeMethod(
        this, [this] { FDocument->DeliverSelectionChanged(); }, Qt::QueuedConnection);
  };
  doc.WaitCursorPush = [] { QApplication::setOverrideCursor(Qt::WaitCursor); };
  doc.WaitCursorPop = [] { QApplication::restoreOverrideCursor(); };
}

QFont TCustomHexEditor::DefaultFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(11);
  QStringList families{font.family()};
  // An installed CJK font behind the fixed one, for 16-bit characters the fixed font lacks.
  for (const QString& family : QFontDatabase::families(QFontDatabase::SimplifiedChinese)) {
    if (!QFontDatabase::isPrivateFamily(family) && family != font.family()) {
      families.append(family);
      break;
    }
  }
  font.setFamilies(families);
  return font;
}

int TCustomHexEditor::FontSize() const {
  return font().pointSize();
}

void TCustomHexEditor::SetFontSize(int Value) {
  if (Value < 1 || Value == FontSize()) return;
  QFont f = font();
  f.setPointSize(Value);
  setFont(f);
}

void TCustomHexEditor::UpdateFontMetrics() {
  const QFontMetrics fm(font());
  const int cw = std::max(1, fm.horizontalAdvance(QLatin1Char('w')));
  FTextHeight = fm.height();
  FGlyphs.SetFont(font(), cw);
  FMetrics.Update(FDocument->Layout(), cw, FTextHeight);
}

void TCustomHexEditor::Relayout() {
  static thread_local bool running = false;
  if (running) return;
  running = true;
  FMetrics.Update(FDocument->Layout(), FMetrics.CharWidth(), FTextHeight);
  if (FDocument->Layout().AutoBytesPerRow() &&
      FDocument->ApplyAutoBytesPerRow(FMetrics.CharWidth(), viewport()->width()))
    FMetrics.Update(FDocument->Layout(), FMetrics.CharWidth(), FTextHeight);
  running = false;
  UpdateScrollBars();
  SetTopLeft(FTopRow, FLeftCol);
  Repaint();
}

void TCustomHexEditor::UpdateScrollBars() {
  FInScrollUpdate = true;
  const QSize size = viewport()->size();
  verticalScrollBar()->setRange(0, FMetrics.MaxTopRow(size.height()) - 2);
  verticalScrollBar()->setPageStep(VisibleRowCount());
  verticalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setValue(FTopRow - 2);
  horizontalScrollBar()->setRange(0, FMetrics.MaxLeftCol(size.width()) - 2);
  horizontalScrollBar()->setPageStep(VisibleColCount());
  horizontalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setValue(FLeftCol - 2);
  FInScrollUpdate = false;
}

int TCustomHexEditor::VisibleRowCount() const {
  return FMetrics.VisibleRows(viewport()->height());
}

int TCustomHexEditor::VisibleColCount() const {
  return FMetrics.VisibleCols(viewport()->width(), FLeftCol);
}

void TCustomHexEditor::SetTopLeft(int Row, int Col) {
  const QSize size = viewport()->size();
  Row = std::clamp(Row, 2, FMetrics.MaxTopRow(size.height()));
  Col = std::clamp(Col, 2, FMetrics.MaxLeftCol(size.width()));
  if (Row == FTopRow && Col == FLeftCol) return;
  FTopRow = Row;
  FLeftCol = Col;
  FInScrollUpdate = true;
  verticalScrollBar()->setValue(FTopRow - 2);
  horizontalScrollBar()->setValue(FLeftCol - 2);
  FInScrollUpdate = false;
  viewport()->update();
  if (OnTopLeftChanged) OnTopLeftChanged();
}

void TCustomHexEditor::scrollContentsBy(int, int) {
  if (FInScrollUpdate) return;
  SetTopLeft(verticalScrollBar()->value() + 2, horizontalScrollBar()->value() + 2);
}

THexLayout::TCell TCustomHexEditor::MouseToCell(QPoint Point) const {
  return FMetrics.CellAt(Point, FLeftCol, FTopRow);
}

QRect TCustomHexEditor::CellRect(int Col, int Row) const {
  return FMetrics.CellRect(Col, Row, FLeftCol, FTopRow);
}

THexLayout::TCell TCustomHexEditor::CaretCell() const {
  const THexDocument& doc = *FDocument;
  THexLayout::TCell cell = doc.Layout().PositionToCell(doc.CaretPosition(), doc.CaretInCharField());
  if (!doc.CaretInCharField() && doc.CaretSecondNibble()) ++cell.Col;
  return cell;
}

void TCustomHexEditor::ScrollToCaret() {
  const THexLayout::TCell cell = CaretCell();
  int row = FTopRow;
  int col = FLeftCol;
  const int rows = VisibleRowCount();
  if (cell.Row < row)
    row = cell.Row;
  else if (cell.Row >= row + rows)
    row = cell.Row - rows + 1;
  if (cell.Col < col) {
    col = cell.Col;
  } else {
    while (col < cell.Col &&
           FMetrics.ColLeft(cell.Col, col) + FMetrics.ColWidth(cell.Col) > viewport()->width())
      ++col;
  }
  SetTopLeft(row, col);
}

// ---- painting ---------------------------------------------------------------------------------

void TCustomHexEditor::SetOption(bool THexPaintOptions::*Option, bool Value) {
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

void TCustomHexEditor::SetDropMarker(int Col, int Row) {
  if (Col == FDropCol && Row == FDropRow) return;
  FDropCol = Col;
  FDropRow = Row;
  viewport()->update();
}

THexPaintView TCustomHexEditor::PaintView() const {
  THexPaintView view;
  view.TopRow = FTopRow;
  view.LeftCol = FLeftCol;
  view.Focused = hasFocus();
  view.ActiveCharField = FPaintedCharField;
  const THexLayout::TCell caret = CaretCell();
  view.CaretCol = caret.Col;
  view.CaretRow = caret.Row;
  view.CaretVisible = view.Focused && FCaretOn;
  view.CaretShape = CaretShape();
  view.DropCol = FDropCol;
  view.DropRow = FDropRow;
  return view;
}

void TCustomHexEditor::Render(QPainter& Painter, const QRect& Exposed) {
  const THexPaintContext context{*FDocument, FMetrics,    FGlyphs,   FBookmarks, FColors.Resolve(palette()),
                                 FOptions,   PaintView(), OnDrawCell};
  THexPainter(context).Paint(Painter, viewport()->rect(), Exposed);
}

void TCustomHexEditor::paintEvent(QPaintEvent* Event) {
  QPainter painter(viewport());
  Render(painter, Event->rect());
}

void TCustomHexEditor::Repaint() {
  CaretMoved();
  viewport()->update();
}

void TCustomHexEditor::CaretMoved() {
  const THexLayout::TCell cell = CaretCell();
  FPaintedCharField = FDocument->CaretInCharField();
  if (cell.Col == FLastCaret.Col && cell.Row == FLastCaret.Row) return;
  FLastCaret = cell;
  ScrollToCaret();
  RestartCaret();
}

// ---- caret and focus --------------------------------------------------------------------------

THexCaretKind TCustomHexEditor::CaretShape() const {
  if (FCaretKind != ckAuto) return FCaretKind;
  if (FDocument->ReadOnlyView()) return ckBottom;
  return FDocument->InsertFlag() ? ckLeft : ckFull;
}

void TCustomHexEditor::SetCaretKind(THexCaretKind Value) {
  if (Value == FCaretKind) return;
  FCaretKind = Value;
  RestartCaret();
}

void TCustomHexEditor::RestartCaret() {
  FCaretOn = true;
  const int flash = QApplication::cursorFlashTime();
  if (hasFocus() && flash > 0)
    FBlinkTimer->start(flash / 2);
  else
    FBlinkTimer->stop();
  viewport()->update(CellRect(FLastCaret.Col, FLastCaret.Row));
}

void TCustomHexEditor::BlinkCaret() {
  FCaretOn = !FCaretOn;
  viewport()->update(CellRect(FLastCaret.Col, FLastCaret.Row));
}

void TCustomHexEditor::focusInEvent(QFocusEvent* Event) {
  QAbstractScrollArea::focusInEvent(Event);
  FPaintedCharField = FDocument->CaretInCharField();
  RestartCaret();
  viewport()->update();
}

void TCustomHexEditor::focusOutEvent(QFocusEvent* Event) {
  QAbstractScrollArea::focusOutEvent(Event);
  FBlinkTimer->stop();
  FCaretOn = false;
  FDocument->SetShiftSelecting(false);
  viewport()->update();
}

bool TCustomHexEditor::focusNextPrevChild(bool Next) {
  // With WantTabs the control types Tab itself (it switches fields).
  if (FWantTabs) return false;
  return QAbstractScrollArea::focusNextPrevChild(Next);
}

void TCustomHexEditor::changeEvent(QEvent* Event) {
  QAbstractScrollArea::changeEvent(Event);
  if (Event->type() == QEvent::FontChange) {
    UpdateFontMetrics();
    Relayout();
    RestartCaret();
  } else if (Event->type() == QEvent::PaletteChange || Event->type() == QEvent::StyleChange) {
    viewport()->update();
  }
}

void TCustomHexEditor::resizeEvent(QResizeEvent* Event) {
  QAbstractScrollArea::resizeEvent(Event);
  Relayout();
  // The caret is placed again once the new layout is in effect.
  QMetaObject::invokeMethod(
      this, [this] { ScrollToCaret(); }, Qt::QueuedConnection);
}
