// A small document driven by edits, mode changes, undo and redo decoded from the input.
// Every Undo must give back the bytes the document held before the edit it takes back,
// every Redo the bytes from before that Undo. An edit may be refused with EHexEditor, and
// then the bytes stay as they were.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexUndoStorage.h"

namespace {

using fuzz::Check;
using TBytes = std::vector<uint8_t>;

// Edits stop growing the document past this; the journal is what is being tested.
constexpr int MaxSize = 512;

TBytes Bytes(const THexViewedDocument& Doc) {
  TBytes b(static_cast<size_t>(Doc.DataSize()));
  if (!b.empty()) Doc.ReadBuffer(b.data(), 0, Doc.DataSize());
  return b;
}

// One edit (or state change) from the input.
void Step(THexViewedDocument& Doc, fuzz::TFuzzInput& In) {
  const int n = Doc.DataSize();
  const TBytes buf = In.Bytes(n >= MaxSize ? 0 : 8);
  const int cnt = static_cast<int>(buf.size());
  const bool move = In.Flag();
  switch (In.Range(0, 24)) {
    case 0:
      Doc.InsertBuffer(buf.data(), cnt, In.Range(0, n), move);
      break;
    case 1:
      Doc.AppendBuffer(buf.data(), cnt, move);
      break;
    case 2:
      Doc.ReplaceSelection(buf.data(), cnt, move);
      break;
    case 3:
      Doc.ReplaceRange(buf.data(), In.Range(0, n), In.Range(0, 9), cnt, move);
      break;
    case 4:
      Doc.DeleteSelection();
      break;
    case 5:
      Doc.DeleteAtCaret(In.Flag());
      break;
    case 6:
      Doc.InsertNibble(In.Range(-1, n), In.Flag());
      break;
    case 7:
      Doc.DeleteNibble(In.Range(-1, n), In.Flag());
      break;
    case 8: {
      const int a = In.Range(0, n), b = In.Range(0, n);
      Doc.TranslateRange(std::min(a, b), std::max(a, b), static_cast<THexTranslationKind>(In.Range(0, 5)),
                         static_cast<THexTranslationKind>(In.Range(0, 5)));
      break;
    }
    case 9:
      if (n > 0) {
        const int c = n >= 2 && In.Flag() ? 2 : 1;
        const uint8_t v[2] = {In.Byte(), In.Byte()};
        Doc.ChangeBytes(In.Range(0, n - c), v, c);
      }
      break;
    case 10:
      Doc.SetInsertMode(In.Flag());
      break;
    case 11:
      Doc.SetNoSizeChange(In.Flag());
      break;
    case 12:
      Doc.SetBytesPerUnit(1 << In.Range(0, 3));
      break;
    case 13:
      Doc.SetUnicodeChars(In.Flag());
      break;
    case 14:
      Doc.SetTranslation(static_cast<THexTranslationKind>(In.Range(0, 5)));
      break;
    case 15:
      Doc.ToggleBookmark(In.Range(0, 9), In.Range(0, n), In.Flag());
      break;
    case 16:
      Doc.GotoBookmark(In.Range(0, 9));
      break;
    case 17:
      Doc.SetCaret(In.Range(0, n), In.Flag(), In.Flag());
      break;
    case 18:
      if (n > 0)
        Doc.SelectRange(In.Range(0, n - 1), In.Range(0, n - 1));
      else
        Doc.ResetSelection();
      break;
    case 19:
      Doc.SetBytesPerRow(In.Range(1, 40));
      break;
    case 20:
      Doc.SetUnicodeBigEndian(In.Flag());
      break;
    case 21:
      Doc.RecordUndo(ukCursorMovement, Doc.UnclampedCaretPos(), 0);
      Doc.SetCaret(In.Range(0, n), In.Flag());
      break;
    case 22: {
      // A whole-document record, then writes that are not recorded on their own.
      Doc.RecordUndo(ukAllData, 0, n);
      Doc.BeginUndoUpdate();
      try {
        if (In.Flag() && !Doc.NoSizeChange())
          Doc.InsertBuffer(buf.data(), cnt, In.Range(0, n));
        else if (n > 0 && cnt > 0)
          Doc.WriteBuffer(buf.data(), 0, std::min(n, cnt));
      } catch (...) {
        Doc.EndUndoUpdate();
        throw;
      }
      Doc.EndUndoUpdate();
      break;
    }
    case 23:
      Doc.SetReadOnlyView(In.Flag());
      break;
    default:
      Doc.SetMaxUndo(In.Range(0, 300));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  THexViewedDocument doc;
  static constexpr int Budgets[] = {0, 60, 200, 1000};
  doc.SetMaxUndo(Budgets[in.Range(0, 3)]);
  doc.NewDocument();
  const TBytes initial = in.Bytes(32);
  if (!initial.empty()) doc.AppendBuffer(initial.data(), static_cast<int>(initial.size()));
  doc.ResetUndo();

  std::vector<TBytes> beforeEdit;  // the bytes before each recorded edit, newest last
  std::vector<TBytes> beforeUndo;  // the bytes before each undo not yet redone
  for (int steps = 0; steps < 200 && !in.Empty(); ++steps) {
    const uint8_t op = in.Byte() % 8;
    if (op == 0) {
      if (!doc.CanUndo()) continue;
      Check(!beforeEdit.empty());
      beforeUndo.push_back(Bytes(doc));
      doc.Undo();
      Check(Bytes(doc) == beforeEdit.back());
      beforeEdit.pop_back();
    } else if (op == 1) {
      if (!doc.CanRedo() || beforeUndo.empty()) continue;
      const TBytes pre = Bytes(doc);
      doc.Redo();
      Check(Bytes(doc) == beforeUndo.back());
      beforeUndo.pop_back();
      beforeEdit.push_back(pre);
    } else {
      const TBytes pre = Bytes(doc);
      const uint64_t appended = doc.UndoStorage().Appended();
      try {
        Step(doc, in);
      } catch (const EHexEditor&) {
        Check(Bytes(doc) == pre);
        // A refusal after the record was written (inside a whole-document group) still
        // leaves a record that takes the document back to these bytes.
        if (doc.UndoStorage().Appended() != appended) {
          beforeEdit.push_back(pre);
          beforeUndo.clear();
        }
        continue;
      }
      if (doc.UndoStorage().Appended() != appended) {
        beforeEdit.push_back(pre);
        beforeUndo.clear();
      } else {
        // Nothing recorded: nothing may have changed.
        Check(Bytes(doc) == pre);
      }
    }
  }
  // Undoing all that was kept ends at the bytes from before the oldest kept edit.
  while (doc.CanUndo()) {
    Check(!beforeEdit.empty());
    doc.Undo();
    Check(Bytes(doc) == beforeEdit.back());
    beforeEdit.pop_back();
  }
  return 0;
}
