#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "hexview/DocumentTestSupport.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexEditView.h"

namespace {

using hexview_test::Bytes;
using hexview_test::Load;
using hexview_test::TBytes;

std::string Message(const std::function<void()>& F) {
  try {
    F();
  } catch (const EHexEditor& e) {
    return e.what();
  }
  return "(no error)";
}

// The nibble-level truth: a document is a row of half-bytes.
std::vector<int> Nibbles(const TBytes& B) {
  std::vector<int> n;
  for (uint8_t b : B) {
    n.push_back(b >> 4);
    n.push_back(b & 15);
  }
  return n;
}
TBytes FromNibbles(const std::vector<int>& N) {
  TBytes b;
  for (size_t i = 0; i + 1 < N.size(); i += 2) b.push_back(static_cast<uint8_t>(N[i] << 4 | N[i + 1]));
  return b;
}

#if !defined(__SANITIZE_ADDRESS__)
// Caps this process's address space at what it uses now plus Headroom bytes, so that a
// larger allocation fails with std::bad_alloc. For forked children only.
bool CapAddressSpace(size_t Headroom) {
  long pages = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  if (pages <= 0) return false;
  rlimit lim{};
  if (getrlimit(RLIMIT_AS, &lim) != 0) return false;
  // Only the soft limit: the hard one could not be raised again without privileges.
  lim.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + Headroom;
  return setrlimit(RLIMIT_AS, &lim) == 0;
}
void UncapAddressSpace() {
  rlimit lim{};
  getrlimit(RLIMIT_AS, &lim);
  lim.rlim_cur = lim.rlim_max;
  setrlimit(RLIMIT_AS, &lim);
}

// A document of 32 MiB whose every 64th byte (up to 450,000 of them) was overwritten, so its
// bytes lie in some 900,000 pieces, fewer bytes to name than to copy; returns its bytes.
// Nothing is recorded.
TBytes FragmentedDocument(THexViewedDocument& Doc) {
  TBytes data(32 << 20);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i >> 7);
  Load(Doc, data);
  Doc.SetMaxUndo(0);
  Doc.BeginUndoUpdate();
  for (int64_t at = 0; at < 450000 * 64; at += 64) {
    data[static_cast<size_t>(at)] ^= 0xFF;
    Doc.WriteBuffer(&data[static_cast<size_t>(at)], at, 1);
  }
  Doc.EndUndoUpdate();
  Doc.ResetUndo();
  Doc.SetModified(false);
  return data;
}
#endif

}  // namespace

TEST(DocumentNibbles, ShiftExamples) {
  struct TCase {
    bool Insert;
    bool High;
    TBytes Expected;
  } cases[] = {
      {true, true, {0x01, 0x23, 0x40}},
      {true, false, {0x10, 0x23, 0x40}},
      {false, true, {0x23, 0x40}},
      {false, false, {0x13, 0x40}},
  };
  for (const TCase& c : cases) {
    THexViewedDocument doc;
    Load(doc, {0x12, 0x34});
    bool ok = c.Insert ? doc.InsertNibble(0, c.High) : doc.DeleteNibble(0, c.High);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Bytes(doc), c.Expected) << "insert=" << c.Insert << " high=" << c.High;
    EXPECT_TRUE(doc.Modified());
  }
}

TEST(DocumentNibbles, MatchNibbleModelAcrossBlocks) {
  // Long enough that the shifted copy spans several 512-byte blocks of the temporary file.
  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    TBytes data(1 + rng() % 1500);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    int pos = static_cast<int>(rng() % data.size());
    bool high = rng() & 1;
    bool insert = rng() & 1;
    THexViewedDocument doc;
    Load(doc, data);
    std::vector<int> n = Nibbles(data);
    size_t at = static_cast<size_t>(2 * pos + (high ? 0 : 1));
    if (insert) {
      n.insert(n.begin() + static_cast<long>(at), 0);
      n.push_back(0);
      ASSERT_TRUE(doc.InsertNibble(pos, high));
    } else {
      n.erase(n.begin() + static_cast<long>(at));
      n.push_back(0);
      ASSERT_TRUE(doc.DeleteNibble(pos, high));
    }
    ASSERT_EQ(Bytes(doc), FromNibbles(n)) << "round " << round << " pos " << pos;
  }
}

TEST(DocumentNibbles, ShiftsOfShiftedTailsUndoAndRedoThroughTinyCachesAddingNothingToMemory) {
  // Each shift reads the tails earlier shifts wrote, through caches of a few bytes, so every
  // block edge and the short last block of the temporary file are crossed; the new tails go
  // to that file, never to the append buffer. Undo and redo put the named pieces back.
  std::mt19937 rng(11);
  for (int round = 0; round < 30; ++round) {
    THexStoreTuning tuning;
    tuning.FileBlockSize = 1 + rng() % 7;
    tuning.FileCacheBlocks = 1 + rng() % 3;
    tuning.AddedBlockSize = 1 + rng() % 9;
    THexViewedDocument doc(tuning);
    doc.SetMaxUndo(0);
    TBytes data(1 + rng() % 200);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    Load(doc, data);
    const int64_t added = doc.Store().AddedBytes();
    std::vector<TBytes> states{data};
    for (int step = 0; step < 12; ++step) {
      std::vector<int> n = Nibbles(states.back());
      const int pos = static_cast<int>(rng() % states.back().size());
      const bool high = rng() & 1, insert = rng() & 1;
      const auto at = n.begin() + 2 * pos + (high ? 0 : 1);
      if (insert) {
        n.insert(at, 0);
        ASSERT_TRUE(doc.InsertNibble(pos, high));
      } else {
        n.erase(at);
        ASSERT_TRUE(doc.DeleteNibble(pos, high));
      }
      n.push_back(0);
      states.push_back(FromNibbles(n));
      ASSERT_EQ(Bytes(doc), states.back()) << "round " << round << " step " << step;
      ASSERT_EQ(doc.Store().AddedBytes(), added) << "round " << round << " step " << step;
    }
    EXPECT_GT(doc.Store().ShiftedBytes(), 0);
    for (size_t i = states.size() - 1; i > 0; --i) {
      doc.Undo();
      ASSERT_EQ(Bytes(doc), states[i - 1]) << "round " << round << " undo to " << i - 1;
    }
    for (size_t i = 1; i < states.size(); ++i) {
      doc.Redo();
      ASSERT_EQ(Bytes(doc), states[i]) << "round " << round << " redo to " << i;
    }
  }
}

TEST(DocumentNibbles, AShiftThatFailsAfterOthersKeepsThemAndChangesNothing) {
  // The temporary file outlives each shift: one that cannot write its tail must leave the
  // tails written before it, the document and the journal as they were, and the next shift
  // that fits must work.
  const int code = hexview_test::ExitCodeOfChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    TBytes data(8192);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
    THexViewedDocument doc;
    Load(doc, data);
    rlimit lim{12 << 10, 12 << 10};
    setrlimit(RLIMIT_FSIZE, &lim);
    if (!doc.InsertNibble(3, true)) _exit(2);
    const TBytes once = Bytes(doc);
    const std::string m = Message([&] { doc.DeleteNibble(1, false); });
    if (m.rfind("Cannot use temporary file ", 0) != 0) _exit(3);
    if (Bytes(doc) != once || doc.UndoStorage().Count() != 1) _exit(4);
    if (!doc.InsertNibble(8000, false)) _exit(5);
    doc.Undo();
    if (Bytes(doc) != once) _exit(6);
    doc.Undo();
    if (Bytes(doc) != data) _exit(7);
  });
  EXPECT_EQ(code, 0) << "(3: no temporary-file error, 4: document or journal changed, 6/7: undo wrong)";
}

TEST(DocumentNibbles, EmptyDocumentAndBounds) {
  THexViewedDocument doc;
  doc.NewDocument();
  EXPECT_TRUE(doc.InsertNibble(5, true));
  EXPECT_EQ(Bytes(doc), TBytes{0x00});
  EXPECT_FALSE(doc.InsertNibble(1, true));
  EXPECT_FALSE(doc.DeleteNibble(-1, true));
  EXPECT_FALSE(doc.DeleteNibble(1, false));
  EXPECT_EQ(Bytes(doc), TBytes{0x00});
}

TEST(DocumentNibbles, ShiftThatCannotUseItsTemporaryFileChangesNothing) {
  // A child process may write at most 1 KiB per file, so the 8 KiB shifted copy cannot be
  // written. The shift must fail before the document or the journal change: a record left
  // behind would make undo shift bytes that were never shifted.
  for (bool insert : {true, false}) {
    const int code = hexview_test::ExitCodeOfChild([&] {
      signal(SIGXFSZ, SIG_IGN);
      TBytes data(8192);
      for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
      THexViewedDocument doc;
      Load(doc, data);
      rlimit lim{1024, 1024};
      setrlimit(RLIMIT_FSIZE, &lim);
      std::string m = Message([&] { insert ? doc.InsertNibble(3, true) : doc.DeleteNibble(3, true); });
      if (m.rfind("Cannot use temporary file ", 0) != 0) _exit(2);
      if (Bytes(doc) != data) _exit(3);
      if (doc.CanUndo() || doc.Modified()) _exit(4);
    });
    EXPECT_EQ(code, 0) << "insert=" << insert
                       << " (2: no temporary-file error, 3: data changed, 4: journal changed)";
  }
}

TEST(DocumentEdits, GrowingEditWithoutMemoryChangesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit is meaningless under the address sanitizer";
#else
  // In a child whose address space is capped just above what it uses, every edit that would
  // grow the document by 64 MiB must fail before it is recorded: a record without its edit
  // would make undo remove or replace bytes that are really the user's.
  const int code = hexview_test::ExitCodeOfChild([&] {
    const TBytes big(64 << 20, 0xAB);
    const TBytes data(4096, 0x11);
    THexViewedDocument doc;
    const std::function<void()> edits[] = {
        [&] { doc.InsertBuffer(big.data(), static_cast<int>(big.size()), 1); },
        [&] { doc.AppendBuffer(big.data(), static_cast<int>(big.size())); },
        [&] {
          doc.SelectRange(2, 2);
          doc.ReplaceSelection(big.data(), static_cast<int>(big.size()));
        },
        [&] { doc.ReplaceRange(big.data(), 5, 1, static_cast<int>(big.size()), false); },
    };
    for (int i = 0; i < 4; ++i) {
      Load(doc, data);
      if (!CapAddressSpace(16 << 20)) _exit(9);
      bool refused = false;
      try {
        edits[i]();
      } catch (const std::bad_alloc&) {
        refused = true;
      }
      UncapAddressSpace();
      if (!refused || Bytes(doc) != data || doc.CanUndo() || doc.Modified()) _exit(10 + i);
    }
  });
  EXPECT_EQ(code, 0) << "10 + the index of the edit that left a change or a record";
#endif
}

TEST(DocumentEdits, RecordThatCannotBeStoredChangesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit is meaningless under the address sanitizer";
#else
  // A removal's record names the pieces that held the bytes. Removing a document cut into
  // some 900,000 pieces needs them listed, laid out as a record and stored in the journal;
  // the cap lets the first two through, so storing fails. The removal must then not happen
  // and the bookmarks the record moved must come back.
  const int code = hexview_test::ExitCodeOfChild([&] {
    THexViewedDocument doc;
    const TBytes data = FragmentedDocument(doc);
    doc.ToggleBookmark(0, 10, false);
    doc.SelectRange(0, doc.DataSize() - 1);
    if (!CapAddressSpace(48 << 20)) _exit(9);
    bool refused = false;
    try {
      doc.DeleteSelection();
    } catch (const std::bad_alloc&) {
      refused = true;
    }
    UncapAddressSpace();
    if (!refused) _exit(2);
    if (Bytes(doc) != data) _exit(3);
    if (doc.Bookmark(0).Position != 10) _exit(4);
    if (doc.CanUndo() || doc.Modified()) _exit(5);
  });
  EXPECT_EQ(code, 0) << "2: stored after all, 3: data changed, 4: bookmark moved, 5: journal changed";
#endif
}

TEST(DocumentEdits, UndoThatCannotGetMemoryKeepsItsRecord) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit is meaningless under the address sanitizer";
#else
  // Undoing the removal of a document of some 900,000 pieces needs the record taken apart,
  // a copy of it kept for redo and a node for every piece put back. Without the memory the
  // undo must fail as a whole: the bytes either all come back with the record taken off,
  // or nothing changes and the record stays.
  const int code = hexview_test::ExitCodeOfChild([&] {
    THexViewedDocument doc;
    const TBytes data = FragmentedDocument(doc);
    doc.SelectRange(0, doc.DataSize() - 1);
    doc.DeleteSelection();
    if (!CapAddressSpace(30 << 20)) _exit(9);
    bool refused = false;
    try {
      doc.Undo();
    } catch (const std::bad_alloc&) {
      refused = true;
    }
    UncapAddressSpace();
    if (!refused) _exit(2);
    if (doc.DataSize() != 0 || !doc.CanUndo()) _exit(3);
    doc.Undo();
    if (Bytes(doc) != data || doc.CanUndo() || !doc.CanRedo()) _exit(4);
    doc.Redo();
    if (doc.DataSize() != 0 || !doc.CanUndo()) _exit(5);
  });
  EXPECT_EQ(code, 0) << "2: the undo got its memory, 3: half done, 4/5: undo or redo after it";
#endif
}

TEST(DocumentEdits, ReplaceRangeClampsCounts) {
  struct TCase {
    int Pos, OldCount, NewCount;
    bool NoSizeChange;
    int Written;
    TBytes Expected;
  } cases[] = {
      // OldCount beyond the end shortens both counts when they were equal...
      {3, 4, 4, false, 2, {1, 2, 3, 9, 9}},
      // ...and only OldCount when they differed.
      {3, 4, 3, false, 3, {1, 2, 3, 9, 9, 9}},
      {1, 2, 1, false, 1, {1, 9, 4, 5}},
      {1, 1, 3, false, 3, {1, 9, 9, 9, 3, 4, 5}},
      // Under NoSizeChange both become the smaller one.
      {1, 1, 3, true, 1, {1, 9, 3, 4, 5}},
      {1, 3, 1, true, 1, {1, 9, 3, 4, 5}},
      {0, 0, 0, false, 0, {1, 2, 3, 4, 5}},
  };
  const TBytes nines(8, 9);
  for (const TCase& c : cases) {
    THexViewedDocument doc;
    Load(doc, {1, 2, 3, 4, 5});
    doc.SetNoSizeChange(c.NoSizeChange);
    EXPECT_EQ(doc.ReplaceRange(nines.data(), c.Pos, c.OldCount, c.NewCount, false), c.Written);
    EXPECT_EQ(Bytes(doc), c.Expected) << c.Pos << "/" << c.OldCount << "/" << c.NewCount;
  }
}

TEST(DocumentEdits, NoSizeChangeRules) {
  THexViewedDocument doc;
  Load(doc, {1, 2, 3, 4, 5});
  doc.SetInsertMode(true);
  ASSERT_TRUE(doc.InsertMode());
  doc.SetNoSizeChange(true);
  EXPECT_FALSE(doc.InsertMode());
  EXPECT_FALSE(doc.InsertModeChosen());
  EXPECT_FALSE(doc.CanInsert());
  doc.SetInsertMode(true);
  EXPECT_FALSE(doc.InsertModeChosen());

  const uint8_t buf[] = {7, 7, 7, 7};
  doc.SelectRange(1, 2);
  for (auto edit : std::vector<std::function<void()>>{
           [&] { doc.DeleteSelection(); },
           [&] { doc.InsertBuffer(buf, 1, 0); },
           [&] { doc.AppendBuffer(buf, 1); },
           [&] { doc.InsertNibble(0, true); },
           [&] { doc.DeleteNibble(0, true); },
           [&] { doc.DeleteAtCaret(false); },
       }) {
    EXPECT_EQ(Message(edit), "Cannot update undo storage");
    EXPECT_EQ(Bytes(doc), (TBytes{1, 2, 3, 4, 5}));
    EXPECT_FALSE(doc.Modified());
  }

  // A longer buffer is cut to the selection; a shorter one shrinks it.
  doc.SelectRange(1, 2);
  doc.ReplaceSelection(buf, 4);
  EXPECT_EQ(Bytes(doc), (TBytes{1, 7, 7, 4, 5}));
  const uint8_t one[] = {8};
  doc.SelectRange(1, 3);
  doc.ReplaceSelection(one, 1);
  EXPECT_EQ(Bytes(doc), (TBytes{1, 8, 7, 4, 5}));

  // The override lets an internal move through.
  doc.SetSizeLockOverride(true);
  EXPECT_TRUE(doc.CanInsert());
  doc.SelectRange(0, 0);
  doc.DeleteSelection();
  EXPECT_EQ(Bytes(doc), (TBytes{8, 7, 4, 5}));
}

TEST(DocumentEdits, InsertSelectsAndTruncatesMarks) {
  THexViewedDocument doc;
  Load(doc, {1, 2, 3, 4, 5, 6});
  const uint8_t v = 0xAA;
  for (int p : {1, 4}) doc.ChangeBytes(p, &v, 1);
  EXPECT_TRUE(doc.IsChanged(1));
  EXPECT_TRUE(doc.IsChanged(4));
  EXPECT_FALSE(doc.ChangeBytes(1, &v, 1));  // same value: nothing recorded or marked

  const uint8_t ins[] = {9, 9, 9};
  doc.SetCaret(0, true);
  doc.InsertBuffer(ins, 3, 2);
  EXPECT_EQ(Bytes(doc), (TBytes{1, 0xAA, 9, 9, 9, 3, 4, 0xAA, 6}));
  EXPECT_TRUE(doc.IsChanged(1));
  EXPECT_FALSE(doc.IsChanged(7));  // marks from the insertion point on are gone
  EXPECT_EQ(doc.SelFirst(), 2);
  EXPECT_EQ(doc.SelLast(), 4);
  EXPECT_EQ(doc.UnclampedCaretPos(), 4);
  EXPECT_TRUE(doc.CaretInCharField());

  doc.DeleteSelection();
  EXPECT_EQ(Bytes(doc), (TBytes{1, 0xAA, 3, 4, 0xAA, 6}));
  EXPECT_EQ(doc.UnclampedCaretPos(), 2);
  EXPECT_FALSE(doc.HasSelection());
}

TEST(DocumentEdits, UnicodeCharacterMarksOnlyChangedBytes) {
  THexViewedDocument doc;
  Load(doc, {0x41, 0x00, 0x42, 0x00});
  const uint8_t w[] = {0x43, 0x00};
  EXPECT_TRUE(doc.ChangeBytes(2, w, 2));
  EXPECT_TRUE(doc.IsChanged(2));
  EXPECT_FALSE(doc.IsChanged(3));
  doc.SetInsertMode(true);  // switching clears all marks
  EXPECT_TRUE(doc.ChangedMarks().empty());
}

TEST(DocumentEdits, DeleteAtCaretByUnit) {
  struct TCase {
    bool Insert;
    int Unit, Caret;
    bool Backward;
    TBytes Expected;
    int CaretAfter;
  } cases[] = {
      {false, 1, 2, false, {0, 1, 3, 4, 5, 6, 7, 8, 9}, 2},
      {false, 4, 6, false, {0, 1, 2, 3, 8, 9}, 5},        // kept, then clamped to the data
      {false, 4, 9, false, {0, 1, 2, 3, 4, 5, 6, 7}, 7},  // last unit is short
      {true, 1, 3, true, {0, 1, 3, 4, 5, 6, 7, 8, 9}, 2},
      {true, 2, 5, true, {0, 1, 4, 5, 6, 7, 8, 9}, 2},
      {true, 2, 10, true, {0, 1, 2, 3, 4, 5, 6, 7}, 8},
      {true, 4, 10, true, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 9},  // after an odd tail only one byte goes
      {true, 1, 0, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
  };
  for (const TCase& c : cases) {
    THexViewedDocument doc;
    Load(doc, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    doc.SetInsertMode(c.Insert);
    doc.SetBytesPerUnit(c.Unit);
    doc.SetCaret(c.Caret, false);
    doc.DeleteAtCaret(c.Backward);
    EXPECT_EQ(Bytes(doc), c.Expected) << "unit " << c.Unit << " caret " << c.Caret;
    EXPECT_EQ(doc.UnclampedCaretPos(), c.CaretAfter) << "unit " << c.Unit << " caret " << c.Caret;
  }
}

TEST(DocumentEdits, AppendAndReplaceSelection) {
  THexViewedDocument doc;
  doc.NewDocument();
  const uint8_t a[] = {1, 2, 3};
  doc.AppendBuffer(a, 3);
  doc.AppendBuffer(nullptr, 3);
  doc.AppendBuffer(a, 0);
  EXPECT_EQ(Bytes(doc), (TBytes{1, 2, 3}));
  EXPECT_EQ(doc.SelFirst(), 0);
  EXPECT_EQ(doc.SelLast(), 2);
  doc.SelectRange(2, 1);
  EXPECT_EQ(doc.SelStart(), 2);
  EXPECT_EQ(doc.SelEnd(), 1);
  const uint8_t r[] = {7, 7, 7, 7};
  doc.ReplaceSelection(r, 4);
  EXPECT_EQ(Bytes(doc), (TBytes{1, 7, 7, 7, 7}));
  EXPECT_EQ(doc.UnclampedCaretPos(), 4);
  // With nothing selected it inserts at the caret.
  doc.ResetSelection();
  doc.SetCaret(1, false);
  doc.ReplaceSelection(a, 1);
  EXPECT_EQ(Bytes(doc), (TBytes{1, 1, 7, 7, 7, 7}));
}

TEST(DocumentEdits, TranslateRangeRoundTrips) {
  THexViewedDocument doc;
  TBytes data;
  for (int i = 0; i < 256; ++i) data.push_back(static_cast<uint8_t>(i));
  Load(doc, data);
  doc.TranslateRange(0, 255, tkAsIs, tkMac);
  EXPECT_NE(Bytes(doc), data);
  doc.TranslateRange(0, 255, tkMac, tkAsIs);
  EXPECT_EQ(Bytes(doc), data);
  doc.SetModified(false);
  doc.TranslateRange(0, 256, tkAsIs, tkMac);  // To beyond the data: nothing
  doc.TranslateRange(3, 2, tkAsIs, tkMac);
  doc.TranslateRange(0, 2, tkMac, tkMac);
  // UTF-8 characters are not byte for byte: neither direction converts anything.
  doc.TranslateRange(0, 255, tkUtf8, tkAsIs);
  doc.TranslateRange(0, 255, tkDos8, tkUtf8);
  EXPECT_FALSE(doc.Modified());
  EXPECT_EQ(Bytes(doc), data);
  // Only the two conversions to and from Macintosh are there to undo.
  doc.Undo();
  EXPECT_NE(Bytes(doc), data);
  doc.Undo();
  EXPECT_EQ(Bytes(doc), data);
  EXPECT_FALSE(doc.CanUndo());
}

TEST(DocumentEdits, OutOfBounds) {
  THexViewedDocument doc;
  Load(doc, {1, 2, 3});
  const std::string m = "Data position/length out of data bounds";
  uint8_t buf[4];
  EXPECT_EQ(Message([&] { doc.ReadByte(3); }), m);
  EXPECT_EQ(Message([&] { doc.ReadByte(-1); }), m);
  EXPECT_EQ(Message([&] { doc.ReadBuffer(buf, 1, 3); }), m);
  EXPECT_EQ(Message([&] { doc.WriteBuffer(buf, 2, 2); }), m);
  // A caller that knows nothing of the editor's errors (the command line's top level)
  // catches them as standard exceptions and still gets the message.
  try {
    doc.ReadByte(3);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_EQ(e.what(), m);
  }
  EXPECT_EQ(Bytes(doc), (TBytes{1, 2, 3}));
  doc.WriteBuffer("\x09", 2, 1);
  EXPECT_TRUE(doc.Modified());
  EXPECT_EQ(doc.ReadByte(2), 9);
}

TEST(DocumentBookmarks, ToggleGotoAndShift) {
  THexViewedDocument doc;
  Load(doc, TBytes(10, 0));
  int fired = 0;
  doc.OnBookmarkChanged = [&] { ++fired; };
  EXPECT_EQ(Message([&] { doc.ToggleBookmark(10, 1, false); }), "Invalid bookmark index");
  EXPECT_EQ(Message([&] { doc.ToggleBookmark(-1, 1, false); }), "Invalid bookmark index");
  doc.ToggleBookmark(0, 4, false);
  doc.ToggleBookmark(0, 4, false);
  EXPECT_EQ(doc.Bookmark(0).Position, -1);
  EXPECT_EQ(fired, 2);

  doc.ToggleBookmark(1, 2, false);
  doc.ToggleBookmark(2, 6, true);
  doc.ToggleBookmark(3, 9, false);
  fired = 0;
  const uint8_t ins[] = {1, 1, 1};
  doc.InsertBuffer(ins, 3, 5);  // those at or after 5 move by 3
  EXPECT_EQ(doc.Bookmark(1).Position, 2);
  EXPECT_EQ(doc.Bookmark(2).Position, 9);
  EXPECT_EQ(doc.Bookmark(3).Position, 12);  // the last byte keeps its bookmark
  EXPECT_EQ(fired, 1);

  doc.SelectRange(0, 1);
  doc.DeleteSelection();  // those from the end of the removed range on move back by 2
  EXPECT_EQ(doc.Bookmark(1).Position, 0);
  EXPECT_EQ(doc.Bookmark(2).Position, 7);
  EXPECT_EQ(doc.Bookmark(3).Position, 10);

  doc.SelectRange(10, 10);  // removing the last byte leaves its bookmark past the end
  doc.DeleteSelection();
  EXPECT_EQ(doc.Bookmark(3).Position, -1);

  EXPECT_TRUE(doc.GotoBookmark(2));
  EXPECT_EQ(doc.UnclampedCaretPos(), 7);
  EXPECT_TRUE(doc.CaretInCharField());
  EXPECT_FALSE(doc.GotoBookmark(3));

  // A bookmark left past the end by other means is cleared on the way.
  doc.ToggleBookmark(4, 40, false);
  EXPECT_FALSE(doc.GotoBookmark(4));
  EXPECT_EQ(doc.Bookmark(4).Position, -1);

  // One set far beyond any document is cleared by the next shift, without overflowing.
  doc.ToggleBookmark(5, INT_MAX, false);
  doc.InsertBuffer(ins, 3, 0);
  EXPECT_EQ(doc.Bookmark(5).Position, -1);
  doc.Undo();

  // Nibble shifts and appending leave bookmarks alone.
  doc.InsertNibble(0, true);
  const uint8_t one = 5;
  doc.AppendBuffer(&one, 1);
  EXPECT_EQ(doc.Bookmark(1).Position, 0);
  EXPECT_EQ(doc.Bookmark(2).Position, 7);
}

// Each edit's boundary: the bookmark exactly where the shift starts moves, the one just
// before it stays. Insertion shifts from its position; removal from the end of the removed
// range; replacement from its position plus the new length.
TEST(DocumentBookmarks, EditsMoveThoseFromTheirBoundaryOn) {
  enum TEdit { Insert, Remove, Replace };
  const struct {
    const char* Name;
    TEdit Edit;
    int Pos, OldCount, NewCount;
    std::vector<int> Before, After;  // bookmarks 0.. in a 12-byte document, overwrite mode
  } cases[] = {
      {"insert 3 at 5", Insert, 5, 0, 3, {4, 5, 6, 11}, {4, 8, 9, 14}},
      {"insert 1 at 0", Insert, 0, 0, 1, {0, 1}, {1, 2}},
      {"insert 2 at the end", Insert, 12, 0, 2, {11, 0}, {11, 0}},
      {"remove 2 at 5", Remove, 5, 2, 0, {4, 5, 7, 8}, {4, 5, 5, 6}},
      {"remove 1 at 0", Remove, 0, 1, 0, {0, 1, 11}, {0, 0, 10}},
      {"replace 1 by 3 at 5", Replace, 5, 1, 3, {5, 8, 11}, {5, 10, 13}},
      {"replace 3 by 1 at 5", Replace, 5, 3, 1, {4, 5, 8, 11}, {4, 5, 6, 9}},
      {"replace 2 by 2 at 5", Replace, 5, 2, 2, {5, 7}, {5, 7}},
  };
  for (const auto& c : cases) {
    THexViewedDocument doc;
    Load(doc, TBytes(12, 0));
    for (size_t i = 0; i < c.Before.size(); ++i) doc.ToggleBookmark(static_cast<int>(i), c.Before[i], false);
    const TBytes bytes(static_cast<size_t>(c.NewCount), 7);
    switch (c.Edit) {
      case Insert:
        doc.InsertBuffer(bytes.data(), c.NewCount, c.Pos);
        break;
      case Remove:
        doc.SelectRange(c.Pos, c.Pos + c.OldCount - 1);
        doc.DeleteSelection();
        break;
      case Replace:
        doc.ReplaceRange(bytes.data(), c.Pos, c.OldCount, c.NewCount, false);
        break;
    }
    std::vector<int> after;
    for (size_t i = 0; i < c.Before.size(); ++i) after.push_back(doc.Bookmark(static_cast<int>(i)).Position);
    EXPECT_EQ(after, c.After) << c.Name;
    // Undo puts every one back where it was.
    doc.Undo();
    std::vector<int> undone;
    for (size_t i = 0; i < c.Before.size(); ++i) undone.push_back(doc.Bookmark(static_cast<int>(i)).Position);
    EXPECT_EQ(undone, c.Before) << c.Name;
  }
}

TEST(DocumentBookmarks, SuspendedRecordingDoesNotMoveThem) {
  THexViewedDocument doc;
  Load(doc, TBytes(10, 0));
  doc.ToggleBookmark(0, 5, false);
  doc.BeginUndoUpdate();
  const uint8_t ins[] = {1, 1};
  doc.InsertBuffer(ins, 2, 0);
  doc.EndUndoUpdate();
  EXPECT_EQ(doc.Bookmark(0).Position, 5);
  EXPECT_TRUE(doc.Modified());
}

TEST(DocumentNotifications, SelectionChangesCoalesce) {
  THexViewedDocument doc;
  Load(doc, TBytes(4, 0));
  doc.DeliverSelectionChanged();
  int changes = 0, posted = 0, selections = 0;
  doc.OnChange = [&] { ++changes; };
  doc.OnSelectionChanged = [&] { ++selections; };
  doc.PostSelectionNotify = [&] { ++posted; };
  const uint8_t b = 1;
  for (int i = 0; i < 10; ++i) doc.InsertBuffer(&b, 1, 0);
  EXPECT_EQ(changes, 10);
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(selections, 0);  // nothing until the posted notification is delivered
  doc.DeliverSelectionChanged();
  doc.DeliverSelectionChanged();
  EXPECT_EQ(selections, 1);
  doc.SelectRange(0, 1);
  EXPECT_EQ(posted, 2);
}

TEST(DocumentNotifications, WaitCursorHooksBalance) {
  THexViewedDocument doc;
  Load(doc, {0x12, 0x34});
  std::vector<char> calls;
  doc.WaitCursorPush = [&] { calls.push_back('+'); };
  doc.WaitCursorPop = [&] { calls.push_back('-'); };
  doc.InsertNibble(0, true);
  {
    THexDocument::TWaitCursorGuard g(doc);
    EXPECT_EQ(doc.WaitCursorDepth(), 1);
  }
  EXPECT_EQ(calls, (std::vector<char>{'+', '-', '+', '-'}));
  EXPECT_EQ(doc.WaitCursorDepth(), 0);
}

TEST(DocumentState, InsertModeLocksAndCaret) {
  THexViewedDocument doc;
  EXPECT_EQ(doc.FileName(), "---");
  EXPECT_TRUE(doc.ReadOnlyFile());
  Load(doc, {1, 2, 3});
  EXPECT_EQ(doc.FileName(), "Untitled");
  doc.SetInsertMode(true);
  doc.SetCaret(3, false);
  EXPECT_EQ(doc.UnclampedCaretPos(), 3);
  EXPECT_EQ(doc.CaretPos(), 2);
  doc.SetInsertMode(false);  // the caret moves onto the last byte
  EXPECT_EQ(doc.UnclampedCaretPos(), 2);

  doc.SetInsertMode(true);
  doc.SetAllowInsertMode(false);
  EXPECT_FALSE(doc.InsertModeChosen());
  doc.SetAllowInsertMode(true);
  doc.SetInsertMode(true);
  doc.SetReadOnlyView(true);
  EXPECT_TRUE(doc.InsertModeChosen());
  EXPECT_FALSE(doc.InsertMode());
  doc.SetReadOnlyView(false);
  EXPECT_TRUE(doc.InsertMode());
}

TEST(DocumentState, SelectionSnapsToUnits) {
  THexViewedDocument doc;
  Load(doc, TBytes(10, 0));
  doc.SetBytesPerUnit(4);
  doc.SelectRange(6, 1);
  EXPECT_EQ(doc.SelFirst(), 0);
  EXPECT_EQ(doc.SelLast(), 7);
  EXPECT_EQ(doc.SelAnchor(), 7);
  doc.SelectRange(5, 9);
  EXPECT_EQ(doc.SelFirst(), 4);
  EXPECT_EQ(doc.SelLast(), 9);  // clamped to the data
  EXPECT_EQ(doc.SelCount(), 6);
  doc.SetBytesPerUnit(8);  // 6 is not a multiple of 8: the selection goes
  EXPECT_FALSE(doc.HasSelection());
  EXPECT_EQ(Message([&] { doc.SetSelStart(10); }), "Invalid selection start");
  EXPECT_EQ(Message([&] { doc.SetSelEnd(-2); }), "Invalid selection end");
  doc.SetSelStart(3);
  doc.SetBytesPerUnit(1);
  doc.SetSelEnd(1);
  EXPECT_EQ(doc.SelStart(), 3);
  EXPECT_EQ(doc.SelEnd(), 1);
  EXPECT_TRUE(doc.IsSelected(2));
  EXPECT_FALSE(doc.IsSelected(4));
}

TEST(DocumentState, LayoutWrappers) {
  THexViewedDocument doc;
  Load(doc, TBytes(33, 0));
  EXPECT_EQ(Message([&] { doc.SetUnicodeChars(true); }), "Cannot use unicode mode with odd-sized files");
  EXPECT_FALSE(doc.UnicodeChars());
  doc.SetCaret(32, false, true);
  doc.SelectRange(3, 5);
  doc.SetBytesPerRow(8);
  EXPECT_EQ(doc.BytesPerRow(), 8);
  EXPECT_EQ(doc.UnclampedCaretPos(), 32);
  EXPECT_TRUE(doc.CaretSecondNibble());
  EXPECT_EQ(doc.SelFirst(), 3);
  EXPECT_EQ(doc.Layout().RowCount(), 2 + 5);
  const uint8_t b = 0;
  doc.AppendBuffer(&b, 1);
  doc.SetCaret(5, true);
  doc.SelectRange(1, 3);  // three bytes: not whole characters
  doc.SetUnicodeChars(true);
  EXPECT_EQ(doc.BytesPerUnit(), 2);
  EXPECT_EQ(doc.UnclampedCaretPos(), 4);  // a character cell starts on an even byte
  EXPECT_FALSE(doc.HasSelection());       // the unit became 2, as setting it would
  doc.SelectRange(2, 5);
  doc.SetUnicodeChars(false);
  EXPECT_EQ(doc.BytesPerUnit(), 1);
  EXPECT_EQ(doc.SelCount(), 4);
}

TEST(DocumentEdits, SpliceRangeReadsItsRunsFromTheDocumentAsItWas) {
  // The parts are read against the document as it was; equal new parts share one copy.
  const uint8_t ab[] = {0xA, 0xB};
  using P = THexViewedDocument::TSplicePart;
  struct TCase {
    const char* Name;
    int64_t Pos, OldCount;
    std::vector<P> Parts;
    TBytes Want;
  } cases[] = {
      {"a run of its own bytes between new ones",
       1,
       4,
       {{0, 2, ab}, {4, 2, nullptr}, {0, 2, ab}},
       {1, 0xA, 0xB, 5, 6, 0xA, 0xB, 6, 7, 8}},
      {"bytes from before the range and after it",
       2,
       2,
       {{6, 2, nullptr}, {0, 1, nullptr}},
       {1, 2, 7, 8, 1, 5, 6, 7, 8}},
      {"nothing in place of the range", 0, 8, {}, {}},
      {"empty parts are skipped",
       8,
       0,
       {{0, 0, ab}, {0, 0, nullptr}, {3, 1, nullptr}},
       {1, 2, 3, 4, 5, 6, 7, 8, 4}},
  };
  const TBytes data = {1, 2, 3, 4, 5, 6, 7, 8};
  for (const TCase& c : cases) {
    THexViewedDocument doc;
    Load(doc, data);
    const int64_t added = doc.SpliceRange(c.Pos, c.OldCount, c.Parts, "Replace all");
    EXPECT_EQ(Bytes(doc), c.Want) << c.Name;
    EXPECT_EQ(added, static_cast<int64_t>(c.Want.size()) - 8 + c.OldCount) << c.Name;
    EXPECT_EQ(doc.UndoDescription(), "Replace all") << c.Name;
    doc.Undo();
    EXPECT_EQ(Bytes(doc), data) << c.Name;
    doc.Redo();
    EXPECT_EQ(Bytes(doc), c.Want) << c.Name;
  }
  // A part outside the document, or a range, is refused before anything is recorded.
  THexViewedDocument doc;
  Load(doc, data);
  EXPECT_THROW(doc.SpliceRange(0, 1, {{7, 2, nullptr}}), EHexEditor);
  EXPECT_THROW(doc.SpliceRange(7, 2, {}), EHexEditor);
  EXPECT_THROW(doc.SpliceRange(0, 1, {{0, -1, ab}}), EHexEditor);
  EXPECT_EQ(Bytes(doc), data);
  EXPECT_FALSE(doc.CanUndo());
}
