/*
 * Computes where the window opens and which position is recorded for it. Stored values are clamped
 * on loading and limited again on reopening; a recorded position is taken relative to the work
 * area and then shifted back by the panels found around it.
 */
#include "faultline/WindowPosition.h"

#include <algorithm>

namespace {

// Plain division rounds toward zero, so -5 / 2 is -2; this gives -3. Negative values arise when
// the window is larger than the desktop.
int FloorHalf(int value) {
  return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

}  // namespace

FaultlineSettings ClampToDesktop(FaultlineSettings settings, QSize desktop) {
  // Tops from -4 to -1 are kept as they are, while -5 becomes 0. On a desktop 1080 high, a top of
  // 1200 becomes 1045.
  if (settings.Top < -4) settings.Top = 0;
  if (settings.Top > desktop.height() - 35) settings.Top = desktop.height() - 35;
  if (settings.Left < 0) settings.Left = 0;
  if (settings.Left > desktop.width() - 35) settings.Left = desktop.width() - 35;
  return settings;
}

QPoint SavedPosition(const FaultlineSettings& settings, QSize desktop) {
  return {std::min(settings.Left, desktop.width() - 70), std::min(settings.Top, desktop.height() - 70)};
}

QPoint CentredPosition(QSize desktop, QSize window) {
  return {FloorHalf(desktop.width() - window.width()), FloorHalf(desktop.height() - window.height())};
}

TPanelEdge PanelEdge(const QRect& rect) {
  // A square panel counts as a wide one, so it is judged by its top.
  if (rect.height() > rect.width()) return rect.left() <= 0 ? peLeft : peRight;
  return rect.top() <= 0 ? peTop : peBottom;
}

QPoint CorrectForPanel(QPoint workAreaPosition, const std::optional<TPanel>& panel) {
  if (!panel || panel->AutoHide) return workAreaPosition;
  switch (PanelEdge(panel->Rect)) {
    case peLeft:
      workAreaPosition.rx() += panel->Rect.width() - 2;
      break;
    case peTop:
      workAreaPosition.ry() += panel->Rect.height() - 2;
      break;
    case peRight:
    // Panels at these edges leave the work area's top left corner where it was, so nothing needs
    // adding.
    case peBottom:
      break;
  }
  return workAreaPosition;
}

std::vector<TPanel> PanelsOfScreen(const QRect& screen, const QRect& available) {
  std::vector<TPanel> panels;
  const int left = available.left() - screen.left();
  const int top = available.top() - screen.top();
  const int right = screen.right() - available.right();
  const int bottom = screen.bottom() - available.bottom();
  // Rectangles are given relative to the screen, as the edge rule expects.
  const int width = screen.width();
  const int height = screen.height();
  // A left strip of 48 gives a panel 50 wide starting at -2; CorrectForPanel takes the 2 off again
  // and adds 48.
  if (left > 0) panels.push_back({QRect(-2, -2, left + 2, height + 4)});
  if (top > 0) panels.push_back({QRect(-2, -2, width + 4, top + 2)});
  if (right > 0) panels.push_back({QRect(width - right, -2, right + 2, height + 4)});
  if (bottom > 0) panels.push_back({QRect(-2, height - bottom, width + 4, bottom + 2)});
  return panels;
}

QPoint RecordedPosition(QPoint framePosition, const QRect& screen, const QRect& available) {
  // With a 48 pixel panel at the left of a screen at (0, 0), a frame at (100, 60) becomes (52, 60)
  // here and (100, 60) again after the loop.
  QPoint position = framePosition - available.topLeft();
  for (const TPanel& panel : PanelsOfScreen(screen, available)) position = CorrectForPanel(position, panel);
  return position + screen.topLeft();
}
