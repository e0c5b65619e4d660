/*
 * Hands byte buffers to Twnd_hex_Interpret and checks which of its two pages appears: page 0 with
 * a decoded picture, page 1 with inflated zlib data, or neither. The helpers build the input in
 * memory, through Qt's image writers, zlib or bytes set by hand. Refresh replaces whatever was
 * shown before, and several tests reuse one window to check that.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <random>
#include <vector>

#include "hexview/engine/THexEditView.h"
#include "hexview/widgets/THexEditorEx.h"
#include "tools/PictureBuilders.h"
#include "tools/widgets/ToolsTestApp.h"
#include "tools/widgets/Twnd_hex_Interpret.h"

namespace {

using quillontest::TBytes;

// A format whose writer plugin is absent fails here with Qt's own error text, ahead of the
// confusing mismatch it would cause later.
TBytes Written(const QImage& Image, const char* Format) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, Format);
  EXPECT_TRUE(writer.write(Image)) << Format << ": " << writer.errorString().toStdString();
  return {data.begin(), data.end()};
}

TBytes Deflated(const TBytes& Plain) {
  // compressBound gives the worst-case size. compress then overwrites size with the real length,
  // so the buffer must be cut to it afterwards.
  uLongf size = compressBound(static_cast<uLong>(Plain.size()));
  TBytes out(size);
  compress(out.data(), &size, Plain.data(), static_cast<uLong>(Plain.size()));
  out.resize(size);
  return out;
}

// 2 x 3 pixels, 24 bits, bottom-up rows; with or without the version 2 footer.
TBytes TargaPicture(bool Footer) {
  TBytes b(18, 0);
  // Type 2 is uncompressed true colour. Width goes at offset 12, height at 14 and the bits per
  // pixel at 16; 18 header bytes and 2 * 3 * 3 pixel bytes make 36.
  b[2] = 2;
  quillontest::PutLe(b, 12, 2, 2);
  quillontest::PutLe(b, 14, 3, 2);
  b[16] = 24;
  b.resize(18 + 2 * 3 * 3, 0x80);
  if (!Footer) return b;
  // The version 2 footer: no extension area, no developer area, then the signature.
  b.resize(b.size() + 8, 0);
  const char signature[] = "TRUEVISION-XFILE.";
  // sizeof counts the terminating NUL, which belongs to the signature: 17 characters and the NUL,
  // after 8 zero bytes, give the 26-byte footer.
  b.insert(b.end(), signature, signature + sizeof signature);
  return b;
}

// The smallest GIF: one pixel from a two-colour table.
TBytes GifPicture() {
  return {'G', 'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0,   0,
          0,   0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1,    0,    0x3B};
}

class InterpreterWindowTest : public testing::Test {
 protected:
  // Declared before Window because the QApplication must exist when the window is constructed.
  QApplication& App = quillontest::ToolsApp();
  Twnd_hex_Interpret Window;

  // Checks the hidden page as well as the visible one, so a page left over from an earlier Refresh
  // is noticed. Status is added to the messages to tell which picture failed.
  void ExpectPicture(const TBytes& Bytes, const std::string& Status, QSize Size) {
    Window.Refresh(Bytes);
    EXPECT_EQ(Window.StatusText().toStdString(), Status);
    EXPECT_TRUE(Window.pc()->isTabVisible(0)) << Status;
    EXPECT_FALSE(Window.pc()->isTabVisible(1)) << Status;
    EXPECT_EQ(Window.pc()->currentIndex(), 0) << Status;
    EXPECT_FALSE(Window.pc()->isHidden()) << Status;
    EXPECT_EQ(Window.Image()->pixmap().size(), Size) << Status;
  }
};

TEST_F(InterpreterWindowTest, ShowsEachPictureFormat) {
  QImage image(7, 5, QImage::Format_RGB32);
  image.fill(QColor(30, 160, 90));
  struct TCase {
    TBytes Bytes;
    std::string Status;
    QSize Size;
  };
  // Both metafiles measure 1 by 0.5 inch and become 96 x 48 at 96 dots per inch: 144 x 72 units at
  // 144 per inch, and 2540 x 1270 hundredths of a millimetre.
  const TCase cases[] = {
      {Written(image, "jpeg"), "JPEG 7 x 5", {7, 5}},
      {Written(image, "bmp"), "Bitmap 7 x 5", {7, 5}},
      {Written(image.scaled(16, 16), "ico"), "Icon 16 x 16", {16, 16}},
      {quillontest::PlaceableMetafile(0, 0, 144, 72, 144), "Windows Metafile 96 x 48", {96, 48}},
      {quillontest::EnhancedMetafile(2540, 1270), "Windows Metafile 96 x 48", {96, 48}},
      {TargaPicture(false), "Targa 2 x 3", {2, 3}},
      {TargaPicture(true), "Targa 2 x 3", {2, 3}},
      {Written(image, "tiff"), "TIFF 7 x 5", {7, 5}},
      {GifPicture(), "GIF 1 x 1", {1, 1}},
      {Written(image, "png"), "PNG 7 x 5", {7, 5}},
      {quillontest::Pcx256(9, 4), "PCX 9 x 4", {9, 4}},
  };
  // The PCX has to remain the last case, because the pixel check after the loop reads the picture
  // that is still displayed.
  for (const auto& c : cases) ExpectPicture(c.Bytes, c.Status, c.Size);
  // The PCX's colours come through: pixel (3, 1) has index 4, colour (4, 251, 7).
  EXPECT_EQ(Window.Image()->pixmap().toImage().pixelColor(3, 1), QColor(4, 251, 7));
}

TEST_F(InterpreterWindowTest, InflatesZlibDataAndIgnoresWhatFollows) {
  TBytes plain(70000);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 7 / 3);
  TBytes bytes = Deflated(plain);
  // A zlib stream marks its own end, so these extra bytes must neither spoil the result nor add to
  // the size.
  bytes.insert(bytes.end(), {0x12, 0x34, 0x56});
  Window.Refresh(bytes);
  EXPECT_EQ(Window.StatusText(), QStringLiteral("Data size: 70000 B"));
  EXPECT_FALSE(Window.pc()->isTabVisible(0));
  EXPECT_TRUE(Window.pc()->isTabVisible(1));
  EXPECT_EQ(Window.pc()->currentIndex(), 1);
  EXPECT_EQ(Window.pc()->tabText(1), QStringLiteral(" ZLIB "));
  const THexViewedDocument& view = Window.ZLIBView()->Document();
  // Fatal, because the Read below asks for exactly this many bytes.
  ASSERT_EQ(view.DataSize(), 70000);
  EXPECT_TRUE(view.ReadOnlyView());
  std::vector<uint8_t> shown(70000);
  view.Read(0, shown.data(), 70000);
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), shown.begin()));
}

TEST_F(InterpreterWindowTest, StopsAtTheLimitAndSaysSo) {
  Window.SetInflateLimit(1 << 20);
  // Eight mebibytes of zeros shrink to a few kilobytes. The status gives the 1048576 bytes kept,
  // not the full size, and the view holds the same number.
  Window.Refresh(Deflated(TBytes(8 << 20, 0)));
  EXPECT_EQ(Window.StatusText(), QStringLiteral("Data size: 1048576 B (truncated)"));
  EXPECT_EQ(Window.ZLIBView()->Document().DataSize(), 1 << 20);
}

TEST_F(InterpreterWindowTest, RandomOrDamagedBytesShowNothing) {
  // The fixed seed produces the same noise on every run.
  std::mt19937 random(99);
  TBytes noise(3000);
  for (auto& b : noise) b = static_cast<uint8_t>(random());
  TBytes cut = Deflated(TBytes(5000, 'x'));
  // Removes the four checksum bytes and two bytes of compressed data, so the stream breaks off
  // before its end.
  cut.resize(cut.size() - 6);
  for (const TBytes& bytes : {noise, cut, TBytes{}}) {
    // Fills the window first, so that the checks prove old content is cleared and not merely that
    // nothing was added.
    Window.Refresh(Deflated({1, 2, 3}));  // something shown before
    Window.Refresh(bytes);
    EXPECT_EQ(Window.StatusText(), QStringLiteral("No data"));
    EXPECT_TRUE(Window.pc()->isHidden());
    EXPECT_FALSE(Window.pc()->isTabVisible(0));
    EXPECT_FALSE(Window.pc()->isTabVisible(1));
    EXPECT_EQ(Window.ZLIBView()->Document().DataSize(), 0);
  }
}

TEST_F(InterpreterWindowTest, ABackwardSelectionIsReadFromItsLowerEnd) {
  const TBytes stream = Deflated(TBytes(100, 'q'));
  THexViewedDocument document;
  document.NewDocument("x");
  // Two filler bytes precede the stream, so reading from offset 0 or from the wrong end of the
  // selection would not meet a zlib header.
  TBytes bytes(stream.size() + 2, 0xEE);
  std::copy(stream.begin(), stream.end(), bytes.begin() + 2);
  document.AppendBuffer(bytes.data(), static_cast<int>(bytes.size()));
  document.SetSelStart(static_cast<int>(bytes.size()) - 1);
  document.SetSelEnd(2);
  // Confirms that the document keeps the ends reversed; if it swapped them, the test would no
  // longer cover a backward selection.
  ASSERT_GT(document.SelStart(), document.SelEnd());
  Window.RefreshFrom(document);
  EXPECT_EQ(Window.StatusText(), QStringLiteral("Data size: 100 B"));
}

TEST_F(InterpreterWindowTest, EscapeWithoutModifiersHides) {
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  QTest::keyClick(&Window, Qt::Key_Escape, Qt::ShiftModifier);
  EXPECT_TRUE(Window.isVisible());
  // Sent to the inner view this time: Escape must hide the window even when a child widget
  // receives the key.
  QTest::keyClick(Window.ZLIBView(), Qt::Key_Escape);
  EXPECT_FALSE(Window.isVisible());
  Window.show();
  QTest::keyClick(&Window, Qt::Key_Escape);
  EXPECT_FALSE(Window.isVisible());
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("数据解析"));
}

}  // namespace
