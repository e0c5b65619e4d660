#pragma once
// A random run of inserts, removals, overwrites, replacements, nibble shifts, undos, redos,
// saves and reloads on a small document whose store is tuned tiny (cache blocks, append
// blocks and chunks of a few bytes), so that every edge between them is crossed. After every
// step the document is checked against a plain vector of bytes and a set of changed marks;
// after every undo and redo, against the whole state it had before that edit (or before
// that undo): bytes, marks, bookmarks, caret and selection; Modified against TSavePoint.
//
// The model test and its fuzz target share it; they differ only in where the decisions come
// from. Run returns the first mismatch as a text, or an empty text.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SavePointModel.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexUndoStorage.h"

namespace hexview_model {

using TBytes = std::vector<uint8_t>;
// A value in Lo..Hi, inclusive.
using TPick = std::function<int(int Lo, int Hi)>;

struct TState {
  TBytes Data;
  std::vector<THexMarks::TRange> Marks;
  THexBookmarks Bookmarks{};
  int64_t Caret = 0, SelFirst = -1, SelLast = -1, SelAnchor = -1;
  bool InChar = false, Second = false, Modified = false;
  bool operator==(const TState&) const = default;

  std::string Show() const {
    std::ostringstream o;
    o << "data";
    for (uint8_t b : Data) o << ' ' << int(b);
    o << " | marks";
    for (const auto& r : Marks) o << ' ' << r.Start << ".." << r.End - 1;
    o << " | bookmarks";
    for (const auto& b : Bookmarks) o << ' ' << b.Position << (b.InCharField ? "c" : "");
    o << " | sel " << SelFirst << ".." << SelLast << " @" << SelAnchor << " | caret " << Caret
      << (InChar ? " char" : " hex") << (Second ? " 2nd" : "") << " | mod " << Modified;
    return o.str();
  }
};

inline TState Capture(const THexViewedDocument& Doc) {
  TState s;
  s.Data.resize(static_cast<size_t>(Doc.DataSize()));
  if (!s.Data.empty()) Doc.Read(0, s.Data.data(), Doc.DataSize());
  s.Marks = Doc.ChangedMarks();
  s.Bookmarks = Doc.Bookmarks();
  s.Caret = Doc.UnclampedCaretPos();
  s.InChar = Doc.CaretInCharField();
  s.Second = Doc.CaretSecondNibble();
  s.SelFirst = Doc.SelFirst();
  s.SelLast = Doc.SelLast();
  s.SelAnchor = Doc.SelAnchor();
  s.Modified = Doc.Modified();
  return s;
}

// The bytes after inserting a zero nibble (Insert) or deleting one at Pos, in nibbles.
inline TBytes ShiftedNibbles(const TBytes& Data, int64_t Pos, bool AtHighNibble, bool Insert) {
  std::vector<uint8_t> nibbles;
  for (uint8_t b : Data) {
    nibbles.push_back(b >> 4);
    nibbles.push_back(b & 0x0F);
  }
  const auto at = nibbles.begin() + static_cast<long>(2 * Pos + (AtHighNibble ? 0 : 1));
  if (Insert)
    nibbles.insert(at, 0);
  else
    nibbles.erase(at);
  if (nibbles.size() % 2 != 0) nibbles.push_back(0);
  TBytes out;
  for (size_t i = 0; i < nibbles.size(); i += 2)
    out.push_back(static_cast<uint8_t>(nibbles[i] << 4 | nibbles[i + 1]));
  return out;
}

class TModelRun {
 public:
  TModelRun(TPick Pick, std::string Folder) : FPick(std::move(Pick)), FPath(std::move(Folder) + "/doc.bin") {}

  std::string Run(int Steps) {
    Open();
    for (int step = 0; step < Steps && FFailure.empty(); ++step) {
      FStep = step;
      Step();
      if (FFailure.empty()) CheckBytes();
    }
    return FFailure;
  }

 private:
  bool Chance(int Percent) { return FPick(0, 99) < Percent; }
  TBytes RandomBytes(int Max) {
    TBytes b(static_cast<size_t>(FPick(0, Max)));
    for (auto& x : b) x = static_cast<uint8_t>(FPick(0, 255));
    return b;
  }
  int64_t Size() const { return static_cast<int64_t>(FModel.size()); }
  void Fail(const std::string& What) {
    if (!FFailure.empty()) return;
    FFailure = What + " (step " + std::to_string(FStep) + "; steps:";
    for (const std::string& t : FTrace) FFailure += " " + t;
    FFailure += ")";
  }
  void Expect(const TState& Want, const std::string& What) {
    const TState got = Capture(*FDoc);
    if (!(got == Want)) Fail(What + "\n want " + Want.Show() + "\n got  " + got.Show());
  }

  void WriteFile(const TBytes& Bytes) {
    const int fd = ::open(FPath.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, Bytes.data(), Bytes.size()) != static_cast<ssize_t>(Bytes.size()))
      Fail("fixture");
    if (fd >= 0) ::close(fd);
  }
  TBytes ReadFile() const {
    TBytes out;
    const int fd = ::open(FPath.c_str(), O_RDONLY);
    uint8_t block[256];
    for (ssize_t got; fd >= 0 && (got = ::read(fd, block, sizeof block)) > 0;)
      out.insert(out.end(), block, block + got);
    if (fd >= 0) ::close(fd);
    return out;
  }

  void Open() {
    THexStoreTuning tuning;
    tuning.WholeLoadLimit = Chance(70) ? 0 : 24;
    FWholeLoadLimit = tuning.WholeLoadLimit;
    tuning.FileBlockSize = static_cast<size_t>(FPick(1, 7));
    tuning.FileCacheBlocks = static_cast<size_t>(FPick(1, 3));
    tuning.AddedBlockSize = static_cast<size_t>(FPick(1, 9));
    FDoc = std::make_unique<THexViewedDocument>(tuning);
    FDoc->SetChunkSize(FPick(1, 5));
    FDoc->SetMaxUndo(Chance(50) ? 0 : FPick(60, 400));
    WriteFile(RandomBytes(40));
    Reload();
    FDoc->SetInsertMode(Chance(50));
    for (int i = 0; i < 10; ++i)
      if (Chance(40)) FDoc->ToggleBookmark(i, FPick(0, static_cast<int>(Size())), Chance(50));
  }

  void Reload() {
    FDoc->LoadFromFile(FPath);
    FModel = ReadFile();
    FMarks.clear();
    FUndone.clear();
    FDone.clear();
    FSaved.Restart();
  }

  // What a user changes between edits that an undo record gives back whole.
  void Perturb() {
    const int n = static_cast<int>(Size());
    FDoc->SetCaret(FPick(0, n), Chance(30), Chance(40));
    if (n > 0 && Chance(50))
      FDoc->SelectRange(FPick(0, n - 1), FPick(0, n - 1));
    else
      FDoc->ResetSelection();
    if (Chance(20)) {
      const bool modified = !FDoc->Modified();
      FDoc->SetModified(modified);
      FSaved.SetModified(modified);
    }
  }

  void Step() {
    const int op = FPick(0, 14);
    static const char* const Names[] = {"undo",    "undo",    "undo",    "redo",   "redo",
                                        "save",    "reload",  "insert",  "remove", "overwrite",
                                        "replace", "nibble+", "nibble-", "splice", "all"};
    FTrace.push_back(Names[op]);
    if (op <= 2) return UndoStep();
    if (op <= 4) return RedoStep();
    if (op == 5) return Save();
    if (op == 6) return Reload();
    Edit(op - 7);
  }

  void Edit(int Which) {
    Perturb();
    // A removal takes the selection, which is part of what its undo gives back.
    const int n = static_cast<int>(Size());
    if (Which == 1 && n > 0) {
      FRemoveFirst = FPick(0, n - 1);
      FRemoveLast = FPick(FRemoveFirst, std::min(n - 1, FRemoveFirst + 20));
      FDoc->SelectRange(FRemoveFirst, FRemoveLast);
    }
    const TState before = Capture(*FDoc);
    const uint64_t appended = FDoc->UndoStorage().Appended();
    TBytes model = FModel;
    std::set<int64_t> marks = FMarks;
    try {
      MakeEdit(Which, model, marks);
    } catch (const EHexEditor& e) {
      // Only what cannot be recorded (a replacement in an empty document) is refused, and
      // then nothing changes.
      if (std::string(e.what()) != "Cannot update undo storage")
        Fail(std::string("edit failed: ") + e.what());
      Expect(before, "a refused edit changed the document");
      return;
    }
    if (FDoc->UndoStorage().Appended() == appended) {
      if (model != FModel) Fail("an edit that changed the bytes wrote no record");
      return;
    }
    FModel = std::move(model);
    FMarks = std::move(marks);
    FUndone.clear();
    FSaved.Recorded();
    FDone.push_back({before, Capture(*FDoc)});
    // The journal keeps as many records as its budget allows, the oldest going first.
    while (static_cast<int>(FDone.size()) > FDoc->UndoStorage().Count()) FDone.pop_front();
  }

  static void Truncate(std::set<int64_t>& Marks, int64_t Pos) {
    Marks.erase(Marks.lower_bound(Pos), Marks.end());
  }

  void MakeEdit(int Which, TBytes& Model, std::set<int64_t>& Marks) {
    const int n = static_cast<int>(Size());
    const TBytes buf = RandomBytes(6);
    const int cnt = static_cast<int>(buf.size());
    switch (Which) {
      case 0: {  // insert
        const int pos = FPick(0, n);
        FDoc->InsertBuffer(buf.data(), cnt, pos, Chance(50));
        if (cnt == 0) return;
        Model.insert(Model.begin() + pos, buf.begin(), buf.end());
        Truncate(Marks, pos);
        return;
      }
      case 1: {  // remove
        if (n == 0) return;
        FDoc->DeleteSelection();
        Model.erase(Model.begin() + FRemoveFirst, Model.begin() + FRemoveLast + 1);
        Truncate(Marks, FRemoveFirst);
        return;
      }
      case 2: {  // overwrite as typing does
        if (n == 0) return;
        const int c = n >= 2 && Chance(50) ? 2 : 1;
        const int pos = FPick(0, n - c);
        const TBytes v = {static_cast<uint8_t>(FPick(0, 255)), static_cast<uint8_t>(FPick(0, 255))};
        FDoc->ChangeBytes(pos, v.data(), c);
        for (int i = 0; i < c; ++i) {
          if (!FDoc->InsertMode() && Model[static_cast<size_t>(pos + i)] != v[static_cast<size_t>(i)])
            Marks.insert(pos + i);
          Model[static_cast<size_t>(pos + i)] = v[static_cast<size_t>(i)];
        }
        return;
      }
      case 3: {  // replace
        const int pos = FPick(0, n);
        int oldCount = FPick(0, 8), newCount = cnt;
        const int64_t written = FDoc->ReplaceRange(buf.data(), pos, oldCount, newCount, true);
        if (n - pos < oldCount) {
          if (newCount == oldCount) newCount = n - pos;
          oldCount = n - pos;
        }
        if (written != newCount) Fail("ReplaceRange wrote " + std::to_string(written));
        Model.erase(Model.begin() + pos, Model.begin() + pos + oldCount);
        Model.insert(Model.begin() + pos, buf.begin(), buf.begin() + newCount);
        Truncate(Marks, pos);
        return;
      }
      case 4:  // insert a nibble
      case 5: {
        const bool insert = Which == 4, high = Chance(50);
        const int pos = FPick(0, std::max(n - 1, 0));
        const int64_t added = FDoc->Store().AddedBytes();
        const bool done = insert ? FDoc->InsertNibble(pos, high) : FDoc->DeleteNibble(pos, high);
        if (!done) return;
        // The new tail is read on demand from the temporary file, not held in memory.
        if (n > 0 && FDoc->Store().AddedBytes() != added) Fail("a nibble shift put its tail in memory");
        Model = n == 0 ? TBytes{0} : ShiftedNibbles(Model, pos, high, insert);
        Truncate(Marks, pos);
        return;
      }
      case 6: {  // a splice of new bytes and runs of the old ones
        const int pos = FPick(0, n), oldCount = FPick(0, n - pos);
        std::vector<THexViewedDocument::TSplicePart> parts;
        TBytes spliced;
        for (int k = FPick(0, 4); k > 0; --k) {
          if (n > 0 && Chance(60)) {
            const int from = FPick(0, n - 1), count = FPick(0, n - from);
            parts.push_back({from, count, nullptr});
            spliced.insert(spliced.end(), Model.begin() + from, Model.begin() + from + count);
          } else {
            parts.push_back({0, cnt, buf.data()});
            spliced.insert(spliced.end(), buf.begin(), buf.end());
          }
        }
        FDoc->SpliceRange(pos, oldCount, parts);
        Model.erase(Model.begin() + pos, Model.begin() + pos + oldCount);
        Model.insert(Model.begin() + pos, spliced.begin(), spliced.end());
        Truncate(Marks, pos);
        return;
      }
      case 7: {  // a whole-document record, then writes that are not recorded on their own
        FDoc->RecordUndo(ukAllData, 0, n);
        FDoc->BeginUndoUpdate();
        const int pos = FPick(0, n);
        FDoc->InsertBuffer(buf.data(), cnt, pos, false);
        FDoc->EndUndoUpdate();
        Model.insert(Model.begin() + pos, buf.begin(), buf.end());
        if (cnt > 0) Truncate(Marks, pos);
        return;
      }
    }
  }

  void UndoStep() {
    if (FDoc->CanUndo() != !FDone.empty()) return Fail("CanUndo says otherwise than the model");
    if (FDone.empty()) return;
    // Redo gives back the state from just before its undo, as an undo gives back the one
    // from just before its edit.
    const TState current = Capture(*FDoc);
    FDoc->Undo();
    FSaved.Undone();
    TState before = FDone.back().first;
    before.Modified = FSaved.Modified();
    FDone.pop_back();
    Expect(before, "undo");
    FModel = before.Data;
    SetMarks(before);
    FUndone.push_back({before, current});
  }

  void RedoStep() {
    if (FDoc->CanRedo() != !FUndone.empty()) return Fail("CanRedo says otherwise than the model");
    if (FUndone.empty()) return;
    FDoc->Redo();
    FSaved.Redone();
    auto [before, after] = FUndone.back();
    after.Modified = FSaved.Modified();
    FUndone.pop_back();
    Expect(after, "redo");
    FModel = after.Data;
    SetMarks(after);
    FDone.push_back({before, after});
  }

  void SetMarks(const TState& State) {
    FMarks.clear();
    for (const auto& r : State.Marks)
      for (int64_t p = r.Start; p < r.End; ++p) FMarks.insert(p);
  }

  void Save() {
    const bool reset = Chance(60);
    FDoc->SaveToFile(FPath, reset);
    if (ReadFile() != FModel) return Fail("the saved file is not the document");
    if (!reset) return;
    // A saving that resets the document state starts a new journal.
    if (FDoc->CanUndo() || FDoc->CanRedo() || FDoc->Modified()) Fail("the journal outlived the save");
    // A document read on demand reads the saved file on: nothing added or shifted is kept.
    if (Size() > FWholeLoadLimit && (FDoc->Store().AddedBytes() != 0 || FDoc->Store().ShiftedBytes() != 0))
      Fail("a large document kept its edits' bytes after saving");
    FMarks.clear();
    FDone.clear();
    FUndone.clear();
    FSaved.Restart();
  }

  void CheckBytes() {
    if (FDoc->DataSize() != Size()) return Fail("size " + std::to_string(FDoc->DataSize()));
    TBytes visited;
    FDoc->VisitChunks(0, Size(), [&](const uint8_t* Data, size_t N) {
      if (N == 0 || static_cast<int64_t>(N) > FDoc->ChunkSize()) Fail("a chunk out of bounds");
      visited.insert(visited.end(), Data, Data + N);
      return true;
    });
    if (visited != FModel) return Fail("bytes differ from the model: " + Capture(*FDoc).Show());
    for (int64_t p = 0; p <= Size(); ++p)
      if (FDoc->Marks().IsChanged(p) != (FMarks.count(p) > 0))
        return Fail("mark of " + std::to_string(p) + " differs: " + Capture(*FDoc).Show());
  }

  TPick FPick;
  std::string FPath;
  std::unique_ptr<THexViewedDocument> FDoc;
  TBytes FModel;
  std::set<int64_t> FMarks;
  // The state before and after each edit the journal still holds, newest last; and those
  // undone with the state before their undo, the next to redo last.
  std::deque<std::pair<TState, TState>> FDone;
  std::vector<std::pair<TState, TState>> FUndone;
  TSavePoint FSaved;
  int FRemoveFirst = 0, FRemoveLast = 0;
  int64_t FWholeLoadLimit = 0;
  std::vector<std::string> FTrace;
  int FStep = 0;
  std::string FFailure;
};

}  // namespace hexview_model
