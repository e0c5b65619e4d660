#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/engine/TButtonFace.h"
#include "shell/engine/TButtonLayout.h"
#include "shell/engine/TColorShade.h"

namespace {

using TLines = std::vector<std::string>;

TEST(ButtonLayout, RowsAndHeightFollowWidthAndCount) {
  struct TCase {
    int Count, ClientWidth, ButtonWidth;
    bool FullSize;
    int PerRow, Rows, Height;
  };
  const TCase cases[] = {
      {7, 320, 150, false, 2, 4, 2 + 4 * 22},  // the strip's usual case
      {0, 320, 150, false, 2, 0, 2},           // no buttons: only the border
      {1, 320, 150, false, 2, 1, 24},
      {4, 300, 150, false, 2, 2, 46},  // exactly two fit
      {3, 100, 150, false, 1, 3, 68},  // narrower than one button: still one per row
      {3, 0, 150, false, 1, 3, 68},
      {5, 1000, 150, true, 1, 5, 112},   // full size: one per row whatever the width
      {9, 1000, 0, false, 1000, 1, 24},  // a zero button width counts as one pixel
  };
  for (const auto& c : cases) {
    const TButtonLayout layout(c.Count, c.ClientWidth, c.ButtonWidth, 22, c.FullSize);
    EXPECT_EQ(layout.PerRow(), c.PerRow) << c.Count << " in " << c.ClientWidth;
    EXPECT_EQ(layout.Rows(), c.Rows) << c.Count << " in " << c.ClientWidth;
    EXPECT_EQ(layout.Height(TButtonLayout::Border(false, false, false)), c.Height)
        << c.Count << " in " << c.ClientWidth;
  }
  EXPECT_EQ(TButtonLayout::Border(true, true, true), 6);
  EXPECT_EQ(TButtonLayout::Border(false, true, false), 4);
  EXPECT_EQ(TButtonLayout::Border(false, true, true), 6);
}

TEST(ButtonLayout, RectsAndHitTesting) {
  const TButtonLayout layout(5, 320, 150, 22, false, 1);  // two per row, three rows
  EXPECT_EQ(layout.RectOf(0), (TButtonRect{0, 1, 150, 22}));
  EXPECT_EQ(layout.RectOf(3), (TButtonRect{150, 23, 150, 22}));
  EXPECT_EQ(layout.RectOf(4), (TButtonRect{0, 45, 150, 22}));
  struct TCase {
    int X, Y, Index;
  };
  const TCase cases[] = {
      {0, 1, 0},     {149, 22, 0}, {150, 1, 1},
      {299, 44, 3},  {10, 50, 4},  {0, 0, -1},  // the border above the first row
      {300, 5, -1},                             // right of the last column
      {160, 50, -1},                            // the empty place after the last button
      {-1, 5, -1},   {10, 67, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(layout.IndexAt(c.X, c.Y), c.Index) << c.X << "," << c.Y;
  EXPECT_EQ(layout.RowOf(4), 2);
  EXPECT_EQ(layout.RowOf(9), 0);
}

TEST(ButtonLayout, DropPositionAndMove) {
  const TButtonLayout layout(5, 320, 150, 22, false, 1);
  using enum TInsertSide;
  struct TCase {
    int X, Y;
    TDropTarget Target;
  };
  const TCase cases[] = {
      {10, 5, {0, isBefore, 0}},
      {80, 5, {0, isAfter, 1}},
      {160, 5, {1, isBefore, 1}},
      {299, 30, {3, isAfter, 4}},
      {10, 50, {4, isBefore, 4}},
      {200, 50, {4, isAfter, 5}},
      {10, 200, {4, isAfter, 5}},   // below every row: after the last
      {900, 5, {1, isAfter, 2}},    // right of a row: its last column
      {-20, 30, {2, isBefore, 2}},  // left of a row: its first column
      {10, 0, {}},                  // above the first row: nowhere
  };
  for (const auto& c : cases) EXPECT_EQ(layout.DropAt(c.X, c.Y), c.Target) << c.X << "," << c.Y;
  EXPECT_EQ(TButtonLayout(0, 320, 150, 22).DropAt(10, 5), TDropTarget{});

  struct TMove {
    int From, InsertAt, To;
  };
  const TMove moves[] = {{0, 0, 0}, {0, 1, 0}, {0, 2, 1}, {0, 5, 4}, {3, 0, 0},
                         {3, 3, 3}, {3, 4, 3}, {3, 1, 1}, {2, -1, 2}};
  for (const auto& m : moves) EXPECT_EQ(TButtonLayout::MovedIndex(m.From, m.InsertAt), m.To) << m.From;
}

TEST(ButtonLayout, ScrollingAButtonIntoView) {
  const TButtonLayout layout(10, 300, 150, 22);  // five rows of two
  struct TCase {
    int Index, Top, Visible, NewTop;
  };
  const TCase cases[] = {
      {0, 0, 1, 0}, {3, 0, 1, 1}, {9, 0, 2, 3}, {2, 3, 2, 1}, {5, 1, 2, 1}, {5, 1, 0, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(layout.ScrollTopFor(c.Index, c.Top, c.Visible), c.NewTop) << c.Index << " from " << c.Top;
  }
}

TEST(ColorShade, BlendAndBgrOrder) {
  EXPECT_EQ(TRgb::FromBgr(0xEFD3C6), (TRgb{0xC6, 0xD3, 0xEF}));
  const TRgb white{255, 255, 255};
  const TRgb black{0, 0, 0};
  struct TCase {
    TRgb A, B;
    int C;
    TRgb Result;
  };
  const TCase cases[] = {
      {white, black, 255, {254, 254, 254}},  // the sum is divided by 256, not 255
      {white, black, 0, {0, 0, 0}},
      {black, white, 0, {254, 254, 254}},
      {{200, 100, 0}, {0, 100, 200}, 128, {100, 99, 99}},
      {white, black, 300, {254, 254, 254}},  // clamped
      {white, black, -4, {0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(TColorShade::Blend(c.A, c.B, c.C), c.Result) << c.C;
}

TEST(ColorShade, LuminanceChangesLightnessOnly) {
  struct TCase {
    TRgb Color;
    int Delta;
    TRgb Result;
  };
  const TCase cases[] = {
      {{0x80, 0x80, 0x80}, 0, {0x80, 0x80, 0x80}},
      {{0x80, 0x80, 0x80}, -50, {0x4B, 0x4B, 0x4B}},  // grey stays grey, 50/240 of white darker
      {{0x80, 0x80, 0x80}, 240, {255, 255, 255}},     // clamped to white
      {{0x80, 0x80, 0x80}, -240, {0, 0, 0}},          // and to black
      {{255, 0, 0}, -60, {128, 0, 0}},                // pure red at half lightness
      {{255, 0, 0}, 60, {255, 128, 128}},
      {{0, 0, 255}, -60, {0, 0, 128}},
      {{0x12, 0x34, 0x56}, 0, {0x12, 0x34, 0x56}},  // no change is exact
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TColorShade::ChangeLuminance(c.Color, c.Delta), c.Result) << c.Delta;
  }
  // Hue survives a change in both directions: a light blue darkens to a blue.
  const TRgb hot = TRgb::FromBgr(0xEFD3C6);
  const TRgb darker = TColorShade::ChangeLuminance(hot, -50);
  EXPECT_LT(darker.R, darker.G);
  EXPECT_LT(darker.G, darker.B);
  EXPECT_LT(darker.B, hot.B);
}

TEST(ColorShade, GlassRunsFromWhiteTowardTheFill) {
  const TRgb glass{255, 255, 255};
  const TRgb fill{0, 100, 200};
  const int height = 20;
  const int highlight = 10;
  EXPECT_EQ(TColorShade::GlassRow(0, height, glass, fill, highlight), (TRgb{254, 254, 254}));
  // The lower half is the plain mix of fill and glass: row i gets round(i / 20 * 255) of the fill.
  EXPECT_EQ(TColorShade::GlassRow(10, height, glass, fill, highlight), TColorShade::Blend(fill, glass, 128));
  EXPECT_EQ(TColorShade::GlassRow(19, height, glass, fill, highlight), TColorShade::Blend(fill, glass, 242));
  // The upper half is brightened: lighter than the plain mix of its row.
  const TRgb plain = TColorShade::Blend(fill, glass, 64);
  const TRgb row5 = TColorShade::GlassRow(5, height, glass, fill, highlight);
  EXPECT_EQ(row5, TColorShade::Blend(plain, TRgb{255, 255, 255}, 64));
  EXPECT_GE(row5.R, plain.R);
  EXPECT_EQ(TColorShade::GlassRow(0, 0, glass, fill, 0), fill);
}

TEST(ButtonFace, ColoursByState) {
  const TRgb hot = TRgb::FromBgr(0xEFD3C6);
  const TRgb selected{255, 255, 220};
  const TRgb regular = TRgb::FromBgr(0xDBE1E2);
  const TRgb edge = TRgb::FromBgr(0xA4A0A0);
  const TButtonPalette withEdge{hot, selected, regular, edge};
  const TButtonPalette noEdge{hot, selected, regular, std::nullopt};
  const auto darker = [](TRgb c) { return TColorShade::ChangeLuminance(c, -50); };
  struct TCase {
    const char* Name;
    TButtonPalette Palette;
    bool Selected, Hot;
    TButtonColours Colours;
  };
  const TCase cases[] = {
      {"regular", withEdge, false, false, {regular, edge, darker(edge)}},
      {"selected", withEdge, true, false, {selected, edge, darker(edge)}},
      {"hot", withEdge, false, true, {hot, edge, darker(edge)}},
      {"hot wins over selected", withEdge, true, true, {hot, edge, darker(edge)}},
      {"frame from the fill", noEdge, false, false, {regular, darker(regular), darker(darker(regular))}},
      {"selected frame from its fill",
       noEdge,
       true,
       false,
       {selected, darker(selected), darker(darker(selected))}},
      {"no fill, no edge", {hot, selected, std::nullopt, std::nullopt}, false, false, {}},
      {"no fill, an edge",
       {hot, selected, std::nullopt, edge},
       false,
       false,
       {std::nullopt, edge, darker(edge)}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TButtonFace::Colours(c.Palette, c.Selected, c.Hot), c.Colours) << c.Name;
}

TEST(ButtonFace, CaptionLinesAndTextTop) {
  struct TCase {
    std::string Caption;
    TLines Lines;
  };
  const TCase cases[] = {
      {"", {""}},
      {"a.bin", {"a.bin"}},
      {"a\tb", {"a", "b"}},
      {"a\tb\tc", {"a", "b", "c"}},
      {"a\tb\tc\td", {"a", "b", "c\td"}},  // the third line keeps the rest
      {"\t", {"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(TButtonFace::CaptionLines(c.Caption), c.Lines) << c.Caption;

  struct TTop {
    int Lines, Height, LineHeight, FirstLineHeight, Top;
  };
  const TTop tops[] = {
      {1, 20, 13, 13, 3},  // (20 - 13) / 2 rounded toward zero
      {2, 40, 13, 13, 7}, {3, 45, 13, 13, 3},
      {3, 20, 13, 13, 0},  // taller than the button: starts at its top
      {1, 20, 13, 26, 0},  // a wrapped line is as high as its wrapped text
      {1, 40, 13, 26, 7},
  };
  for (const auto& t : tops) {
    EXPECT_EQ(TButtonFace::TextTop(t.Lines, t.Height, t.LineHeight, t.FirstLineHeight), t.Top) << t.Lines;
  }
}

}  // namespace
