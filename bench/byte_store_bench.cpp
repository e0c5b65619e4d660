// The byte store on its own: what an edit costs must not depend on the document's size or
// on how many edits came before, and opening a file must not read it. Each pair compares the
// same work on a large and a small case in one run; the goal is the small case's time over
// the large one's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchRatios.h"
#include "hexview/engine/THexByteStore.h"
#include "hexview/engine/THexFileSource.h"

namespace {

// A sparse file of Size bytes: costs no disk, reads as zeros.
class TSparseFile {
 public:
  explicit TSparseFile(int64_t Size) {
    const char* folder = std::getenv("TMPDIR");
    FPath = std::string(folder && *folder ? folder : "/tmp") + "/quillon-store-bench-XXXXXX";
    const int fd = mkstemp(FPath.data());
    if (fd < 0 || ftruncate(fd, Size) != 0) std::abort();
    close(fd);
  }
  ~TSparseFile() { unlink(FPath.c_str()); }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

const TSparseFile& Sparse(int64_t Size) {
  static TSparseFile small(int64_t(16) << 20), large(int64_t(16) << 30);
  static TSparseFile mib(int64_t(1) << 20), gib(int64_t(1) << 30);
  switch (Size) {
    case int64_t(16) << 20:
      return small;
    case int64_t(16) << 30:
      return large;
    case int64_t(1) << 20:
      return mib;
    default:
      return gib;
  }
}

// Opening the file and reading the first screenful of it.
void OpenAndFirstRead(benchmark::State& State, int64_t Size) {
  const std::string& path = Sparse(Size).Path();
  uint8_t screen[4096];
  for (auto _ : State) {
    THexByteStore store;
    store.Reset(std::make_shared<THexFileSource>(path));
    store.Read(0, screen, sizeof screen);
    benchmark::DoNotOptimize(screen);
  }
}
void BM_Store_OpenAndFirstRead_16GiB(benchmark::State& State) {
  OpenAndFirstRead(State, int64_t(16) << 30);
}
void BM_Store_OpenAndFirstRead_16MiB(benchmark::State& State) {
  OpenAndFirstRead(State, int64_t(16) << 20);
}

// Inserting one byte at the front and taking it back out, as an edit and its undo do.
void InsertAndUndoAtFront(benchmark::State& State, int64_t Size) {
  THexByteStore store;
  store.Reset(std::make_shared<THexFileSource>(Sparse(Size).Path()));
  const uint8_t b = 0x5A;
  for (auto _ : State) {
    const std::vector<THexPiece> before = store.Pieces(0, 0);
    store.Insert(0, &b, 1);
    store.TakePieces(0, 1);
    store.InsertPieces(0, before);
  }
}
void BM_Store_InsertAndUndoAtFront_1GiB(benchmark::State& State) {
  InsertAndUndoAtFront(State, int64_t(1) << 30);
}
void BM_Store_InsertAndUndoAtFront_1MiB(benchmark::State& State) {
  InsertAndUndoAtFront(State, int64_t(1) << 20);
}

// An overwrite in the middle of a store already cut into Pieces pieces.
void OverwriteAmongPieces(benchmark::State& State, int Pieces) {
  THexByteStore store;
  store.Reset(std::make_shared<THexFileSource>(Sparse(int64_t(1) << 30).Path()));
  const uint8_t b = 1;
  const int64_t step = store.Size() / Pieces;
  for (int i = 0; i < Pieces / 2; ++i) store.Write(step * (2 * i + 1), &b, 1);
  int64_t at = 12345;
  for (auto _ : State) {
    store.Write(at, &b, 1);
    at = (at * 7919 + 104729) % store.Size();
  }
}
void BM_Store_OverwriteAmong200000Pieces(benchmark::State& State) {
  OverwriteAmongPieces(State, 200000);
}
void BM_Store_OverwriteAmong20Pieces(benchmark::State& State) {
  OverwriteAmongPieces(State, 20);
}

BENCHMARK(BM_Store_OpenAndFirstRead_16GiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_OpenAndFirstRead_16MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_InsertAndUndoAtFront_1GiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_InsertAndUndoAtFront_1MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_OverwriteAmong200000Pieces)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_OverwriteAmong20Pieces)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(
      argc, argv,
      {{"store open + first read: 16 MiB / 16 GiB", "BM_Store_OpenAndFirstRead_16GiB",
        "BM_Store_OpenAndFirstRead_16MiB", 1.0 / 1.2},
       {"store insert + undo at 0: 1 MiB / 1 GiB", "BM_Store_InsertAndUndoAtFront_1GiB",
        "BM_Store_InsertAndUndoAtFront_1MiB", 0.5},
       {"store overwrite: 20 pieces / 200,000 pieces", "BM_Store_OverwriteAmong200000Pieces",
        "BM_Store_OverwriteAmong20Pieces", 0.25}});
}
