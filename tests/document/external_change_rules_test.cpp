// What a document window does about a change of its file on disk, case by case.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/engine/ExternalChangeRules.h"
#include "document/engine/ReloadKeep.h"

namespace {

// The braces hold the identity pair, the size and the time. Rewritten, Grown and Replaced each
// change one part of this stamp: the time, the size and the identity.
const TFileStamp Loaded{{1, 100}, 50, 1000};
const TFileStamp Rewritten{{1, 100}, 50, 2000};
const TFileStamp Grown{{1, 100}, 60, 1000};
const TFileStamp Replaced{{1, 101}, 50, 1000};
const std::optional<TFileStamp> Gone;

TEST(ExternalChangeRules, ChangesAreToldApartByIdentitySizeAndTime) {
  struct TCase {
    std::optional<TFileStamp> Loaded, Disk;
    TExternalChange Want;
  } cases[] = {
      {Loaded, Loaded, TExternalChange::ecNone},
      {Loaded, Rewritten, TExternalChange::ecRewritten},
      {Loaded, Grown, TExternalChange::ecRewritten},
      {Loaded, Replaced, TExternalChange::ecReplaced},
      {Loaded, Gone, TExternalChange::ecDeleted},
      // A document without a file follows nothing on disk.
      {std::nullopt, Loaded, TExternalChange::ecNone},
      {std::nullopt, Gone, TExternalChange::ecNone},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Want, ClassifyExternalChange(c.Loaded, c.Disk));
}

TEST(ExternalChangeRules, UnmodifiedReloadsModifiedAsksOnceAndAGoneFileIsTold) {
  using A = TExternalAction;
  // In these rows, reading on demand matters for a modified document whose file kept its identity:
  // the answer turns from eaAsk to eaAskCannotKeep. With a new identity it stays eaAsk, and a
  // missing file is told whether or not the document is modified.
  struct TCase {
    const char* Name;
    std::optional<TFileStamp> Disk;
    bool Modified, OnDemand;
    A Want;
  } cases[] = {
      {"unchanged", Loaded, true, true, A::eaNothing},
      {"unmodified, rewritten", Rewritten, false, false, A::eaReload},
      {"unmodified, rewritten, read on demand", Rewritten, false, true, A::eaReload},
      {"unmodified, replaced", Replaced, false, true, A::eaReload},
      {"modified, replaced, read on demand", Replaced, true, true, A::eaAsk},
      {"modified, replaced, in memory", Replaced, true, false, A::eaAsk},
      {"modified, rewritten, in memory", Rewritten, true, false, A::eaAsk},
      {"modified, rewritten, read on demand", Rewritten, true, true, A::eaAskCannotKeep},
      {"modified, grown, read on demand", Grown, true, true, A::eaAskCannotKeep},
      {"unmodified, deleted", Gone, false, true, A::eaTellDeleted},
      {"modified, deleted", Gone, true, true, A::eaTellDeleted},
  };
  for (const TCase& c : cases) {
    // Made afresh for each row, so the flags set at the end of one do not reach the next.
    TExternalChangeState state;
    state.Loaded = Loaded;
    state.Disk = c.Disk;
    state.Modified = c.Modified;
    state.ReadsOnDemand = c.OnDemand;
    EXPECT_EQ(c.Want, DecideExternalChange(state)) << c.Name;
    // Never while a question is open, and never twice for the same disk state.
    state.QuestionOpen = true;
    EXPECT_EQ(A::eaNothing, DecideExternalChange(state)) << c.Name << ", question open";
    state.QuestionOpen = false;
    // HasHandled is apart from Handled because an empty Handled has a meaning of its own: the file
    // was gone. In the deleted rows Disk and Handled are both empty and count as equal.
    state.HasHandled = true;
    state.Handled = c.Disk;
    EXPECT_EQ(A::eaNothing, DecideExternalChange(state)) << c.Name << ", already handled";
  }
}

TEST(ExternalChangeRules, ANewChangeAfterAHandledOneIsActedOnAgain) {
  TExternalChangeState state;
  state.Loaded = Loaded;
  state.Modified = true;
  state.HasHandled = true;
  state.Handled = Replaced;
  state.Disk = Rewritten;
  EXPECT_EQ(TExternalAction::eaAsk, DecideExternalChange(state));
  // Handled "gone" is not handled "there": a file that comes back is asked about.
  state.Handled = std::nullopt;
  state.Disk = Replaced;
  EXPECT_EQ(TExternalAction::eaAsk, DecideExternalChange(state));
  // Handled is emptied above and Disk is emptied next, so the two would match; the cleared flag
  // keeps that from counting as handled.
  state.HasHandled = false;
  state.Disk = Gone;
  EXPECT_EQ(TExternalAction::eaTellDeleted, DecideExternalChange(state));
}

}  // namespace

namespace {

TEST(ReloadKeep, CaretAndBookmarksStayWhereTheNewBytesReach) {
  // The last place allowed is Size - 1, or Size when AtEnd is set: 50 in 10 gives 9 or 10. With no
  // bytes it is 0 either way, never -1.
  struct TCase {
    int64_t Caret, Size;
    bool AtEnd;
    int64_t Want;
  } cases[] = {
      {5, 10, false, 5},  {9, 10, false, 9},  {10, 10, false, 9}, {10, 10, true, 10},
      {50, 10, false, 9}, {50, 10, true, 10}, {3, 0, false, 0},   {3, 0, true, 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(c.Want, CaretThatFits(c.Caret, c.Size, c.AtEnd)) << c.Caret << " in " << c.Size;

  // The braces clear every slot, so slot 4, not set below, is known to be unset.
  THexBookmarks marks{};
  marks[0] = {0, false};
  marks[1] = {9, true};
  marks[2] = {10, false};
  marks[3] = {400, true};
  // A mark stays while its position is below the size, 9 of 10 but not 10, in its own slot and
  // with its flag.
  const THexBookmarks kept = BookmarksThatFit(marks, 10);
  EXPECT_EQ((THexBookmark{0, false}), kept[0]);
  EXPECT_EQ((THexBookmark{9, true}), kept[1]);
  EXPECT_EQ(THexBookmark{}, kept[2]) << "the first byte past the end is gone";
  EXPECT_EQ(THexBookmark{}, kept[3]);
  EXPECT_EQ(THexBookmark{}, kept[4]) << "an unset bookmark stays unset";
}

}  // namespace
