// The byte store driven by edits, piece-level undo and redo, saves and reloads decoded from
// the input, checked byte for byte against a plain vector after every step. Sources, the
// append buffer and chunks are a few bytes, so every edge between them is crossed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzInput.h"
#include "hexview/engine/THexByteStore.h"
#include "hexview/engine/THexMemorySource.h"

namespace {

using fuzz::Check;
using TBytes = std::vector<uint8_t>;

constexpr int64_t MaxSize = 300;

struct TStep {
  int64_t Pos;
  int64_t Added;
  std::vector<THexPiece> Removed;
  TBytes Before;
};

TBytes Content(const THexByteStore& Store) {
  TBytes out;
  Store.Visit(0, Store.Size(), [&](const uint8_t* Data, size_t N) {
    Check(N > 0);
    out.insert(out.end(), Data, Data + N);
    return true;
  });
  return out;
}

int64_t Length(const std::vector<THexPiece>& Pieces) {
  int64_t n = 0;
  for (const THexPiece& p : Pieces) n += p.Length;
  return n;
}

// Undoes the last step of From onto the store, moving its inverse to To.
void Swap(THexByteStore& Store, TBytes& Model, std::vector<TStep>& From, std::vector<TStep>& To) {
  TStep s = std::move(From.back());
  From.pop_back();
  std::vector<THexPiece> back = Store.TakePieces(s.Pos, s.Added);
  Store.InsertPieces(s.Pos, s.Removed);
  To.push_back({s.Pos, Length(s.Removed), std::move(back), Model});
  Model = std::move(s.Before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  const size_t chunk = static_cast<size_t>(in.Range(1, 7));
  TBytes model = in.Bytes(40);
  THexByteStore store(static_cast<size_t>(in.Range(1, 9)));
  store.Reset(std::make_shared<THexMemorySource>(model, chunk));
  std::vector<TStep> undo, redo;
  while (!in.Empty()) {
    const auto n = static_cast<int64_t>(model.size());
    switch (in.Range(0, 4)) {
      case 0: {
        const int64_t pos = in.Range(0, static_cast<int>(n));
        const int64_t oldCount = in.Range(0, static_cast<int>(n - pos));
        TBytes bytes = in.Bytes(n >= MaxSize ? 0 : 12);
        const auto newCount = static_cast<int64_t>(bytes.size());
        undo.push_back({pos, newCount, store.Pieces(pos, oldCount), model});
        redo.clear();
        store.Replace(pos, oldCount, bytes.data(), newCount);
        model.erase(model.begin() + pos, model.begin() + pos + oldCount);
        model.insert(model.begin() + pos, bytes.begin(), bytes.end());
        break;
      }
      case 1:
        if (!undo.empty()) Swap(store, model, undo, redo);
        break;
      case 2:
        if (!redo.empty()) Swap(store, model, redo, undo);
        break;
      case 3:  // save and re-base on what was saved
        store.Reset(std::make_shared<THexMemorySource>(Content(store), chunk));
        undo.clear();
        redo.clear();
        break;
      default: {  // a read of a random range
        const int64_t pos = in.Range(0, static_cast<int>(n));
        const int64_t count = in.Range(0, static_cast<int>(n - pos));
        TBytes part(static_cast<size_t>(count));
        store.Read(pos, part.data(), count);
        Check(part == TBytes(model.begin() + pos, model.begin() + pos + count));
        break;
      }
    }
    Check(store.Size() == static_cast<int64_t>(model.size()));
    Check(Content(store) == model);
  }
  return 0;
}
