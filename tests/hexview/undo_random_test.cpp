// Random edits against the journal: every edit must come back exactly with Undo and go
// forward exactly with Redo, whatever the mode, unit, selection or bookmarks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "hexview/SavePointModel.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexUndoStorage.h"

namespace {

using hexview_model::TSavePoint;
using TBytes = std::vector<uint8_t>;

struct TSnapshot {
  TBytes Data;
  std::vector<THexMarks::TRange> Marks;
  THexBookmarks Bookmarks;
  int SelFirst, SelLast, SelAnchor;
  int Caret;
  bool InChar, Second, Modified, InsertFlag, Unicode;
  int Unit;
  int Translation;

  bool operator==(const TSnapshot&) const = default;
  std::string Show() const {
    std::ostringstream o;
    o << "size " << Data.size() << " data";
    for (uint8_t b : Data) o << ' ' << int(b);
    o << " | marks";
    for (const auto& r : Marks) o << ' ' << r.Start << ".." << r.End - 1;
    o << " | bookmarks";
    for (const auto& b : Bookmarks) o << ' ' << b.Position << (b.InCharField ? "c" : "");
    o << " | sel " << SelFirst << ".." << SelLast << " @" << SelAnchor << " | caret " << Caret
      << (InChar ? " char" : " hex") << (Second ? " 2nd" : "") << " | mod " << Modified << " ins "
      << InsertFlag << " uni " << Unicode << " unit " << Unit << " tr " << Translation;
    return o.str();
  }
};

TSnapshot Capture(const THexViewedDocument& Doc) {
  TSnapshot s;
  s.Data.resize(static_cast<size_t>(Doc.DataSize()));
  if (!s.Data.empty()) Doc.ReadBuffer(s.Data.data(), 0, Doc.DataSize());
  s.Marks = Doc.ChangedMarks();
  s.Bookmarks = Doc.Bookmarks();
  s.SelFirst = Doc.SelFirst();
  s.SelLast = Doc.SelLast();
  s.SelAnchor = Doc.SelAnchor();
  s.Caret = Doc.UnclampedCaretPos();
  s.InChar = Doc.CaretInCharField();
  s.Second = Doc.CaretSecondNibble();
  s.Modified = Doc.Modified();
  s.InsertFlag = Doc.InsertModeChosen();
  s.Unicode = Doc.UnicodeChars();
  s.Unit = Doc.BytesPerUnit();
  s.Translation = Doc.Translation();
  return s;
}

class TRandomRun {
 public:
  explicit TRandomRun(uint32_t Seed) : FRng(Seed) {}

  // Both ends are included, so a caller picking an index passes n - 1 and a caller picking an
  // insertion point passes n.
  int Pick(int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(FRng); }
  // Pick yields 0 to 99, so Chance(15) is true for the 15 values 0 to 14.
  bool Chance(int Percent) { return Pick(0, 99) < Percent; }
  TBytes RandomBytes(int N) {
    TBytes b(static_cast<size_t>(N));
    for (auto& x : b) x = static_cast<uint8_t>(Pick(0, 255));
    return b;
  }

  // Changes the editing state the way a user would between edits (nothing recorded). With
  // Everything false only what an undo record restores whole is touched (caret, selection,
  // unit, translation), so that undoing a run of edits must give back each earlier state
  // exactly; the modified flag follows the save point instead (TSavePoint). By design an undo keeps the
  // bookmarks, changed marks, size lock and insert mode (which drops the marks) that a user changed in
  // between, and it cannot bring back Unicode characters over an odd number of bytes.
  void Perturb(THexViewedDocument& Doc, TSavePoint& Saved, bool Everything = true) {
    const int n = Doc.DataSize();
    if (Chance(15) && Everything) Doc.SetInsertMode(!Doc.InsertModeChosen());
    if (Chance(8) && Everything) Doc.SetNoSizeChange(!Doc.NoSizeChange());
    if (Chance(10) && Everything) {
      try {
        Doc.SetUnicodeChars(!Doc.UnicodeChars());
      } catch (const EHexEditor&) {
      }
    }
    if (Chance(15) && !Doc.UnicodeChars()) Doc.SetBytesPerUnit(1 << Pick(0, 3));
    if (Chance(10) && !Doc.UnicodeChars()) Doc.SetTranslation(static_cast<THexTranslationKind>(Pick(0, 4)));
    if (Chance(30) && Everything) Doc.ToggleBookmark(Pick(0, 9), Pick(0, n), Chance(50));
    const int caret = Pick(0, n);
    Doc.SetCaret(caret, Chance(30), Chance(40));
    if (n > 0 && Chance(50))
      Doc.SelectRange(Pick(0, n - 1), Pick(0, n - 1));
    else
      Doc.ResetSelection();
    if (Chance(20)) {
      const bool modified = !Doc.Modified();
      Doc.SetModified(modified);
      Saved.SetModified(modified);
    }
    if (Chance(20) && n > 0 && Everything) {
      const uint8_t v = static_cast<uint8_t>(Pick(0, 255));
      const int p = Pick(0, n - 1);
      Doc.MarkChanged(p, true);
      (void)v;
    }
  }

  // One random edit; returns a short name. SelectsOnUndo is set for the edit whose undo
  // selects the replaced bytes instead of restoring the old selection.
  std::string Edit(THexViewedDocument& Doc, bool& SelectsOnUndo) {
    SelectsOnUndo = false;
    const int n = Doc.DataSize();
    const TBytes buf = RandomBytes(Pick(0, 6));
    const int cnt = static_cast<int>(buf.size());
    const bool move = Chance(50);
    switch (Pick(0, 13)) {
      case 0:
        Doc.InsertBuffer(buf.data(), cnt, Pick(0, n), move);
        return "InsertBuffer";
      case 1:
        Doc.AppendBuffer(buf.data(), cnt, move);
        return "AppendBuffer";
      case 2:
        Doc.ReplaceSelection(buf.data(), cnt, move, Chance(30) ? "Paste" : "");
        return "ReplaceSelection";
      case 3: {
        const int pos = Pick(0, n);
        Doc.ReplaceRange(buf.data(), pos, Pick(0, 5), cnt, move);
        SelectsOnUndo = !move;
        return "ReplaceRange";
      }
      case 4:
        Doc.DeleteSelection();
        return "DeleteSelection";
      case 5:
        Doc.DeleteAtCaret(true);
        return "DeleteAtCaret back";
      case 6:
        Doc.DeleteAtCaret(false);
        return "DeleteAtCaret forward";
      case 7:
        Doc.InsertNibble(Pick(-1, n), Chance(50));
        return "InsertNibble";
      case 8:
        Doc.DeleteNibble(Pick(-1, n), Chance(50));
        return "DeleteNibble";
      case 9: {
        const int a = Pick(0, n), b = Pick(0, n);
        Doc.TranslateRange(std::min(a, b), std::max(a, b), static_cast<THexTranslationKind>(Pick(0, 4)),
                           static_cast<THexTranslationKind>(Pick(0, 4)));
        return "TranslateRange";
      }
      case 10:
      case 11: {
        if (n == 0) return "nothing";
        const int c = n >= 2 && Chance(50) ? 2 : 1;
        const TBytes v = RandomBytes(c);
        Doc.ChangeBytes(Pick(0, n - c), v.data(), c);
        return "ChangeBytes";
      }
      case 12:
        Doc.RecordUndo(ukCursorMovement, Doc.UnclampedCaretPos(), 0);
        Doc.SetCaret(Pick(0, n), Chance(50));
        return "CursorMovement";
      default: {
        // A whole-document snapshot, then edits that are not recorded on their own.
        Doc.RecordUndo(ukAllData, 0, n);
        Doc.BeginUndoUpdate();
        if (Chance(50) && !Doc.NoSizeChange())
          Doc.InsertBuffer(buf.data(), cnt, Pick(0, n));
        else if (n > 0 && cnt > 0)
          Doc.WriteBuffer(buf.data(), 0, std::min(n, cnt));
        Doc.EndUndoUpdate();
        return "AllData";
      }
    }
  }

 private:
  std::mt19937 FRng;
};

// Caret and selection are taken out of the comparison by copying the wanted values over the actual
// ones. A failed ASSERT leaves just this helper, so callers look at HasFatalFailure to stop as
// well.
void ExpectSame(const TSnapshot& Want, const TSnapshot& Got, bool IgnoreCaretAndSelection,
                const std::string& What, uint32_t Seed, int Step) {
  TSnapshot a = Want, b = Got;
  if (IgnoreCaretAndSelection) {
    b.Caret = a.Caret;
    b.InChar = a.InChar;
    b.Second = a.Second;
    b.SelFirst = a.SelFirst;
    b.SelLast = a.SelLast;
    b.SelAnchor = a.SelAnchor;
  }
  ASSERT_EQ(a, b) << What << " (seed " << Seed << ", step " << Step << ")\n want " << a.Show() << "\n got  "
                  << b.Show();
}

// One sequence over a small document; stops at the first mismatch. A Whole run changes
// only restorable state between edits and then checks every state on the way back through
// the journal, whole; the others check the bytes at the end of that way.
void RunSequence(uint32_t Seed, int MaxUndo, bool Whole = false) {
  TRandomRun run(Seed);
  THexViewedDocument doc;
  doc.SetMaxUndo(MaxUndo);
  doc.NewDocument();
  const TBytes initial = run.RandomBytes(run.Pick(0, 24));
  if (!initial.empty()) doc.AppendBuffer(initial.data(), static_cast<int>(initial.size()));
  doc.ResetUndo();
  doc.SetModified(false);
  if (Whole) {
    // Bookmarks and changed marks to be shifted, dropped and given back by the edits.
    doc.SetInsertMode(run.Chance(50));
    doc.SetNoSizeChange(run.Chance(10));
    for (int i = 0; i < 10; ++i)
      if (run.Chance(60)) doc.ToggleBookmark(i, run.Pick(0, doc.DataSize()), run.Chance(50));
    for (int i = 0; i < doc.DataSize(); ++i)
      if (run.Chance(25)) doc.MarkChanged(i, true);
  }

  // The whole state before each recorded edit, and whether its undo selects instead.
  struct TKept {
    TSnapshot Before;
    bool SelectsOnUndo;
    std::string What;
  };
  std::vector<TKept> before;
  TSavePoint saved;
  const int steps = run.Pick(4, 14);
  for (int step = 0; step < steps; ++step) {
    run.Perturb(doc, saved, !Whole);
    const TSnapshot pre = Capture(doc);
    const uint64_t appended = doc.UndoStorage().Appended();
    bool selectsOnUndo = false;
    std::string what;
    try {
      what = run.Edit(doc, selectsOnUndo);
    } catch (const EHexEditor& e) {
      ASSERT_STREQ(e.what(), "Cannot update undo storage") << "seed " << Seed << " step " << step;
      ExpectSame(pre, Capture(doc), false, "refused edit changed the document", Seed, step);
      continue;
    }
    if (doc.UndoStorage().Appended() == appended) continue;  // nothing to take back
    before.push_back({pre, selectsOnUndo, what});
    saved.Recorded();
    const TSnapshot post = Capture(doc);
    const THexUndoStorage& journal = doc.UndoStorage();
    if (MaxUndo > 0) {
      const int64_t last = THexUndoStorage::GetI32(journal.Data() + journal.Size() - 4);
      ASSERT_LE(journal.Size(), MaxUndo + last) << "seed " << Seed;
    }
    const std::vector<uint8_t> journalBefore = journal.Bytes();

    ASSERT_TRUE(doc.CanUndo()) << what << " seed " << Seed;
    doc.Undo();
    ExpectSame(pre, Capture(doc), selectsOnUndo, "undo of " + what, Seed, step);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(doc.CanRedo()) << what << " seed " << Seed;
    doc.Redo();
    ExpectSame(post, Capture(doc), false, "redo of " + what, Seed, step);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_FALSE(doc.CanRedo());
    ASSERT_EQ(journal.Bytes(), journalBefore) << "redo did not restore the journal, seed " << Seed;
  }
  // Undoing everything that was kept walks back through the states before each kept edit,
  // newest first. A Whole run compares each state whole: a record that comes back with
  // another record's bookmarks or marks (as when trimming drops the wrong side) shows here,
  // not in the bytes.
  const int kept = doc.UndoStorage().Count();
  ASSERT_LE(static_cast<size_t>(kept), before.size());
  int undone = 0;
  while (doc.CanUndo()) {
    ASSERT_LT(undone, kept) << "seed " << Seed;
    doc.Undo();
    ++undone;
    if (!Whole) continue;
    const size_t at = before.size() - static_cast<size_t>(undone);
    TSnapshot want = before[at].Before;
    want.Modified = saved.Modified(at);
    const TKept& k = before[at];
    ExpectSame(want, Capture(doc), k.SelectsOnUndo,
               "undoing everything, " + std::to_string(undone) + " back: " + k.What, Seed, -undone);
    if (::testing::Test::HasFatalFailure()) return;
  }
  ASSERT_EQ(undone, kept) << "seed " << Seed;
  const TBytes& expected = kept == static_cast<int>(before.size())
                               ? initial
                               : before[before.size() - static_cast<size_t>(kept)].Before.Data;
  ASSERT_EQ(Capture(doc).Data, expected) << "undoing everything, seed " << Seed;
  if (MaxUndo == 0) {
    ASSERT_EQ(Capture(doc).Data, initial) << "seed " << Seed;
  }
}

uint32_t BaseSeed() {
  // QUILLON_UNDO_SEED replays one failing run; the default keeps CI deterministic.
  const char* s = std::getenv("QUILLON_UNDO_SEED");
  // Base 0 lets the value be decimal or 0x-prefixed hex; text that is no number gives 0.
  return s != nullptr ? static_cast<uint32_t>(std::strtoul(s, nullptr, 0)) : 20261214u;
}

}  // namespace

TEST(UndoRandom, EveryEditUndoesAndRedoesExactly) {
  const uint32_t base = BaseSeed();
  for (uint32_t i = 0; i < 12000; ++i) {
    RunSequence(base + i, 0);
    if (HasFatalFailure()) return;
  }
}

TEST(UndoRandom, SmallBudgetDropsOldestRecords) {
  // The XOR gives this test other sequences than the first one. To replay a seed reported here,
  // set the variable to that seed XORed with the same constant; the loop then starts with it.
  const uint32_t base = BaseSeed() ^ 0x5a5a5a5au;
  for (uint32_t i = 0; i < 3000; ++i) {
    RunSequence(base + i, 120);
    if (HasFatalFailure()) return;
  }
}

// Trimming the journal to a small budget, then undoing all that is left: each record must
// come back with its own bookmarks, marks, caret, selection and flags, not a neighbour's.
TEST(UndoRandom, EveryKeptRecordGivesBackTheWholeStateBeforeIt) {
  const uint32_t base = BaseSeed() ^ 0x3c3c3c3cu;
  for (uint32_t i = 0; i < 6000; ++i) {
    RunSequence(base + i, i % 2 == 0 ? 120 : 0, true);
    if (HasFatalFailure()) return;
  }
}
