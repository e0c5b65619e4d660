// The hex view's picture, rendered offscreen into an image: cell colours of changed bytes,
// the selection (inverted, grey when unfocused, hidden), the caret's twin frame, bookmark
// tiles, the cell-drawing hook and the area outside the grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <vector>

#include "hexview/engine/EHexEditor.h"
#include "hexview/widgets/HexViewTestApp.h"
#include "hexview/widgets/THexEditorEx.h"

namespace {

const QColor Sky(200, 220, 255);  // a background whose inverse and grey differ

class HexPainter : public ::testing::Test {
 protected:
  void SetUp() override {
    HexViewTestApp();
    Window = std::make_unique<QWidget>();
    Window->resize(900, 440);
    Other = new QLineEdit(Window.get());
    Other->setGeometry(0, 410, 100, 25);
    Editor = new THexEditorEx(Window.get());
    Editor->setGeometry(0, 0, 900, 400);
    QPalette palette = Editor->palette();
    // Fixed palette colours keep the results independent of the desktop theme.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    Editor->setPalette(palette);
    Editor->Colors().SetBackground(THexColor::Rgb(Sky));
    // Both backgrounds get the same colour, so a cell's expected background does not depend on
    // which field holds the caret.
    Editor->Colors().SetActiveFieldBackground(THexColor::Rgb(Sky));
    std::vector<uint8_t> bytes(256);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
    Doc().AppendBuffer(bytes.data(), static_cast<int>(bytes.size()), false);
    Doc().ResetSelection();
    Doc().SetCaret(0, false);
    Window->show();
    Window->activateWindow();
    // The line edit takes the focus, so every test starts with an unfocused view and calls Focus
    // when it needs the other state. The window has to be active before a widget in it can really
    // have the focus.
    Other->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  }

  THexViewedDocument& Doc() { return Editor->Document(); }

  // Draws the visible area at the given density. The painter keeps working in logical coordinates,
  // while a ratio of 2 doubles the pixels of the image each way. The magenta fill makes a spot
  // that the view leaves unpainted fail the colour checks.
  QImage Render(qreal Ratio = 1) {
    const QSize size = Editor->viewport()->size();
    QImage image(size * Ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Ratio);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    Editor->Render(painter, QRect(QPoint(0, 0), size));
    return image;
  }

  // A pixel inside the character box of a cell, clear of the glyph: its lower right corner.
  QColor BoxBackground(const QImage& Image, int Col, int Row) {
    // The box is one character wide and starts at the cell's left edge. The cell itself can be
    // wider, when a gap follows the box.
    const QRect cell = Editor->CellRect(Col, Row);
    return Image.pixelColor(cell.left() + Editor->CharWidth() - 1, cell.bottom());
  }
  // Reads the cell's own lower right corner. Where a column group ends, this pixel lies in the gap
  // behind the box.
  QColor BrushPixel(const QImage& Image, int Col, int Row) {
    const QRect cell = Editor->CellRect(Col, Row);
    return Image.pixelColor(cell.right(), cell.bottom());
  }
  // Two columns come before the data and each byte takes two, one per nibble: position 5 is at
  // column 12, and position 20, the fifth byte of its row, at column 10. Add one for the second
  // nibble.
  int HexCol(int Pos) const { return 2 + 2 * (Pos % 16); }
  // The 16 bytes fill columns 2 to 33 and column 34 separates the fields, so the characters start
  // at 35.
  int CharCol(int Pos) const { return 35 + Pos % 16; }
  // Two rows stand above the data, so position 20 is in row 3. All three helpers assume 16 bytes
  // per row.
  int RowOf(int Pos) const { return 2 + Pos / 16; }

  void Focus() {
    Editor->setFocus();
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(Editor->hasFocus());
  }

  std::unique_ptr<QWidget> Window;
  QLineEdit* Other = nullptr;
  THexEditorEx* Editor = nullptr;
};

TEST_F(HexPainter, ChangedBytesShowTheirColoursInBothFields) {
  const uint8_t value = 0xAB;
  Doc().ChangeBytes(5, &value, 1);
  const QImage image = Render();
  // The changed-byte background appears on both nibbles and on the character. The next byte keeps
  // the normal one.
  EXPECT_EQ(BoxBackground(image, HexCol(5), RowOf(5)), QColor(255, 255, 168));
  EXPECT_EQ(BoxBackground(image, HexCol(5) + 1, RowOf(5)), QColor(255, 255, 168));
  EXPECT_EQ(BoxBackground(image, CharCol(5), RowOf(5)), QColor(255, 255, 168));
  EXPECT_EQ(BoxBackground(image, HexCol(6), RowOf(6)), Sky);

  // Inserted bytes are never marked.
  Doc().SetInsertMode(true);
  // Byte 5 has not been touched again; turning on insert mode is enough to hide its mark.
  EXPECT_EQ(BoxBackground(Render(), HexCol(5), RowOf(5)), Sky);
}

TEST_F(HexPainter, SelectionIsInvertedAndRunsThroughGapsToItsLastByte) {
  Doc().SelectRange(16, 19);
  const QImage image = Render();
  // Each channel is taken from 255, so (200, 220, 255) becomes (55, 35, 0).
  const QColor inverted(255 - Sky.red(), 255 - Sky.green(), 255 - Sky.blue());
  for (int pos = 16; pos <= 19; ++pos) {
    EXPECT_EQ(BoxBackground(image, HexCol(pos), RowOf(pos)), inverted) << pos;
    EXPECT_EQ(BoxBackground(image, CharCol(pos), RowOf(pos)), inverted) << pos;
  }
  // Byte 17 ends a column group: its gap is inverted; the last byte's gap is not.
  EXPECT_EQ(BrushPixel(image, HexCol(17) + 1, RowOf(17)), inverted);
  EXPECT_EQ(BrushPixel(image, HexCol(19) + 1, RowOf(19)), Sky);
  EXPECT_EQ(BoxBackground(image, HexCol(20), RowOf(20)), Sky);
}

TEST_F(HexPainter, UnfocusedSelectionTurnsGreyOrDisappears) {
  Doc().SelectRange(16, 17);
  const QColor inverted(255 - Sky.red(), 255 - Sky.green(), 255 - Sky.blue());
  // Without further options, an unfocused selection looks the same as a focused one. Row 3 is the
  // row of position 16.
  EXPECT_EQ(BoxBackground(Render(), HexCol(16), 3), inverted);

  Editor->SetGraySelectionIfNotFocused(true);
  // Weighted grey of the inverted colour: (74 * 55 + 146 * 35 + 36 * 0) / 256 = 9180 / 256, cut to
  // 35. The weights add up to 256, so white would stay 255.
  const int y = (74 * inverted.red() + 146 * inverted.green() + 36 * inverted.blue()) / 256;
  EXPECT_EQ(BoxBackground(Render(), HexCol(16), 3), QColor(y, y, y));

  // The grey option is still on, so this also shows that hiding wins over it.
  Editor->SetHideSelection(true);
  EXPECT_EQ(BoxBackground(Render(), HexCol(16), 3), Sky);

  // Once the view has the focus, neither option applies and the inverted colours return.
  Focus();
  EXPECT_EQ(BoxBackground(Render(), HexCol(16), 3), inverted);
}

TEST_F(HexPainter, CaretTwinCellCarriesAFrameInTheOtherField) {
  Focus();
  // Switched off so that the focus frame cannot be mistaken for the frame under test.
  Editor->SetFocusFrame(false);
  Editor->SetCaretKind(ckLeft);
  const QColor navy(0, 0, 128);

  Doc().SetCaret(5, false);
  QImage image = Render();
  // The caret is in the hexadecimal field, so its twin is the character cell of the same byte. The
  // frame is checked on its left and right edges, three pixels below the top.
  QRect twin = Editor->CellRect(CharCol(5), 2);
  EXPECT_EQ(image.pixelColor(twin.left(), twin.top() + 3), navy);
  EXPECT_EQ(image.pixelColor(twin.left() + Editor->CharWidth() - 1, twin.top() + 3), navy);

  // From the character field, one frame spans both nibbles of the byte.
  Doc().SetCaret(5, true);
  image = Render();
  twin = Editor->CellRect(HexCol(5), 2);
  const QRect second = Editor->CellRect(HexCol(5) + 1, 2);
  EXPECT_EQ(image.pixelColor(twin.left(), twin.top() + 3), navy);
  EXPECT_EQ(image.pixelColor(second.left() + Editor->CharWidth() - 1, twin.top() + 3), navy);
  EXPECT_EQ(image.pixelColor(twin.right(), twin.top()), navy);  // the top edge runs across
}

TEST_F(HexPainter, UnfocusedPositionFrameOnlyWhenAsked) {
  Editor->SetFocusFrame(false);
  Doc().SetCaret(3, false);
  const QRect cell = Editor->CellRect(HexCol(3), 2);
  // The line edit has the focus here. The cyan frame must be missing until the option asks for it.
  EXPECT_NE(Render().pixelColor(cell.left(), cell.top() + 3), QColor(0, 255, 255));
  Editor->SetShowPositionIfNotFocused(true);
  EXPECT_EQ(Render().pixelColor(cell.left(), cell.top() + 3), QColor(0, 255, 255));
}

TEST_F(HexPainter, BookmarkTilesInTheGutterDifferByField) {
  // The position picks the row: 0x20 is 32, which is row 4, and 0x30 is 48, which is row 5. The
  // last argument chooses the character field.
  Doc().ToggleBookmark(3, 0x20, false);
  Doc().ToggleBookmark(4, 0x30, true);
  const QImage image = Render();
  const QRect hexRow = Editor->CellRect(0, 4);
  const QRect charRow = Editor->CellRect(0, 5);
  // The tiles are 10 pixels high and centred in the row.
  const int top = (hexRow.height() - 10) / 2;
  // Taken near the right end of the gutter cell, clear of the tile, as the plain colour to compare
  // with.
  const QColor gutter = image.pixelColor(hexRow.right() - 2, hexRow.top() + 1);
  // The hexadecimal-field tile is lit on its left half, the character-field one on its right.
  const QColor hexLeft = image.pixelColor(hexRow.left() + 4, hexRow.top() + top + 1);
  // A tile starts 3 pixels into the cell. Offset 4 is thus its second pixel column, in the left
  // half, and 3 + 8 lies in the right half.
  const QColor hexRight = image.pixelColor(hexRow.left() + 3 + 8, hexRow.top() + top + 1);
  const QColor charLeft = image.pixelColor(charRow.left() + 4, charRow.top() + top + 1);
  const QColor charRight = image.pixelColor(charRow.left() + 3 + 8, charRow.top() + top + 1);
  EXPECT_NE(hexLeft, gutter);
  EXPECT_NE(hexLeft, hexRight);
  EXPECT_EQ(hexLeft, charRight);
  EXPECT_EQ(hexRight, charLeft);
  // No tile on a row without a bookmark.
  const QRect plain = Editor->CellRect(0, 3);
  EXPECT_EQ(image.pixelColor(plain.left() + 4, plain.top() + top + 1), gutter);
}

TEST_F(HexPainter, ReplacementBookmarkBitmapMustBe200By10) {
  EXPECT_THROW(Editor->SetBookmarkBitmap(QImage(100, 10, QImage::Format_RGB32)), EHexEditor);
  // The strip holds 20 images side by side, each 10 by 10, so image 3 covers x from 30 to 39. Its
  // first and last pixel rows stay white.
  QImage strip(200, 10, QImage::Format_RGB32);
  strip.fill(Qt::white);
  for (int x = 30; x < 40; ++x)
    for (int y = 1; y < 9; ++y) strip.setPixelColor(x, y, Qt::red);  // image 3
  Editor->SetBookmarkBitmap(strip);
  Doc().ToggleBookmark(3, 0, false);
  const QImage image = Render();
  const QRect row = Editor->CellRect(0, 2);
  const int top = row.top() + (row.height() - 10) / 2;
  // Bookmark 3 of the hexadecimal field uses image 3. The sample is the pixel at (5, 5) of the
  // tile, inside the red part.
  EXPECT_EQ(image.pixelColor(row.left() + 3 + 5, top + 5), QColor(Qt::red));
  // The top-left pixel's colour is transparent.
  EXPECT_NE(image.pixelColor(row.left() + 3 + 5, top), QColor(Qt::white));
}

TEST_F(HexPainter, DrawCellHookRecoloursOrTakesOverCells) {
  // The hook can change the brush and let the normal drawing go on with it, or paint the cell
  // itself and clear DefaultDraw so that nothing is drawn over it. Column 6 is left alone and
  // serves as the control.
  Editor->OnDrawCell = [](QPainter& Canvas, int Col, int Row, QString&, const QRect& Rect,
                          bool& DefaultDraw) {
    if (Row == 2 && Col == 2) Canvas.setBrush(QColor(0, 200, 0));
    if (Row == 2 && Col == 4) {
      Canvas.fillRect(Rect, QColor(200, 0, 200));
      DefaultDraw = false;
    }
  };
  const QImage image = Render();
  EXPECT_EQ(BoxBackground(image, 2, 2), QColor(0, 200, 0));
  EXPECT_EQ(BoxBackground(image, 4, 2), QColor(200, 0, 200));
  EXPECT_EQ(BoxBackground(image, 6, 2), Sky);
}

TEST_F(HexPainter, AreaBelowTheGridIsBackgroundBesideAnOffsetColouredGutter) {
  // Nothing is selected, so the byte at the caret is deleted. The remaining 255 still need 16
  // rows: 15 full ones and one with 15 bytes.
  Doc().DeleteSelection();  // leaves 255 bytes: 16 rows
  const QImage image = Render();
  // Two rows on top and 16 data rows are numbers 0 to 17, so row 18 is the first one below the
  // grid.
  const int below = Editor->CellRect(0, 2 + 16).top() + 2;
  // Keeps the samples inside the image if the view turns out too low.
  ASSERT_LT(below, image.height());
  EXPECT_EQ(image.pixelColor(Editor->Metrics().GutterWidth() + 20, below), Sky);
  EXPECT_EQ(image.pixel(5, below), Editor->palette().color(QPalette::Active, QPalette::Button).rgb());
}

TEST_F(HexPainter, HighDensityRenderingFillsWholeDevicePixels) {
  const uint8_t value = 0x11;
  Doc().ChangeBytes(1, &value, 1);
  const QImage image = Render(2);
  // The second nibble of byte 1 ends a column group: its box is followed by a gap.
  const QRect cell = Editor->CellRect(HexCol(1) + 1, 2);
  // Both device pixels of the box's last logical column carry the colour: no blurred edge.
  const int x = 2 * (cell.left() + Editor->CharWidth()) - 1;
  EXPECT_EQ(image.pixelColor(x, 2 * cell.bottom()), QColor(255, 255, 168));
  EXPECT_EQ(image.pixelColor(x + 1, 2 * cell.bottom()), Sky);
}

TEST_F(HexPainter, CaretShapesInvertTheirPartOfTheCell) {
  QApplication::setCursorFlashTime(0);  // no blinking: the caret is always shown
  Focus();
  Doc().SetCaret(2, false);
  const QRect cell = Editor->CellRect(HexCol(2), 2);
  const int cw = Editor->CharWidth();
  const int h = Editor->RowHeight() - 2;
  // Pixels clear of the glyph: the box's left column, its right column, a bottom bar row.
  const QPoint left(cell.left(), cell.top() + 1);
  const QPoint right(cell.left() + cw - 1, cell.top() + 1);
  const QPoint bottom(cell.left() + cw - 1, cell.top() + h - 3);
  const QColor inverted(255 - Sky.red(), 255 - Sky.green(), 255 - Sky.blue());
  struct TCase {
    THexCaretKind Kind;
    bool Left, Right, Bottom;
  };
  // Each case lists which of the three sample pixels the caret shape must invert. A false entry
  // counts as much as a true one: the shape must not reach that pixel.
  for (const TCase& t : {TCase{ckFull, true, true, true}, TCase{ckLeft, true, false, false},
                         TCase{ckBottom, false, false, true}}) {
    Editor->SetCaretKind(t.Kind);
    const QImage image = Render();
    EXPECT_EQ(image.pixelColor(left) == inverted, t.Left) << int(t.Kind);
    EXPECT_EQ(image.pixelColor(right) == inverted, t.Right) << int(t.Kind);
    EXPECT_EQ(image.pixelColor(bottom) == inverted, t.Bottom) << int(t.Kind);
  }
  // ckAuto: the bottom bar in a read-only view, the left bar in insert mode.
  Editor->SetCaretKind(ckAuto);
  // Neither insert mode nor read-only is set yet, so the automatic shape is the full block.
  EXPECT_EQ(Editor->CaretShape(), ckFull);
  Doc().SetInsertMode(true);
  EXPECT_EQ(Editor->CaretShape(), ckLeft);
  Doc().SetReadOnlyView(true);
  // Insert mode is still on, so the read-only state takes precedence.
  EXPECT_EQ(Editor->CaretShape(), ckBottom);
  // The flash time belongs to the whole application, so blinking is turned on again for the tests
  // that follow.
  QApplication::setCursorFlashTime(1000);
}

TEST_F(HexPainter, DropMarkerIsABarAtTheLeftOfItsCell) {
  const QRect cell = Editor->CellRect(HexCol(20), RowOf(20));
  // The call does more than return the position: it also sets the drop marker, which the next
  // rendering shows and which stays until ClearDropPosition.
  EXPECT_EQ(Editor->DropPositionAt(cell.center()), 20);
  QImage image = Render();
  EXPECT_NE(image.pixelColor(cell.left() + 1, cell.center().y()), Sky);
  EXPECT_NE(image.pixelColor(cell.left() + 2, cell.center().y()), Sky);
  Editor->ClearDropPosition();
  image = Render();
  EXPECT_EQ(image.pixelColor(cell.left() + 1, cell.top() + 1), Sky);
}

TEST_F(HexPainter, GridLinesAndGutterEdges) {
  const QRect cell = Editor->CellRect(HexCol(1), 3);
  const int gutter = Editor->Metrics().GutterWidth();
  const QPalette& palette = Editor->palette();
  auto rgb = [](QPalette::ColorRole Role, const QPalette& P) {
    return P.color(QPalette::Active, Role).rgb();
  };
  QImage image = Render();
  // The edge is two pixel columns: a light one as the last of the gutter and a dark one just after
  // it.
  EXPECT_EQ(image.pixel(gutter, cell.center().y()), rgb(QPalette::Dark, palette));
  EXPECT_EQ(image.pixel(gutter - 1, cell.center().y()), rgb(QPalette::Light, palette));
  EXPECT_EQ(image.pixelColor(cell.right(), cell.bottom()), Sky);
  Editor->SetDrawGridLines(true);
  Editor->SetDrawGutter3D(false);
  image = Render();
  // The grid line runs along the right and bottom edges of a cell, so the same corner that was
  // background before now has the line colour.
  EXPECT_EQ(image.pixel(cell.right(), cell.bottom()), rgb(QPalette::Button, palette));
  // Without the 3D edge, the light column takes the button colour.
  EXPECT_EQ(image.pixel(gutter - 1, cell.center().y()), rgb(QPalette::Button, palette));
}

TEST_F(HexPainter, WideUnicodeGlyphsAreShrunkToTheirBox) {
  // U+4E2D twice, little-endian.
  const uint8_t text[] = {0x2D, 0x4E, 0x2D, 0x4E};
  Doc().ReplaceRange(text, 0, 4, 4);
  Doc().SetUnicodeChars(true);
  const QRect cell = Editor->CellRect(Doc().Layout().FirstCharCol(), 2);
  const QImage image = Render();
  // Ink in the box, and the glyph fits: its right-most ink lies inside the box.
  int inkLeft = INT32_MAX, inkRight = -1;
  for (int x = cell.left(); x < cell.left() + Editor->CharWidth(); ++x)
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      if (qGray(image.pixel(x, y)) < 128) {
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
      }
  ASSERT_GE(inkRight, 0) << "no glyph drawn";
  // The last pixel column of the box must stay free. A glyph that was merely clipped would run
  // right up to it.
  EXPECT_LT(inkRight, cell.left() + Editor->CharWidth() - 1);
  // Guards the other end: the glyph must not shrink to a speck. In a box 9 pixels wide, the ink
  // has to span more than 3.
  EXPECT_GT(inkRight - inkLeft, Editor->CharWidth() / 3);
}

// Scrolled into the character field, a wide character just left of the view spills into the
// first column shown, and no further: the offsets and the spacer look the same whatever
// that character is.
TEST_F(HexPainter, AWideCharacterLeftOfTheViewStaysOutOfTheOffsets) {
  Doc().SetTranslation(tkUtf8);
  Editor->setGeometry(0, 0, 180, 400);  // too narrow for a whole row: it scrolls sideways
  const int firstChar = Doc().Layout().FirstCharCol();
  const auto fixedArea = [&](const std::vector<uint8_t>& Start) {
    Doc().ReplaceRange(Start.data(), 0, 3, 3);
    Editor->SetTopLeft(2, firstChar + 1);
    EXPECT_EQ(Editor->LeftCol(), firstChar + 1);
    const int fixedWidth = Editor->CellRect(firstChar + 1, 2).left();
    EXPECT_GT(fixedWidth, 0);
    return Render().copy(0, 0, fixedWidth, Editor->viewport()->height());
  };
  const QImage narrow = fixedArea({'a', 'b', 'c'});
  const QImage wide = fixedArea({0xE4, 0xB8, 0xAD});  // U+4E2D, two cells wide
  EXPECT_EQ(narrow, wide);
}

TEST_F(HexPainter, ThemedDefaultsStayReadableOnADarkPalette) {
  // The colours are resolved directly from two palettes, without a view.
  THexColors colors;
  QPalette dark;
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Button, QColor(50, 50, 50));
  QPalette light;
  light.setColor(QPalette::Base, Qt::white);
  light.setColor(QPalette::Text, Qt::black);
  const THexPaintColors onLight = colors.Resolve(light);
  const THexPaintColors onDark = colors.Resolve(dark);
  EXPECT_EQ(onLight[hcOddColumn], QColor(0, 0, 255));
  EXPECT_EQ(onLight[hcEvenColumn], QColor(0, 0, 128));
  EXPECT_EQ(onLight[hcChangedText], QColor(128, 0, 0));
  EXPECT_EQ(onDark[hcBackground], QColor(30, 30, 30));
  EXPECT_EQ(onDark[hcOffsetBackground], QColor(50, 50, 50));
  // Every text colour differs clearly in lightness from the background it is drawn on.
  for (THexColorIndex text : {hcOddColumn, hcEvenColumn, hcOffset}) {
    // Offsets are drawn on the gutter's colour, the two column colours on the normal background.
    const QColor back = text == hcOffset ? onDark[hcOffsetBackground] : onDark[hcBackground];
    // On a background of lightness 30 a text colour has to be above 120, and on the gutter's 50
    // above 140.
    EXPECT_GT(std::abs(onDark[text].lightness() - back.lightness()), 90) << int(text);
  }
  EXPECT_GT(std::abs(onDark[hcChangedText].lightness() - onDark[hcChangedBackground].lightness()), 90);
  // A colour set by the user is used as it is.
  colors.SetOddColumn(THexColor::Rgb(QColor(1, 2, 3)));
  // This colour is nearly as dark as the background and would fail the contrast check above, yet
  // it comes back unchanged.
  EXPECT_EQ(colors.Resolve(dark)[hcOddColumn], QColor(1, 2, 3));
}

}  // namespace
