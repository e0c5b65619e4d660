/*
 * Drives documents through edits, undo and redo, and checks the journal both by its effects and as
 * raw bytes. A record is a 29-byte header with the state before the edit, then the old bytes or
 * the names of pieces, an optional description with its length, an optional 12-byte selection and
 * the record's length once more. That repeated length lets the last record be found from the
 * journal's end, where Undo takes records off. Expected sizes are written as sums of these parts,
 * so a change of layout shows in many tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hexview/DocumentTestSupport.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexUndoStorage.h"

namespace {

using hexview_test::Bytes;
using hexview_test::Load;
using hexview_test::TBytes;

void PutI32(TBytes& B, int32_t V) {
  // Lowest byte first, so 34 is stored as 22 00 00 00. The cast to unsigned keeps the shift free
  // of sign bits.
  for (int i = 0; i < 4; ++i) B.push_back(static_cast<uint8_t>(static_cast<uint32_t>(V) >> (8 * i)));
}

// Reads the repeated length in the journal's last four bytes, so the journal must hold at least
// one record.
int32_t LastRecordLength(const THexViewedDocument& Doc) {
  const THexUndoStorage& j = Doc.UndoStorage();
  return THexUndoStorage::GetI32(j.Data() + j.Size() - 4);
}

}  // namespace

TEST(UndoJournal, RecordBytesExactly) {
  THexViewedDocument doc;
  Load(doc, {0x10, 0x20, 0x30, 0x40});
  doc.SetTranslation(tkMac);
  // The caret, nibble, translation and modified flag are set before the edit because the record
  // must hold the state that the edit started from.
  doc.SetCaret(2, false, true);
  doc.SetModified(true);
  const uint8_t v = 0x99;
  doc.ChangeBytes(1, &v, 1);
  // Change of one byte: header, the old byte, the trailing length.
  TBytes want;
  PutI32(want, 34);
  // The kind is stored as a bit of its own in the same word as the state flags, hence the shift.
  PutI32(want, (1 << ukChangeBytes) | ufModified | ufSecondNibble);
  PutI32(want, 2);  // caret
  PutI32(want, 1);  // position
  PutI32(want, 1);  // count
  PutI32(want, 0);  // old count
  want.push_back(tkMac);
  PutI32(want, 1);  // unit
  want.push_back(0x20);
  PutI32(want, 34);
  EXPECT_EQ(doc.UndoStorage().Bytes(), want);
  EXPECT_EQ(doc.UndoStorage().Count(), 1);

  // A described removal of a selection in the character field, insert mode on.
  doc.SetInsertMode(true);
  doc.SetCaret(3, true);
  doc.SelectRange(1, 2);
  doc.DeleteSelection("Cut");
  TBytes second;
  // Header, two removed bytes, three letters, the letters' length, the selection and the trailing
  // length: 54 bytes.
  PutI32(second, 29 + 2 + 3 + 4 + 12 + 4);
  PutI32(second,
         (1 << ukRemoveData) | ufModified | ufInCharField | ufSelection | ufInsertMode | ufDescription);
  PutI32(second, 3);
  PutI32(second, 1);
  PutI32(second, 2);
  PutI32(second, 0);
  second.push_back(tkMac);
  PutI32(second, 1);
  // The removed bytes are those present at the time: 0x99 was put there by the first edit.
  second.push_back(0x99);
  second.push_back(0x30);
  for (char c : std::string("Cut")) second.push_back(static_cast<uint8_t>(c));
  PutI32(second, 3);
  PutI32(second, 1);  // first
  PutI32(second, 2);  // last
  PutI32(second, 1);  // anchor
  PutI32(second, 29 + 2 + 3 + 4 + 12 + 4);
  TBytes all = doc.UndoStorage().Bytes();
  // The second record starts at 34, right after the first one.
  EXPECT_EQ(TBytes(all.begin() + 34, all.end()), second);
  EXPECT_EQ(doc.UndoDescription(), "Cut");
}

// A record without old bytes still takes one byte for them, which is why an insertion costs 29 + 1
// + 4 = 34. A removed selection adds 12: three bytes give 29 + 3 + 12 + 4 = 48. The default
// descriptions add nothing to the size; one passed in adds its text and four bytes, 20 + 4 for the
// paste.
TEST(UndoJournal, RecordSizesByKind) {
  const uint8_t buf[] = {7, 7, 7, 7};
  struct TCase {
    const char* Name;
    std::function<void(THexViewedDocument&)> Edit;
    int Length;
    const char* Description;
  } cases[] = {
      {"typing one byte", [&](THexViewedDocument& d) { d.ChangeBytes(0, buf, 1); }, 34, "Change byte(s)"},
      {"typing a character", [&](THexViewedDocument& d) { d.ChangeBytes(0, buf, 2); }, 35, "Change byte(s)"},
      {"deleting 3 selected bytes",
       [&](THexViewedDocument& d) {
         d.SelectRange(1, 3);
         d.DeleteSelection();
       },
       48, "Remove data"},
      {"insertion", [&](THexViewedDocument& d) { d.InsertBuffer(buf, 4, 2); }, 34, "Insert buffer"},
      {"described insertion",
       [&](THexViewedDocument& d) { d.InsertBuffer(buf, 4, 2, true, "Paste from clipboard"); }, 34 + 20 + 4,
       "Paste from clipboard"},
      {"append", [&](THexViewedDocument& d) { d.AppendBuffer(buf, 2); }, 34, "Append buffer"},
      {"replace 2 by 3 moving the caret", [&](THexViewedDocument& d) { d.ReplaceRange(buf, 1, 2, 3, true); },
       35, "替换"},
      {"replace 2 by 3 in place", [&](THexViewedDocument& d) { d.ReplaceRange(buf, 1, 2, 3, false); }, 47,
       "替换"},
      {"nibble insertion", [&](THexViewedDocument& d) { d.InsertNibble(1, true); }, 34, "插入半字节"},
      {"nibble removal", [&](THexViewedDocument& d) { d.DeleteNibble(1, false); }, 34, "删除半字节"},
      {"conversion", [&](THexViewedDocument& d) { d.TranslateRange(0, 4, tkAsIs, tkBCD); }, 38, "转换"},
      {"cursor movement", [&](THexViewedDocument& d) { d.RecordUndo(ukCursorMovement, 0, 0); }, 34,
       "Cursor movement"},
      {"whole document", [&](THexViewedDocument& d) { d.RecordUndo(ukAllData, 0, d.DataSize()); }, 29 + 6 + 4,
       "All data saved"},
  };
  for (const TCase& c : cases) {
    THexViewedDocument doc;
    Load(doc, {1, 2, 3, 4, 5, 6});
    c.Edit(doc);
    EXPECT_EQ(doc.UndoStorage().Count(), 1) << c.Name;
    EXPECT_EQ(doc.UndoStorage().Size(), c.Length) << c.Name;
    // With a single record in the journal, the leading length, the trailing length and the
    // journal's size must all be the same number.
    EXPECT_EQ(LastRecordLength(doc), c.Length) << c.Name;
    EXPECT_EQ(THexUndoStorage::GetI32(doc.UndoStorage().Data()), c.Length) << c.Name;
    EXPECT_EQ(doc.UndoDescription(), c.Description) << c.Name;
  }
}

TEST(UndoJournal, GroupUndoesAsOneStepAndCannotBeRedone) {
  THexViewedDocument doc;
  Load(doc, {1, 2, 3, 4, 5, 6});
  const uint8_t typed = 0xEE;
  doc.ChangeBytes(5, &typed, 1);
  // A drag-and-drop move: removal plus insertion, grouped.
  doc.SelectRange(0, 1);
  doc.DeleteSelection();
  const uint8_t moved[] = {1, 2};
  doc.InsertBuffer(moved, 2, 2);
  EXPECT_EQ(Bytes(doc), (TBytes{3, 4, 1, 2, 5, 0xEE}));
  doc.RecordUndoGroup(2, "Data moved");
  // Grouping adds a record on top of the two it covers and keeps both: change, removal, insertion
  // and group make four. The undo below takes off three at once and leaves the first change.
  EXPECT_EQ(doc.UndoStorage().Count(), 4);
  EXPECT_EQ(LastRecordLength(doc), 29 + 11 + 10 + 4 + 12 + 4);  // the inserted bytes are selected
  EXPECT_EQ(doc.UndoDescription(), "Data moved");

  doc.Undo();
  EXPECT_EQ(Bytes(doc), (TBytes{1, 2, 3, 4, 5, 0xEE}));
  // Undoing a group leaves nothing to redo, whereas undoing the plain change afterwards makes redo
  // available again.
  EXPECT_FALSE(doc.CanRedo());
  EXPECT_EQ(doc.UndoStorage().Count(), 1);
  EXPECT_EQ(doc.UndoDescription(), "Change byte(s)");
  doc.Undo();
  EXPECT_EQ(Bytes(doc), (TBytes{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(doc.Modified());
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_EQ(doc.UndoDescription(), "No undo");
  EXPECT_TRUE(doc.CanRedo());

  // A group is refused on an empty document unless the journal holds enough records.
  THexViewedDocument empty;
  empty.NewDocument();
  EXPECT_THROW(empty.RecordUndoGroup(1), EHexEditor);
  empty.AppendBuffer(moved, 2);
  empty.SelectRange(0, 1);
  empty.DeleteSelection();
  // The document is empty again here, but the journal holds the append and the removal, and that
  // is what counts.
  empty.RecordUndoGroup(2);
  EXPECT_EQ(empty.UndoDescription(), "Multiple modification");
  empty.Undo();
  EXPECT_EQ(empty.DataSize(), 0);
  EXPECT_FALSE(empty.CanUndo());
}

// Undo here doesn't put the caret back to 5. It selects the returned bytes 1 to 2 and moves the
// caret to their start, which takes the 12 selection bytes even though nothing was selected before
// the edit.
TEST(UndoJournal, ReplaceInPlaceSelectsWhatComesBack) {
  THexViewedDocument doc;
  Load(doc, {1, 2, 3, 4, 5, 6});
  doc.SetCaret(5, false);
  const uint8_t r[] = {9, 9, 9};
  doc.ReplaceRange(r, 1, 2, 3, false);
  EXPECT_EQ(Bytes(doc), (TBytes{1, 9, 9, 9, 4, 5, 6}));
  doc.Undo();
  EXPECT_EQ(Bytes(doc), (TBytes{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(doc.SelFirst(), 1);
  EXPECT_EQ(doc.SelLast(), 2);
  EXPECT_EQ(doc.SelAnchor(), 1);
  EXPECT_EQ(doc.UnclampedCaretPos(), 1);

  // Replacing nothing: the caret goes to the position with nothing selected.
  doc.SetCaret(5, false);
  doc.ReplaceRange(r, 3, 0, 2, false);
  // The selection part is there even with nothing replaced, next to the one byte that stands for
  // no old data.
  EXPECT_EQ(LastRecordLength(doc), 29 + 1 + 12 + 4);
  doc.Undo();
  EXPECT_FALSE(doc.HasSelection());
  EXPECT_EQ(doc.UnclampedCaretPos(), 3);

  // While recording is suspended there is no record to amend.
  doc.BeginUndoUpdate();
  doc.ReplaceRange(r, 0, 1, 1, false);
  doc.EndUndoUpdate();
  // The two undos above emptied the journal, so a count of 0 shows that the suspended replacement
  // left no record behind.
  EXPECT_EQ(doc.UndoStorage().Count(), 0);
}

TEST(UndoJournal, RedoIsOneStepDeep) {
  THexViewedDocument doc;
  Load(doc, {1, 2, 3});
  doc.ToggleBookmark(0, 2, false);
  doc.SetCaret(0, false);
  doc.SelectRange(0, 0);
  doc.DeleteSelection();
  // The bookmark at 2 follows its byte when the byte before it is removed; undo and redo must move
  // it back and forth with the data.
  EXPECT_EQ(doc.Bookmark(0).Position, 1);
  const TBytes journal = doc.UndoStorage().Bytes();
  doc.Undo();
  EXPECT_EQ(Bytes(doc), (TBytes{1, 2, 3}));
  EXPECT_EQ(doc.Bookmark(0).Position, 2);
  EXPECT_TRUE(doc.IsSelected(0));
  doc.Redo();
  EXPECT_EQ(Bytes(doc), (TBytes{2, 3}));
  EXPECT_EQ(doc.Bookmark(0).Position, 1);
  // Redo has to rebuild the record byte for byte, so that a later undo starts from the same state
  // as the first one did.
  EXPECT_EQ(doc.UndoStorage().Bytes(), journal);
  EXPECT_FALSE(doc.CanRedo());
  doc.Redo();  // nothing
  EXPECT_EQ(Bytes(doc), (TBytes{2, 3}));

  // Undo, then a new edit: no redo any more.
  doc.Undo();
  const uint8_t v = 7;
  doc.ChangeBytes(0, &v, 1);
  EXPECT_FALSE(doc.CanRedo());
}

TEST(UndoJournal, ChangedMarksComeBack) {
  THexViewedDocument doc;
  Load(doc, {1, 2, 3, 4});
  const uint8_t a = 0xA0, b = 0xB0;
  doc.ChangeBytes(1, &a, 1);
  doc.ChangeBytes(3, &b, 1);
  doc.ChangeBytes(1, &b, 1);  // already marked: the record says so
  // The first two records take 34 bytes each, so the third starts at 68 and its flags lie 4 bytes
  // further on.
  EXPECT_NE(THexUndoStorage::GetI32(doc.UndoStorage().Data() + 68 + 4) & ufChangedAtPos, 0);
  const uint8_t ins[] = {5, 5};
  doc.InsertBuffer(ins, 2, 0);
  // The insertion clears the marks, so they have to come back from the journal when it is undone.
  EXPECT_TRUE(doc.ChangedMarks().empty());
  doc.Undo();
  EXPECT_TRUE(doc.IsChanged(1));
  EXPECT_TRUE(doc.IsChanged(3));
  doc.Undo();
  doc.Undo();
  // Two edits are undone by now, the second change of byte 1 and the change of byte 3. Byte 1
  // stays marked because its record said that it was marked before, and the first edit still
  // stands.
  EXPECT_TRUE(doc.IsChanged(1));
  EXPECT_FALSE(doc.IsChanged(3));
  doc.Undo();
  EXPECT_FALSE(doc.IsChanged(1));
  EXPECT_EQ(Bytes(doc), (TBytes{1, 2, 3, 4}));
}

TEST(UndoJournal, BudgetDropsOldestFirst) {
  THexViewedDocument doc;
  Load(doc, TBytes(64, 0));
  doc.SetMaxUndo(100);
  for (int i = 0; i < 20; ++i) {
    const uint8_t v = static_cast<uint8_t>(i + 1);
    doc.ChangeBytes(i, &v, 1);
    // The size may pass the limit by the record just added. Three records make 102 bytes, over the
    // limit of 100, yet all three are kept.
    EXPECT_LE(doc.UndoStorage().Size(), 100 + 34);
  }
  EXPECT_EQ(doc.UndoStorage().Count(), 3);  // 3 x 34 bytes after the oldest were dropped
  int undone = 0;
  while (doc.CanUndo()) {
    doc.Undo();
    ++undone;
  }
  EXPECT_EQ(undone, 3);
  // The kept records cover positions 17 to 19. Byte 16 got the value 17 from an edit whose record
  // was dropped, so it can't be undone, while byte 17 returns to 0.
  EXPECT_EQ(doc.ReadByte(16), 17);  // the edits older than the kept records stay
  EXPECT_EQ(doc.ReadByte(17), 0);

  THexViewedDocument unlimited;
  Load(unlimited, TBytes(64, 0));
  // A limit of 0 means no limit, not an empty journal.
  unlimited.SetMaxUndo(0);
  for (int i = 0; i < 20; ++i) {
    const uint8_t v = 1;
    unlimited.ChangeBytes(i, &v, 1);
  }
  EXPECT_EQ(unlimited.UndoStorage().Count(), 20);
}

TEST(UndoJournal, SuspendedRecording) {
  THexViewedDocument doc;
  Load(doc, {1, 2, 3});
  // Suspension is counted, so recording resumes after as many ends as begins. The third end below
  // is one too many and must leave the count at 0.
  doc.BeginUndoUpdate();
  doc.BeginUndoUpdate();
  const uint8_t v = 9;
  doc.ChangeBytes(0, &v, 1);
  // An edit made while suspended still marks the document as modified, although it can't be
  // undone.
  EXPECT_TRUE(doc.Modified());
  EXPECT_TRUE(doc.DataChangedWhileSuspended());
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_EQ(doc.UndoDescription(), "No undo");
  doc.EndUndoUpdate();
  doc.EndUndoUpdate();
  doc.EndUndoUpdate();  // never below zero
  EXPECT_EQ(doc.UndoStorage().SuspendCount(), 0);
  EXPECT_EQ(doc.UndoStorage().Count(), 0);
  doc.Undo();  // nothing to undo: nothing changes
  EXPECT_EQ(Bytes(doc), (TBytes{9, 2, 3}));
}

TEST(UndoJournal, RefusalAndReadOnlyView) {
  THexViewedDocument doc;
  Load(doc, {1, 2, 3});
  doc.SetNoSizeChange(true);
  doc.SelectRange(0, 0);
  EXPECT_THROW(doc.DeleteSelection(), EHexEditor);
  // The refusal comes before anything is recorded. The selection survives it too, as the same
  // removal succeeds once the size is unlocked.
  EXPECT_EQ(doc.UndoStorage().Size(), 0);
  doc.SetNoSizeChange(false);
  doc.DeleteSelection();
  doc.SetReadOnlyView(true);
  EXPECT_FALSE(doc.CanUndo());
  // In a read-only view Undo does nothing and keeps its record, so undo is available again when
  // the view is unlocked.
  doc.Undo();
  EXPECT_EQ(Bytes(doc), (TBytes{2, 3}));
  doc.SetReadOnlyView(false);
  EXPECT_TRUE(doc.CanUndo());
}

TEST(UndoJournal, RestoresEditingState) {
  THexViewedDocument doc;
  Load(doc, {1, 2, 3, 4, 5, 6, 7, 8});
  doc.SetUnicodeChars(true);
  doc.SetUnicodeBigEndian(true);
  doc.SetCaret(4, true);
  const uint8_t w[] = {0x41, 0};
  doc.ChangeBytes(4, w, 2);
  // From here on the editing state is changed without touching the data. One Undo must still bring
  // back the state recorded with the edit: Unicode characters with units of 2 bytes, the
  // translation, overwrite mode and the caret at 4.
  doc.SetUnicodeChars(false);
  doc.SetBytesPerUnit(4);
  doc.SetTranslation(tkBCD);
  doc.SetCaret(1, false, true);
  doc.SetInsertMode(true);
  doc.Undo();
  EXPECT_TRUE(doc.UnicodeChars());
  EXPECT_TRUE(doc.UnicodeBigEndian());
  EXPECT_EQ(doc.BytesPerUnit(), 2);
  EXPECT_EQ(doc.Translation(), tkAsIs);
  EXPECT_FALSE(doc.InsertModeChosen());
  EXPECT_EQ(doc.UnclampedCaretPos(), 4);
  EXPECT_TRUE(doc.CaretInCharField());
  EXPECT_FALSE(doc.Modified());
}

TEST(UndoJournal, SaveWithResetClearsTheJournal) {
  // A writable array and not a pointer to a literal, since mkdtemp puts the final name in place of
  // the X's.
  char tmpl[] = "/tmp/quillon-undo-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string p = std::string(tmpl) + "/f.bin";
  THexViewedDocument doc;
  Load(doc, {1, 2, 3});
  const uint8_t v = 9;
  doc.ChangeBytes(0, &v, 1);
  doc.SaveToFile(p, false);
  EXPECT_TRUE(doc.CanUndo());
  // Saving keeps the undo history unless the second argument asks for a reset.
  doc.SaveToFile(p, true);
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_EQ(doc.UndoDescription(), "No undo");
  std::filesystem::remove_all(tmpl);
}

TEST(UndoJournal, RedoGoesAsDeepAsUndo) {
  THexViewedDocument doc;
  Load(doc, {1, 2, 3, 4});
  // Each edit's bytes and its description, oldest first.
  const uint8_t v = 9, ins[] = {7, 7};
  // Entry i holds the bytes and the description after i edits, so undoing edit i must show entry i
  // - 1 and redoing it entry i again.
  std::vector<std::pair<TBytes, std::string>> states{{Bytes(doc), "No undo"}};
  doc.ChangeBytes(0, &v, 1);
  states.push_back({Bytes(doc), "Change byte(s)"});
  doc.InsertBuffer(ins, 2, 4, true, "Paste");
  states.push_back({Bytes(doc), "Paste"});
  doc.SelectRange(1, 2);
  doc.DeleteSelection();
  states.push_back({Bytes(doc), "Remove data"});
  doc.InsertNibble(0, true);
  states.push_back({Bytes(doc), "插入半字节"});
  const TBytes journal = doc.UndoStorage().Bytes();

  for (size_t i = states.size() - 1; i > 0; --i) {
    doc.Undo();
    EXPECT_EQ(Bytes(doc), states[i - 1].first) << "undo " << i;
    EXPECT_EQ(doc.UndoDescription(), states[i - 1].second) << "undo " << i;
    EXPECT_TRUE(doc.CanRedo());
  }
  EXPECT_FALSE(doc.Modified());
  for (size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(doc.CanRedo()) << "redo " << i;
    doc.Redo();
    EXPECT_EQ(Bytes(doc), states[i].first) << "redo " << i;
    EXPECT_EQ(doc.UndoDescription(), states[i].second) << "redo " << i;
  }
  EXPECT_FALSE(doc.CanRedo());
  // After going all the way back and forward, the journal must equal the first one byte for byte,
  // not just give the same data.
  EXPECT_EQ(doc.UndoStorage().Bytes(), journal);

  // Two back, one forward, then a new edit: what was left to redo is gone.
  doc.Undo();
  doc.Undo();
  doc.Redo();
  // Four edits, less two, plus one leaves the third state, with the nibble insertion still waiting
  // to be redone.
  EXPECT_EQ(Bytes(doc), states[3].first);
  EXPECT_TRUE(doc.CanRedo());
  // The new edit is made while a redo is pending, and it must discard that redo, as the result no
  // longer follows from this state.
  doc.ChangeBytes(0, ins, 1);
  EXPECT_FALSE(doc.CanRedo());
}

TEST(UndoJournal, LargeEditsNameThePiecesTheyRemoved) {
  // A record keeps the bytes it needs only while they are fewer than the 17 bytes naming a
  // piece takes; past that it names the pieces, so a record of a large edit costs what one
  // of a small edit does, and undoing and redoing it copies no byte.
  const TBytes big(1 << 20, 0x5A);
  const uint8_t two[] = {1, 2};
  struct TCase {
    const char* Name;
    std::function<void(THexViewedDocument&)> Edit;
    int Length;
  } cases[] = {
      {"removing everything",
       [](THexViewedDocument& d) {
         d.SelectRange(0, d.DataSize() - 1);
         d.DeleteSelection();
       },
       29 + 17 + 12 + 4},
      {"replacing everything", [&](THexViewedDocument& d) { d.ReplaceRange(two, 0, d.DataSize(), 2, true); },
       29 + 17 + 4},
      {"a nibble at the start", [](THexViewedDocument& d) { d.InsertNibble(0, false); }, 29 + 17 + 4},
      {"a conversion", [](THexViewedDocument& d) { d.TranslateRange(0, d.DataSize() - 1, tkAsIs, tkBCD); },
       29 + 17 + 4},
      {"the whole document", [](THexViewedDocument& d) { d.RecordUndo(ukAllData, 0, d.DataSize()); },
       29 + 17 + 4},
      {"17 bytes are still copied",
       [](THexViewedDocument& d) {
         d.SelectRange(5, 21);
         d.DeleteSelection();
       },
       29 + 17 + 12 + 4},
      {"18 are named",
       [](THexViewedDocument& d) {
         d.SelectRange(5, 22);
         d.DeleteSelection();
       },
       29 + 17 + 12 + 4},
  };
  for (const TCase& c : cases) {
    THexViewedDocument doc;
    Load(doc, big);
    c.Edit(doc);
    const TBytes after = Bytes(doc);
    EXPECT_EQ(LastRecordLength(doc), c.Length) << c.Name;
    // The size can't tell copied bytes from named pieces at the boundary: removing 17 or 18 bytes
    // gives 62 either way. The flags, 4 bytes into the only record, can.
    const bool named = (THexUndoStorage::GetI32(doc.UndoStorage().Data() + 4) & ufPieces) != 0;
    // The one case expected to copy is picked out by its name, so renaming it means changing this
    // text as well.
    EXPECT_EQ(named, std::string(c.Name) != "17 bytes are still copied") << c.Name;
    const int64_t added = doc.UndoStorage().Size();
    doc.Undo();
    EXPECT_EQ(Bytes(doc), big) << c.Name;
    doc.Redo();
    EXPECT_EQ(Bytes(doc), after) << c.Name;
    // A redone edit must cost no more than it did the first time, so undoing and redoing a large
    // edit doesn't make the journal grow.
    EXPECT_EQ(doc.UndoStorage().Size(), added) << c.Name;
  }
}
