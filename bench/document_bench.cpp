// The document engine against the plain system operations it is built from: loading a
// large file against one read() into one buffer, inserting at the front against memmove,
// and undo costs. Compare the ratios within one run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hexview/engine/THexEditView.h"

namespace {

constexpr int64_t LargeSize = 256ll << 20;

// One 256 MiB file shared by the benchmarks that need it, removed at exit.
class TLargeFile {
 public:
  TLargeFile() {
    char tmpl[] = "/tmp/quillon-bench-XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd < 0) std::abort();
    FPath = tmpl;
    std::vector<uint8_t> block(1 << 20);
    // 131 is odd, so the low byte runs through all 256 values before it repeats: 7, 138, 13 and so
    // on.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 131 + 7);
    // LargeSize is a whole number of these 1 MiB blocks, 256 of them, so the file ends at exactly
    // LargeSize bytes.
    for (int64_t done = 0; done < LargeSize; done += static_cast<int64_t>(block.size()))
      if (write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) std::abort();
    close(fd);
  }
  ~TLargeFile() { unlink(FPath.c_str()); }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

const TLargeFile& LargeFile() {
  // Written on the first call, which each benchmark makes before its timed loop, so creating the
  // file is not measured.
  static TLargeFile file;
  return file;
}

void BM_LoadFromFile_256MiB(benchmark::State& state) {
  const std::string& path = LargeFile().Path();
  for (auto _ : state) {
    // Constructed inside the loop, so every iteration loads into a new document and its
    // destruction is timed too.
    THexViewedDocument doc;
    doc.LoadFromFile(path);
    benchmark::DoNotOptimize(doc.ReadByte(0));
  }
  state.SetBytesProcessed(state.iterations() * LargeSize);
}
BENCHMARK(BM_LoadFromFile_256MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Reference_ReadIntoOneBuffer_256MiB(benchmark::State& state) {
  const std::string& path = LargeFile().Path();
  for (auto _ : state) {
    int fd = open(path.c_str(), O_RDONLY);
    // Plain new[] leaves the bytes uninitialised; std::make_unique would zero all 256 MiB first
    // and add that pass to the reference time.
    std::unique_ptr<uint8_t[]> buf(new uint8_t[LargeSize]);
    int64_t done = 0;
    while (done < LargeSize) {
      // One read() may return less than was asked for, so the loop goes on from done; end of file
      // or an error ends it early.
      ssize_t r = read(fd, buf.get() + done, static_cast<size_t>(LargeSize - done));
      if (r <= 0) break;
      done += r;
    }
    close(fd);
    benchmark::DoNotOptimize(buf.get());
  }
  state.SetBytesProcessed(state.iterations() * LargeSize);
}
BENCHMARK(BM_Reference_ReadIntoOneBuffer_256MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InsertByteAtFront_256MiB(benchmark::State& state) {
  THexViewedDocument doc;
  doc.LoadFromFile(LargeFile().Path());
  const uint8_t b = 0x5A;
  for (auto _ : state) {
    // The document is not reloaded between iterations, so it is one byte longer each time.
    doc.InsertBuffer(&b, 1, 0);
    benchmark::DoNotOptimize(doc.ReadByte(0));
  }
  // Counts the whole file although one byte goes in, so that the rate can be set beside the
  // memmove one.
  state.SetBytesProcessed(state.iterations() * LargeSize);
}
BENCHMARK(BM_InsertByteAtFront_256MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Reference_Memmove_256MiB(benchmark::State& state) {
  std::unique_ptr<uint8_t[]> buf(new uint8_t[LargeSize + 1]);
  // Touches every page before timing starts, so the first memmove does not pay for page faults.
  std::memset(buf.get(), 1, LargeSize + 1);
  for (auto _ : state) {
    std::memmove(buf.get() + 1, buf.get(), LargeSize);
    benchmark::DoNotOptimize(buf.get());
  }
  state.SetBytesProcessed(state.iterations() * LargeSize);
}
BENCHMARK(BM_Reference_Memmove_256MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UndoInsertAtFront_256MiB(benchmark::State& state) {
  THexViewedDocument doc;
  doc.LoadFromFile(LargeFile().Path());
  const uint8_t b = 0x5A;
  for (auto _ : state) {
    // The insert only gives Undo something to take back, so it stays outside the measured time.
    state.PauseTiming();
    doc.InsertBuffer(&b, 1, 0);
    state.ResumeTiming();
    doc.Undo();
    benchmark::DoNotOptimize(doc.ReadByte(0));
  }
  state.SetBytesProcessed(state.iterations() * LargeSize);
}
BENCHMARK(BM_UndoInsertAtFront_256MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100,000 one-byte overwrites, then 100,000 undos, on a 1 MiB document (no budget, so
// every record stays).
void BM_OverwriteThenUndo_100k_1MiB(benchmark::State& state) {
  constexpr int edits = 100000;
  std::vector<uint8_t> data(1 << 20, 0);
  for (auto _ : state) {
    state.PauseTiming();
    THexViewedDocument doc;
    doc.SetMaxUndo(0);
    doc.NewDocument();
    doc.AppendBuffer(data.data(), static_cast<int>(data.size()));
    doc.ResetUndo();
    state.ResumeTiming();
    for (int i = 0; i < edits; ++i) {
      // Setting the low bit keeps the value from being 0, so each write really changes a byte of
      // the zeroed document.
      const uint8_t v = static_cast<uint8_t>(i | 1);
      // An odd factor modulo 2^20 gives 100,000 different positions; i = 133 gives 1,053,227,
      // which wraps to 4,651. The largest product, about 792 million, still fits an int.
      doc.ChangeBytes((i * 7919) & ((1 << 20) - 1), &v, 1);
    }
    for (int i = 0; i < edits; ++i) doc.Undo();
    benchmark::DoNotOptimize(doc.ReadByte(0));
  }
  // Each overwrite and each undo counts as one item, 200,000 per iteration.
  state.SetItemsProcessed(state.iterations() * 2 * edits);
}
BENCHMARK(BM_OverwriteThenUndo_100k_1MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
