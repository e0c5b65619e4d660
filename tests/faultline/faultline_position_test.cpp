#include <gtest/gtest.h>

#include "faultline/WindowPosition.h"

namespace {

FaultlineSettings At(int left, int top) {
  FaultlineSettings settings;
  settings.Left = left;
  settings.Top = top;
  return settings;
}

}  // namespace

TEST(FaultlinePosition, StartPositionIsPulledOntoTheDesktop) {
  const QSize desktop(1024, 768);
  const struct {
    int Left, Top, ClampedLeft, ClampedTop;
  } cases[] = {
      {35, 35, 35, 35},      // defaults stay
      {0, -4, 0, -4},        // a top of -4 is still allowed
      {-1, -5, 0, 0},        // off the top-left corner
      {989, 733, 989, 733},  // exactly 35 short of the far edges
      {990, 734, 989, 733},  // beyond them
      {5000, 5000, 989, 733},
  };
  for (const auto& c : cases) {
    const FaultlineSettings clamped = ClampToDesktop(At(c.Left, c.Top), desktop);
    EXPECT_EQ(clamped.Left, c.ClampedLeft) << c.Left << "," << c.Top;
    EXPECT_EQ(clamped.Top, c.ClampedTop) << c.Left << "," << c.Top;
  }
  // Nothing but the position changes.
  FaultlineSettings other = At(5000, 5000);
  other.Error = 13;
  other.Save = 0;
  other.Width = 9999;
  FaultlineSettings clamped = ClampToDesktop(other, desktop);
  clamped.Left = other.Left;
  clamped.Top = other.Top;
  EXPECT_EQ(clamped, other);
}

TEST(FaultlinePosition, SavedPositionStaysSeventyPixelsShortOfTheFarEdges) {
  const QSize desktop(1024, 768);
  EXPECT_EQ(SavedPosition(At(100, 50), desktop), QPoint(100, 50));
  EXPECT_EQ(SavedPosition(At(954, 698), desktop), QPoint(954, 698));
  EXPECT_EQ(SavedPosition(At(989, 733), desktop), QPoint(954, 698));
  EXPECT_EQ(SavedPosition(At(0, -4), desktop), QPoint(0, -4));
}

TEST(FaultlinePosition, CentredPositionRoundsHalvesDown) {
  EXPECT_EQ(CentredPosition({1024, 768}, {350, 200}), QPoint(337, 284));
  EXPECT_EQ(CentredPosition({1025, 769}, {350, 200}), QPoint(337, 284));
  EXPECT_EQ(CentredPosition({300, 200}, {351, 201}), QPoint(-26, -1));
}

TEST(FaultlinePosition, PanelEdgeFollowsShapeAndPlace) {
  const struct {
    QRect Rect;
    TPanelEdge Edge;
  } cases[] = {
      {QRect(-2, -2, 64, 772), peLeft}, {QRect(0, 0, 40, 768), peLeft}, {QRect(984, -2, 42, 772), peRight},
      {QRect(-2, -2, 1028, 32), peTop}, {QRect(0, 0, 1024, 30), peTop}, {QRect(-2, 738, 1028, 32), peBottom},
  };
  for (const auto& c : cases) EXPECT_EQ(PanelEdge(c.Rect), c.Edge);
}

TEST(FaultlinePosition, OnlyAVisiblePanelAtTheLeftOrTopShiftsTheRecordedPosition) {
  const QPoint at(100, 50);
  const struct {
    std::optional<TPanel> Panel;
    QPoint Recorded;
  } cases[] = {
      {std::nullopt, {100, 50}},
      {TPanel{QRect(-2, -2, 64, 772), false}, {162, 50}},
      {TPanel{QRect(-2, -2, 64, 772), true}, {100, 50}},  // hides itself
      {TPanel{QRect(-2, -2, 1028, 32), false}, {100, 80}},
      {TPanel{QRect(-2, -2, 1028, 32), true}, {100, 50}},
      {TPanel{QRect(984, -2, 42, 772), false}, {100, 50}},
      {TPanel{QRect(-2, 738, 1028, 32), false}, {100, 50}},
  };
  for (const auto& c : cases) EXPECT_EQ(CorrectForPanel(at, c.Panel), c.Recorded);
}

TEST(FaultlinePosition, PanelsAreFoundFromTheAvailableGeometry) {
  const QRect screen(0, 0, 1920, 1080);
  // A dock of 64 pixels at the left and a bar of 27 at the top.
  const auto panels = PanelsOfScreen(screen, QRect(64, 27, 1856, 1053));
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(PanelEdge(panels[0].Rect), peLeft);
  EXPECT_EQ(panels[0].Rect.width() - 2, 64);
  EXPECT_EQ(PanelEdge(panels[1].Rect), peTop);
  EXPECT_EQ(panels[1].Rect.height() - 2, 27);
  // Right and bottom panels are found but shift nothing.
  const auto farPanels = PanelsOfScreen(screen, QRect(0, 0, 1880, 1040));
  ASSERT_EQ(farPanels.size(), 2u);
  EXPECT_EQ(PanelEdge(farPanels[0].Rect), peRight);
  EXPECT_EQ(PanelEdge(farPanels[1].Rect), peBottom);
  // Panels that hide themselves reserve nothing and are not there.
  EXPECT_TRUE(PanelsOfScreen(screen, screen).empty());
}

TEST(FaultlinePosition, RecordedPositionReopensTheWindowWhereItWas) {
  // Whatever panels the screen has, the recorded place is the window's place on the
  // desktop, so saving and reopening does not make the window creep.
  const QRect screen(0, 0, 1920, 1080);
  for (const QRect& available : {QRect(0, 0, 1920, 1080), QRect(64, 0, 1856, 1080), QRect(0, 27, 1920, 1053),
                                 QRect(64, 27, 1816, 1013)}) {
    for (const QPoint& frame : {QPoint(300, 200), QPoint(64, 27), QPoint(-10, 5)})
      EXPECT_EQ(RecordedPosition(frame, screen, available), frame) << available.x() << "," << available.y();
  }
  // A primary screen that does not start at the origin.
  EXPECT_EQ(RecordedPosition({1500, 300}, QRect(1280, 0, 1920, 1080), QRect(1344, 27, 1856, 1053)),
            QPoint(1500, 300));
}
