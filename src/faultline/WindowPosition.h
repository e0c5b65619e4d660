#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

#include "faultline/engine/FaultlineSettings.h"

// The window position rules, as plain arithmetic so they can be checked without a
// display.

// The stored position pulled back onto a desktop of `desktop` size: a top above -4 or a
// left below 0 becomes 0; a top or left more than 35 pixels short of the far edge is
// moved to 35 pixels short of it.
FaultlineSettings ClampToDesktop(FaultlineSettings settings, QSize desktop);

// Where the window reopens when its place is saved: at most 70 pixels short of the
// desktop's right and bottom edges, so part of it is always reachable.
QPoint SavedPosition(const FaultlineSettings& settings, QSize desktop);

// The window centred on the desktop, halves rounded down.
QPoint CentredPosition(QSize desktop, QSize window);

enum TPanelEdge { peLeft, peTop, peRight, peBottom };

// A desktop panel (task bar) as the position rules see it.
struct TPanel {
  QRect Rect;
  bool AutoHide = false;
};

// The edge a panel stands at: a panel taller than wide is at the left when its left is
// at or below 0, else at the right; a wider one is at the top when its top is at or
// below 0, else at the bottom.
TPanelEdge PanelEdge(const QRect& rect);

// Turns a position relative to the work area into a desktop position: a panel at the
// left edge adds its width - 2 to the left, one at the top its height - 2 to the top.
// No panel, or one that hides itself, shifts nothing.
QPoint CorrectForPanel(QPoint workAreaPosition, const std::optional<TPanel>& panel);

// The panels of a screen, found from the strips its available geometry leaves out.
// Each panel rectangle reaches 2 pixels past the screen's edge, the way task bars
// hang off the edge, so that CorrectForPanel adds back exactly the strip's size.
// Panels that hide themselves reserve no strip and so are not found at all.
std::vector<TPanel> PanelsOfScreen(const QRect& screen, const QRect& available);

// The recorded position of a window whose frame stands at `framePosition` on the
// desktop: taken relative to the primary screen's work area, then corrected for each
// of its panels.
QPoint RecordedPosition(QPoint framePosition, const QRect& screen, const QRect& available);
