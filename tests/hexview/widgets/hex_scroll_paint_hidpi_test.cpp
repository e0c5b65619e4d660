// Scrolling at a device pixel ratio of 2: the shifts are in logical pixels, two device pixels
// each, and the picture must still equal a fresh paint.
#include <QByteArray>

namespace {
// Before the application object exists (the fixture makes it).
const bool Scaled = qputenv("QT_SCALE_FACTOR", QByteArray("2"));
}  // namespace

#include "HexScrollPaintTests.h"

TEST(HexScrollPaintHiDpi, TheViewIsScaled) {
  ASSERT_TRUE(Scaled);
  HexViewTestApp();
  THexEditorEx editor;
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  EXPECT_EQ(editor.viewport()->devicePixelRatioF(), 2.0);
}
