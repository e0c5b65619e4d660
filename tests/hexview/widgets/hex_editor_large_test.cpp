// The hex view over a sparse 6 GiB file, driven by real events: going to a position past
// 2^32, clicking and typing there, and the scroll bar reaching rows past 2^32 with one byte
// per row.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "hexview/DocumentTestSupport.h"
#include "hexview/widgets/HexViewTestApp.h"
#include "hexview/widgets/THexEditorEx.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t Size = int64_t{6} << 30;
constexpr int64_t Far = (int64_t{5} << 30) + 0x13;

class HexEditorLarge : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char tmpl[] = "/tmp/quillon-large-view-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    FDir = tmpl;
    ASSERT_TRUE(hexview_test::MakeSparseFile((FDir / "six.img").string(), Size, {{Far, 0x3C}}));
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(FDir, ec);
  }
  void SetUp() override {
    HexViewTestApp();
    Editor = std::make_unique<THexEditorEx>();
    Editor->resize(800, 300);
    Doc().LoadFromFile((FDir / "six.img").string());
    Editor->show();
    Editor->activateWindow();
    Editor->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Editor.get()));
  }

  THexViewedDocument& Doc() { return Editor->Document(); }

  static fs::path FDir;
  std::unique_ptr<THexEditorEx> Editor;
};

fs::path HexEditorLarge::FDir;

TEST_F(HexEditorLarge, GoingPastFiveGibibytesShowsTheCaretsRowAndTypingChangesThatByte) {
  ASSERT_EQ(Doc().DataSize(), Size);
  EXPECT_EQ(Editor->Seek(Far, 0), Far);
  EXPECT_EQ(Doc().CaretPos(), Far);
  EXPECT_EQ(Editor->CaretRow(), Far / 16 + 2);
  EXPECT_LE(Editor->FirstVisibleOffset(), Far);
  EXPECT_GE(Editor->LastVisibleOffset(), Far);
  QTest::keyClicks(Editor.get(), QStringLiteral("7e"));
  EXPECT_EQ(Doc().ReadByte(Far), 0x7E);
  EXPECT_EQ(Doc().CaretPos(), Far + 1);
  // A click on the next row's first byte puts the caret on it, wherever the row is.
  const int64_t next = (Far / 16 + 1) * 16;
  const QPoint at = Editor->CellRect(2, next / 16 + 2).center();
  QTest::mouseClick(Editor->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(Doc().CaretPos(), next);
  // Each digit was its own step.
  Doc().Undo();
  EXPECT_EQ(Doc().ReadByte(Far), 0x7C);
  Doc().Undo();
  EXPECT_EQ(Doc().ReadByte(Far), 0x3C);
}

TEST_F(HexEditorLarge, TheScrollBarReachesRowsPastFourGibibytes) {
  Doc().SetBytesPerRow(1);
  QScrollBar* bar = Editor->verticalScrollBar();
  bar->setValue(bar->maximum());
  // One byte per row: the last byte's row lies past 2^32 and the last page shows it.
  EXPECT_GT(Editor->TopRow(), int64_t{1} << 32);
  EXPECT_EQ(Editor->LastVisibleOffset(), Size - 1);
  bar->setValue(bar->maximum() / 2);
  const int64_t middle = Editor->TopRow();
  EXPECT_GT(middle, Size / 2 - Size / 100);
  EXPECT_LT(middle, Size / 2 + Size / 100);
  // Seeking moves the bar along with the rows.
  Editor->Seek(Far, 0);
  EXPECT_NEAR(static_cast<double>(bar->value()) / bar->maximum(), static_cast<double>(Far) / Size, 0.01);
  Editor->Seek(0, 0);
  EXPECT_EQ(bar->value(), 0);
}

}  // namespace
