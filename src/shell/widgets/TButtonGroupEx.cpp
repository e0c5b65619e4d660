/*
 * Turns mouse input into hot, pressed, selected and dragged state and paints that state through
 * TButtonPainter. Painting, hit testing and scrolling share the geometry from Layout, offset by
 * FTopRow scrolled rows. A press records the button, a move then updates the hot button or drags,
 * and the release either finishes the drag or reports a click. Setters that can alter the rows or
 * the height end in Changed, which refits scroll position and height; those that affect just the
 * look only repaint.
 */
#include "shell/widgets/TButtonGroupEx.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "shell/engine/TButtonFace.h"
#include "shell/widgets/TButtonPainter.h"

namespace {

QColor FromBgr(uint32_t bgr) {
  return TButtonPainter::ToQColor(TRgb::FromBgr(bgr));
}

// An invalid colour has to become an empty value here, because converting it would give a real
// colour and paint a fill where none is wanted.
TOptionalRgb Optional(const QColor& color) {
  if (!color.isValid()) return std::nullopt;
  return TButtonPainter::ToRgb(color);
}

}  // namespace

TButtonGroupEx::TButtonGroupEx(QWidget* parent)
    : QWidget(parent),
      FEdgeColor(FromBgr(0xA4A0A0)),
      FHotColor(FromBgr(0xEFD3C6)),
      FSelectedColor(palette().color(QPalette::ToolTipBase)) {
  // The regular and selected colours are taken from the palette once, here, whereas Look reads the
  // text colour afresh for each paint.
  const TRgb face = TButtonPainter::ToRgb(palette().color(QPalette::Button));
  FRegularColor =
      TButtonPainter::ToQColor(TColorShade::ChangeLuminance(face, TButtonFace::RegularLightening));
  // Without tracking, move events arrive only while a button is held, and the hot button would not
  // follow the mouse.
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // During construction the virtual WantedHeight resolves to this class's version, so a derived
  // strip that overrides it has to call UpdateHeight itself.
  UpdateHeight();
}

TButtonGroupEx::~TButtonGroupEx() = default;

// ---- items -------------------------------------------------------------------------

int TButtonGroupEx::AddItem(const TButtonItem& item) {
  FItems.append(item);
  Changed();
  return Count() - 1;
}

void TButtonGroupEx::RemoveItem(int index) {
  if (index < 0 || index >= Count()) return;
  FItems.removeAt(index);
  // Keeps an index on the same button after the removal: with button 1 removed, 3 becomes 2, 0
  // stays, and 1 itself becomes -1. OnChange does not fire even when the selected button goes.
  const auto follow = [index](int& at) {
    if (at == index) {
      at = -1;
    } else if (at > index) {
      --at;
    }
  };
  follow(FItemIndex);
  follow(FLastPressed);
  // A press or drag under way refers to the old numbering, so it is dropped rather than adjusted.
  FHot = -1;
  FPressed = -1;
  FDragging = false;
  Changed();
}

void TButtonGroupEx::MoveItem(int from, int to) {
  if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) return;
  const bool selected = FItemIndex == from;
  // Buttons between the two places shift by one towards the gap. Moving 1 to 3 turns a selection
  // of 2 into 1 and of 3 into 2; moving 3 to 1 turns 1 into 2.
  if (!selected && FItemIndex >= std::min(from, to) && FItemIndex <= std::max(from, to)) {
    FItemIndex += from < to ? -1 : 1;
  }
  FItems.move(from, to);
  if (selected) FItemIndex = to;
  update();
}

void TButtonGroupEx::SetCaption(int index, const QString& caption) {
  if (index < 0 || index >= Count()) return;
  FItems[index].Caption = caption;
  update();
}

void TButtonGroupEx::SetHint(int index, const QString& hint) {
  if (index >= 0 && index < Count()) FItems[index].Hint = hint;
}

void TButtonGroupEx::SetImageIndex(int index, int imageIndex) {
  if (index < 0 || index >= Count()) return;
  FItems[index].ImageIndex = imageIndex;
  update();
}

void TButtonGroupEx::SetItemIndex(int index) {
  // An index out of range clears the selection. OnChange stays silent here; it is ItemClicked that
  // fires it.
  FItemIndex = index >= 0 && index < Count() ? index : -1;
  update();
}

void TButtonGroupEx::ScrollIntoView(int index) {
  if (index < 0 || index >= Count()) return;
  const int top = Layout().ScrollTopFor(index, FTopRow, VisibleRows());
  if (top != FTopRow) {
    FTopRow = top;
    update();
  }
}

QRect TButtonGroupEx::ItemRect(int index) const {
  const TButtonRect r = Layout().RectOf(index);
  return QRect(r.Left, r.Top - FTopRow * FButtonSize.height(), r.Width, r.Height);
}

void TButtonGroupEx::Changed() {
  // The inner max keeps the upper bound of clamp from falling below 0 when there are fewer rows
  // than fit, which clamp does not allow.
  FTopRow = std::clamp(FTopRow, 0, std::max(Layout().Rows() - VisibleRows(), 0));
  UpdateHeight();
  update();
}

// ---- properties ----------------------------------------------------------------------

void TButtonGroupEx::SetAutoSize(bool value) {
  FAutoSize = value;
  Changed();
}

void TButtonGroupEx::SetGlassButtonStyle(bool value) {
  FGlass = value;
  update();
}

void TButtonGroupEx::SetGlassButtonColor(const QColor& value) {
  // Unlike the other colours this one cannot be "no colour", as Look converts it without a
  // validity check.
  FGlassColor = value.isValid() ? value : QColor(Qt::white);
  update();
}

void TButtonGroupEx::SetEdgeButtonColor(const QColor& value) {
  FEdgeColor = value;
  update();
}

void TButtonGroupEx::SetHotButtonColor(const QColor& value) {
  FHotColor = value;
  update();
}

void TButtonGroupEx::SetSelectedButtonColor(const QColor& value) {
  FSelectedColor = value;
  update();
}

void TButtonGroupEx::SetRegularButtonColor(const QColor& value) {
  FRegularColor = value;
  update();
}

void TButtonGroupEx::SetTextIndent(int value) {
  FTextIndent = std::clamp(value, 0, 255);
  update();
}

void TButtonGroupEx::SetWordWrap(bool value) {
  FWordWrap = value;
  update();
}

QString TButtonGroupEx::About() const {
  return QStringLiteral("TButtonGroupEx 1.0");
}

void TButtonGroupEx::SetButtonSize(const QSize& size) {
  // At least one pixel each way, since VisibleRows divides by the button height.
  FButtonSize = size.expandedTo(QSize(1, 1));
  Changed();
}

void TButtonGroupEx::SetFullSize(bool value) {
  FFullSize = value;
  Changed();
}

void TButtonGroupEx::SetBordered(bool value) {
  FBordered = value;
  Changed();
}

void TButtonGroupEx::SetShowCaptions(bool value) {
  FShowCaptions = value;
  update();
}

void TButtonGroupEx::SetImages(const QList<QIcon>& images) {
  FImages = images;
  update();
}

// ---- geometry ------------------------------------------------------------------------

int TButtonGroupEx::BorderWidth() const {
  return TButtonLayout::Border(FBordered, false, false);
}

TButtonLayout TButtonGroupEx::Layout() const {
  // Built anew on each call from the current count, width and sizes, so there is no cached layout
  // to invalidate.
  return TButtonLayout(Count(), width() - BorderWidth(), FButtonSize.width(), FButtonSize.height(), FFullSize,
                       BorderWidth() / 2);
}

int TButtonGroupEx::VisibleRows() const {
  // Counts whole rows only: a borderless strip 70 pixels high with 22-pixel buttons shows 3. The
  // minimum of 1 keeps the scroll range sensible in a strip lower than a button.
  return std::max((height() - BorderWidth()) / FButtonSize.height(), 1);
}

int TButtonGroupEx::WantedHeight() const {
  if (FAutoSize) return Layout().Height(BorderWidth());
  return BorderWidth() + FButtonSize.height();
}

void TButtonGroupEx::UpdateHeight() {
  const int wanted = WantedHeight();
  // setFixedHeight can cause a resizeEvent, which calls this again; the test ends that cycle. The
  // minimum is compared too, because a height that happens to match has not necessarily been fixed
  // yet.
  if (height() != wanted || minimumHeight() != wanted) setFixedHeight(wanted);
}

int TButtonGroupEx::IndexAt(const QPoint& point) const {
  const int offset = BorderWidth() / 2;
  // Undoes the scrolling: with FTopRow 2 and 22-pixel buttons, y 10 becomes 54. Half the border
  // comes off x because paintEvent adds it, so the two must change together.
  return Layout().IndexAt(point.x() - offset, point.y() + FTopRow * FButtonSize.height());
}

// ---- painting ------------------------------------------------------------------------

TButtonLook TButtonGroupEx::Look() const {
  TButtonLook look;
  // Filled by position, so the order must match the fields of TButtonPalette. IconSize is not set
  // here and keeps its default.
  look.Palette = {Optional(FHotColor), Optional(FSelectedColor), Optional(FRegularColor),
                  Optional(FEdgeColor)};
  look.Glass = FGlass;
  look.GlassColor = TButtonPainter::ToRgb(FGlassColor);
  look.Font = font();
  look.TextColor = palette().color(QPalette::ButtonText);
  look.TextIndent = FTextIndent;
  look.WordWrap = FWordWrap;
  look.ShowCaptions = FShowCaptions;
  look.FullSize = FFullSize;
  return look;
}

void TButtonGroupEx::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(backgroundRole()));
  const TButtonLook look = Look();
  const int offset = BorderWidth() / 2;
  for (int i = 0; i < Count(); ++i) {
    const QRect cell = ItemRect(i).translated(offset, 0);
    if (!cell.intersects(rect())) continue;
    TButtonDrawState state;
    state.Caption = FItems[i].Caption;
    const int image = FItems[i].ImageIndex;
    // An image index outside the list leaves the icon null, and the button is drawn without one.
    if (image >= 0 && image < FImages.size()) state.Icon = FImages[image];
    state.Selected = i == FItemIndex;
    state.Hot = i == FHot;
    state.Pressed = i == FPressed && !FDragging && FPressButton == Qt::LeftButton;
    if (FDragging && i == FDrop.MarkIndex) state.Mark = FDrop.Side;
    TButtonPainter::Paint(painter, cell, state, look);
  }
}

void TButtonGroupEx::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UpdateHeight();
}

// ---- input ---------------------------------------------------------------------------

void TButtonGroupEx::mousePressEvent(QMouseEvent* event) {
  const int index = IndexAt(event->position().toPoint());
  // Stored for whichever mouse button was pressed and kept after the release, unlike FPressed, so
  // the popup menu can tell which button it was opened on.
  FLastPressed = index;
  FPressed = index;
  FPressButton = event->button();
  FPressPoint = event->position().toPoint();
  FDragging = false;
  update();
}

void TButtonGroupEx::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (FPressed >= 0 && FPressButton == Qt::LeftButton && (event->buttons() & Qt::LeftButton)) {
    const bool far = (point - FPressPoint).manhattanLength() >= QApplication::startDragDistance();
    // Once a drag has begun, the distance no longer matters, so returning to the press point does
    // not turn it back into a click.
    if (FAllowReorder && (FDragging || far)) {
      DragTo(point);
      return;
    }
  }
  SetHot(IndexAt(point));
}

void TButtonGroupEx::mouseReleaseEvent(QMouseEvent* event) {
  // The press state is copied and cleared before the click handlers run, since OnChange may call
  // back into the strip and change its buttons.
  const int pressed = FPressed;
  const Qt::MouseButton button = FPressButton;
  FPressed = -1;
  FPressButton = Qt::NoButton;
  if (FDragging) {
    // A drag uses up the press: it neither selects the button nor fires OnChange.
    FinishDrag();
    return;
  }
  update();
  if (pressed < 0 || IndexAt(event->position().toPoint()) != pressed || event->button() != button) return;
  if (button == Qt::LeftButton) ItemClicked(pressed);
  if (button == Qt::MiddleButton) ItemMiddleClicked(pressed);
}

void TButtonGroupEx::DragTo(const QPoint& point) {
  FDragging = true;
  const int offset = BorderWidth() / 2;
  FDrop = Layout().DropAt(point.x() - offset, point.y() + FTopRow * FButtonSize.height());
  FHot = -1;
  update();
}

void TButtonGroupEx::FinishDrag() {
  const int from = FLastPressed;
  const TDropTarget drop = FDrop;
  FDragging = false;
  FDrop = {};
  // MoveItem takes the final index, hence the conversion from the insert place. It returns without
  // repainting when the button stays put, so the update below is what erases the mark.
  MoveItem(from, TButtonLayout::MovedIndex(from, drop.InsertAt));
  update();
}

void TButtonGroupEx::SetHot(int index) {
  // Moves come in quick succession; repainting only on a change keeps them cheap.
  if (index == FHot) return;
  FHot = index;
  update();
}

void TButtonGroupEx::leaveEvent(QEvent* event) {
  SetHot(-1);
  QWidget::leaveEvent(event);
}

void TButtonGroupEx::wheelEvent(QWheelEvent* event) {
  const int rows = Layout().Rows();
  const int step = event->angleDelta().y() > 0 ? -1 : 1;
  const int top = std::clamp(FTopRow + step, 0, std::max(rows - VisibleRows(), 0));
  if (top != FTopRow) {
    FTopRow = top;
    update();
  }
  // Accepted even at the first or last row, so that a scrollable parent does not start to move
  // there.
  event->accept();
}

void TButtonGroupEx::contextMenuEvent(QContextMenuEvent* event) {
  if (FPopup == nullptr) return;
  // A popup opened from the keyboard names the button under the mouse, as a press would.
  if (event->reason() != QContextMenuEvent::Mouse) FLastPressed = IndexAt(event->pos());
  FPopup->exec(event->globalPos());
}

bool TButtonGroupEx::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int index = IndexAt(help->pos());
    if (index >= 0 && !FItems[index].Hint.isEmpty()) {
      // The rectangle makes Qt hide the tip once the mouse leaves it.
      QToolTip::showText(help->globalPos(), FItems[index].Hint, this, ItemRect(index));
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

void TButtonGroupEx::ItemClicked(int index) {
  // Selection comes first, so OnChange already sees the new ItemIndex. It fires even if the button
  // was selected before.
  SetItemIndex(index);
  FireChange();
}

void TButtonGroupEx::ItemMiddleClicked(int) {}

void TButtonGroupEx::FireChange() {
  // Calling an empty std::function would throw.
  if (OnChange) OnChange();
}
