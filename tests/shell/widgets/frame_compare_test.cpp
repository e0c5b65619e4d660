// The frame's "比较文件": how the partner is chosen for one, two and more windows; and
// "对齐比较文件", which chooses the same way and makes the active window the first input.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "document/widgets/DocumentWindowFixture.h"
#include "document/widgets/TCellHooks.h"
#include "shell/widgets/TFrameActions.h"
#include "shell/widgets/Twnd_hex_Main.h"

namespace {

using namespace quillontest;

// Runs the compare command on a real frame whose file dialogs and partner picker are answered by
// the test.
class FrameCompareTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FFrame = std::make_unique<Twnd_hex_Main>(FMessages, FDialogs);
    FFrame->resize(1000, 700);
    FFrame->show();
    // Replaces the partner picker: it records the paths offered and returns FChoice, an index into
    // that list.
    FFrame->ChooseEditor = [this](QWidget*, const QStringList& Paths) {
      FOffered = Paths;
      return FChoice;
    };
  }
  QString MakeFile(const QString& Name, const QByteArray& Content) const {
    WriteAll(FDir.filePath(Name), Content);
    return FDir.filePath(Name);
  }
  // Returns the active document, so it relies on a newly opened window becoming active.
  Tmdi_hex_Editor* Open(const QString& Name, const QByteArray& Content) {
    EXPECT_TRUE(FFrame->OpenFile(MakeFile(Name, Content)));
    return FFrame->ActiveDocument();
  }
  void Compare() { FFrame->Actions().mmFileCompare->trigger(); }

  TPrivateSettings FSettings;
  QTemporaryDir FDir;
  TScriptedMessages FMessages;
  TScriptedFileDialogs FDialogs;
  // Declared after the settings, folder and dialogs, so it is built after them and destroyed
  // before them.
  std::unique_ptr<Twnd_hex_Main> FFrame;
  QStringList FOffered;
  // A negative index means the picker was cancelled.
  int FChoice = -1;
};

TEST_F(FrameCompareTest, WithTwoWindowsThePartnerIsTheOtherOne) {
  Tmdi_hex_Editor* a = Open("a.bin", "abc");
  Tmdi_hex_Editor* b = Open("b.bin", "abd");
  Compare();
  // The link is set in both windows, whichever one started it.
  EXPECT_EQ(b->CompareWith(), a->Hexed());
  EXPECT_EQ(a->CompareWith(), b->Hexed());
  // With a single possible partner the picker must not be called.
  EXPECT_TRUE(FOffered.isEmpty());
}

TEST_F(FrameCompareTest, WithOneWindowAFileIsOpenedForTheComparison) {
  Tmdi_hex_Editor* a = Open("a.bin", "abc");
  FDialogs.OpenAnswers.push_back({});  // cancelled: nothing happens
  Compare();
  EXPECT_EQ(FFrame->Documents().size(), 1);
  EXPECT_EQ(a->CompareWith(), nullptr);
  // The same file again: the new window is the partner, not the first one showing it.
  FDialogs.OpenAnswers.push_back({FDir.filePath("a.bin")});
  Compare();
  ASSERT_EQ(FFrame->Documents().size(), 2);
  // Both windows show the same path, so the new one is told apart by its place in the list.
  Tmdi_hex_Editor* b = FFrame->Documents()[1];
  EXPECT_EQ(a->CompareWith(), b->Hexed());
  EXPECT_EQ(b->CompareWith(), a->Hexed());
}

TEST_F(FrameCompareTest, WithMoreWindowsTheChosenOneIsThePartner) {
  Tmdi_hex_Editor* a = Open("a.bin", "abc");
  Tmdi_hex_Editor* b = Open("b.bin", "abd");
  Tmdi_hex_Editor* c = Open("c.bin", "abe");
  Compare();  // cancelled
  // The active window, c, is left out of the offer.
  EXPECT_EQ(FOffered, (QStringList{a->DocumentPath(), b->DocumentPath()}));
  EXPECT_EQ(c->CompareWith(), nullptr);
  // Index 0 of the offered a and b is a, so b stays without a partner.
  FChoice = 0;
  Compare();
  EXPECT_EQ(c->CompareWith(), a->Hexed());
  EXPECT_EQ(a->CompareWith(), c->Hexed());
  EXPECT_EQ(b->CompareWith(), nullptr);
  // Closing the partner ends the comparison in the other window.
  FFrame->MdiArea()->setActiveSubWindow(FFrame->MdiArea()->subWindowList().at(0));
  FFrame->Actions().mmClose->trigger();
  // The test runs no event loop of its own, so deferred deletions are delivered by hand before the
  // partner link is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(FFrame->Documents().size(), 2);
  EXPECT_EQ(c->CompareWith(), nullptr);
}

TEST_F(FrameCompareTest, AnAlignedComparisonTakesTheActiveWindowAsTheFirstInput) {
  Tmdi_hex_Editor* a = Open("a.bin", "0123456789");
  Tmdi_hex_Editor* b = Open("b.bin", "01234xx56789");
  FFrame->Actions().mmFileCompareAligned->trigger();
  ASSERT_EQ(a->CompareWith(), b->Hexed());
  ASSERT_EQ(b->CompareWith(), a->Hexed());
  EXPECT_TRUE(a->CellHooks().Aligned());
  EXPECT_EQ(b->CellHooks().Side(), TAlignSide::A);
  EXPECT_EQ(a->CellHooks().Side(), TAlignSide::B);
  // b, active, is the first input: its two extra bytes are deleted on the way to a.
  ASSERT_NE(b->CellHooks().AlignedHunks(), nullptr);
  EXPECT_EQ(b->CellHooks().AlignedHunks()->KindAt(TAlignSide::A, 5), TAlignKind::Deleted);
  EXPECT_EQ(b->CellHooks().AlignedHunks()->KindAt(TAlignSide::A, 7), TAlignKind::Equal);
  // The comparison by position replaces it.
  Compare();
  EXPECT_FALSE(a->CellHooks().Aligned());
  EXPECT_EQ(a->CellHooks().AlignedHunks(), nullptr);
}

}  // namespace
