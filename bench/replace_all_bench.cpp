// Replace all over one 256 MiB document: 100,000 occurrences of an 8-byte pattern become
// a 5-byte replacement, as one undoable edit. The reference, measured in the same run, is
// one memcpy of the buffer plus one engine Find scan over it; replace all may take at most
// three times as long. The edit refers to the old bytes between the matches and its undo
// record names the pieces it removed, so neither copies the span; the copy is measured both
// into memory used before and into new memory.
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "BenchRatios.h"
#include "hexview/engine/HexReplace.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexFinder.h"

namespace {

constexpr size_t BufferSize = size_t(256) << 20;
constexpr size_t Occurrences = 100000;
const char* const Pattern = "QUILLON!";
const std::vector<uint8_t> Replacement{'q', 'u', 'i', 'l', 'l'};

// Random bytes without a "Q", with the pattern at 100,000 evenly spread places.
const std::vector<uint8_t>& Data() {
  static const std::vector<uint8_t> data = [] {
    std::vector<uint8_t> b(BufferSize);
    std::mt19937_64 rng(2027);
    for (size_t i = 0; i < b.size(); i += 8) {
      const uint64_t v = rng();
      for (size_t k = 0; k < 8; ++k) b[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    for (auto& c : b)
      if (c == 'Q') c = 'q';
    const size_t spacing = BufferSize / Occurrences;
    for (size_t n = 0; n < Occurrences; ++n) std::memcpy(b.data() + n * spacing + 3, Pattern, 8);
    return b;
  }();
  return data;
}

void Finish(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(BufferSize));
}

void BM_ReplaceAll_Quillon(benchmark::State& state) {
  THexViewedDocument doc;
  doc.AppendBuffer(Data().data(), static_cast<int>(BufferSize), false);
  doc.ResetUndo();
  const THexFindPattern pattern = doc.PrepareFindData(Pattern, false, true);
  int64_t count = 0;
  for (auto _ : state) {
    count = ReplaceAll(doc, pattern, Replacement, 0, "Replace all");
    state.PauseTiming();
    doc.Undo();
    doc.ResetUndo();
    state.ResumeTiming();
  }
  if (count != static_cast<int64_t>(Occurrences)) state.SkipWithError("wrong number of replacements");
  Finish(state);
}

void BM_ReplaceAll_MemcpyPlusFind(benchmark::State& state) {
  const auto& data = Data();
  std::vector<uint8_t> copy(BufferSize);
  // A pattern that occurs nowhere: the scan covers the whole buffer.
  const THexFindPattern absent = THexFinder::PrepareFindData("QUILLON?", false, true, tkAsIs, false, false);
  for (auto _ : state) {
    std::memcpy(copy.data(), data.data(), BufferSize);
    benchmark::DoNotOptimize(copy.data());
    benchmark::DoNotOptimize(
        THexFinder::Find(absent, data.data(), static_cast<int64_t>(BufferSize), 0, INT64_MAX));
  }
  Finish(state);
}

// The same copy into memory taken anew, as any copy of a whole document is: where the
// system is slow to hand out fresh pages, this is what a copy of 256 MiB costs.
void BM_ReplaceAll_FreshMemcpyPlusFind(benchmark::State& state) {
  const auto& data = Data();
  const THexFindPattern absent = THexFinder::PrepareFindData("QUILLON?", false, true, tkAsIs, false, false);
  for (auto _ : state) {
    const auto copy = std::make_unique_for_overwrite<uint8_t[]>(BufferSize);
    std::memcpy(copy.get(), data.data(), BufferSize);
    benchmark::DoNotOptimize(copy.get());
    benchmark::DoNotOptimize(
        THexFinder::Find(absent, data.data(), static_cast<int64_t>(BufferSize), 0, INT64_MAX));
  }
  Finish(state);
}

BENCHMARK(BM_ReplaceAll_Quillon)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReplaceAll_MemcpyPlusFind)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReplaceAll_FreshMemcpyPlusFind)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv,
                                 {{"replace all vs memcpy + find scan", "BM_ReplaceAll_Quillon",
                                   "BM_ReplaceAll_MemcpyPlusFind", 1.0 / 3.0},
                                  {"replace all vs memcpy to new memory + find scan", "BM_ReplaceAll_Quillon",
                                   "BM_ReplaceAll_FreshMemcpyPlusFind", 1.0 / 3.0}});
}
